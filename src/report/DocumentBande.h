#pragma once

#include "report/Bande.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

// A printed item: the band's item as its hook left it, with its rectangle
// moved to the page.
using ElementImprime = ElementBande;

// What one band printed on a page: its place on the page (tenths of a
// millimetre from the page's corner, margins included), its background and
// its visible items with their final texts and places. Tests read these
// instead of pixels.
struct BandeImprimee {
    TypeBande type;
    QString nom;
    int ligne = -1;  // the data row of a detail band, -1 for the others
    QRectF rect;
    QColor fond;
    QList<ElementImprime> elements;

    // The text of the item of that name; nothing when the band printed none.
    std::optional<QString> texte(const QString& nomElement) const;
    const ElementImprime* element(const QString& nomElement) const;
};

struct PageImprimee {
    QSizeF taille;  // tenths of a millimetre, as the page reads
    bool paysage = false;  // printed across the paper chosen
    QList<BandeImprimee> bandes;
};

// Page size and margins, in tenths of a millimetre.
struct FormatPage {
    QSizeF taille{2100, 2970};  // the paper chosen, as it reads: A4 portrait
    Dixiemes margeGauche = 100;
    Dixiemes margeDroite = 100;
    Dixiemes margeHaut = 50;
    Dixiemes margeBas = 50;
    // A document that must stand on one page sets the page's height here;
    // the paper's width and orientation stay the chosen ones.
    std::optional<Dixiemes> hauteurImposee;

    Dixiemes largeurUtile() const { return taille.width() - margeGauche - margeDroite; }
    bool paysage() const { return taille.width() > taille.height(); }
    // The page printed: the paper chosen, with the height imposed if any.
    QSizeF taillePage() const { return {taille.width(), hauteurImposee.value_or(taille.height())}; }
};

// A banded printed document: page header, title, column header, one detail
// band per data row, summary and page footer, each with a hook that fills it
// before it prints. composer() runs the hooks and cuts the bands into pages;
// the rendering (RenduDocument.h) only draws what composer() kept.
class DocumentBande {
public:
    explicit DocumentBande(QString titre = {});
    virtual ~DocumentBande() = default;

    const QString& titre() const { return m_titre; }

    FormatPage& format() { return m_format; }
    const FormatPage& format() const { return m_format; }

    // The band of that kind, created empty (height 0, not printed) until
    // given a height.
    Bande& bande(TypeBande type);
    const Bande& bande(TypeBande type) const;

    // Number of data rows; the detail band prints once for each.
    int nombreLignes() const { return m_nombreLignes; }
    void setNombreLignes(int nombre) { m_nombreLignes = nombre; }
    // The row being printed, for the detail band's hook.
    int ligneCourante() const { return m_ligneCourante; }

    // Runs before composing; clearing `autoriser` prints nothing.
    std::function<void(bool& autoriser)> avantImpression;
    // Runs after composing.
    std::function<void()> apresImpression;

    // Runs the hooks and lays the bands out in pages. Throws what the hooks
    // throw. Called again on every rendering (a page set-up change in the
    // preview lays the document out again, its items spread across the new
    // paper's width).
    const QList<PageImprimee>& composer();
    // The pages of the last composer().
    const QList<PageImprimee>& pages() const { return m_pages; }

    // Every band printed, in page order.
    QList<const BandeImprimee*> bandesImprimees(TypeBande type) const;
    // The text of the first item of that name printed anywhere; nothing when
    // none printed.
    std::optional<QString> texte(const QString& nomElement) const;

private:
    void nouvellePage();
    void terminerPage();
    void imprimer(Bande& bande, int ligne);
    Dixiemes bas() const;

    QString m_titre;
    FormatPage m_format;
    QList<Bande> m_bandes;
    int m_nombreLignes = 0;
    int m_ligneCourante = -1;

    QList<PageImprimee> m_pages;
    Dixiemes m_y = 0;  // where the next band goes on the current page
    bool m_pageSansCorps = true;  // no detail or summary on the current page yet
    Dixiemes m_largeurDessinee = 0;  // the usable width of the first composer()
};
