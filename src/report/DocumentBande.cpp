/*
 * Lays a band document out in pages. composer runs the document hook and starts the first page
 * (page header, the title on page one only, column header). It then prints the detail band once
 * per row, then the summary, and closes the last page with the footer. Only then does it fill the
 * page numbers and the print date. imprimer places every band: it runs the band's hook, breaks the
 * page when a body band overflows, stretches items to the current width and moves them onto the
 * page. m_y carries the vertical position between calls.
 */
#include "report/DocumentBande.h"

#include "data/FormatsAffichage.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Serves both to create the bands and to find them: m_bandes[i] is the band of kOrdreBandes[i].
const QList<TypeBande> kOrdreBandes = {TypeBande::EnTetePage, TypeBande::Titre,  TypeBande::EnTeteColonnes,
                                       TypeBande::Detail,     TypeBande::Resume, TypeBande::PiedPage};

}  // namespace

std::optional<QString> BandeImprimee::texte(const QString& nomElement) const {
    const ElementImprime* e = element(nomElement);
    return e ? std::optional<QString>(e->texte) : std::nullopt;
}

const ElementImprime* BandeImprimee::element(const QString& nomElement) const {
    for (const ElementImprime& e : elements)
        if (e.nom == nomElement)
            return &e;
    return nullptr;
}

DocumentBande::DocumentBande(QString titre) : m_titre(std::move(titre)) {
    for (TypeBande type : kOrdreBandes)
        m_bandes.append(Bande(type, QString(), 0));
}

Bande& DocumentBande::bande(TypeBande type) {
    return m_bandes[kOrdreBandes.indexOf(type)];
}

const Bande& DocumentBande::bande(TypeBande type) const {
    return m_bandes[kOrdreBandes.indexOf(type)];
}

// The footer's top: on A4 with a 100-tenth footer, 2970 - 50 - 100 = 2820.
Dixiemes DocumentBande::bas() const {
    return m_format.taillePage().height() - m_format.margeBas - bande(TypeBande::PiedPage).hauteur();
}

void DocumentBande::imprimer(Bande& b, int ligne) {
    // A band of height zero never prints, and its hook does not run.
    if (b.hauteur() <= 0)
        return;
    bool imprimer = true;
    if (b.avantImpression)
        b.avantImpression(b, imprimer);
    if (!imprimer)
        return;
    // A detail or the summary that does not fit goes to the next page; one
    // taller than a whole page prints where it is rather than never.
    const bool corps = b.type() == TypeBande::Detail || b.type() == TypeBande::Resume;
    // On a page with no body band yet no break happens, so a band taller than the page prints
    // there instead of breaking pages forever.
    if (corps && m_y + b.hauteur() > bas() && !m_pageSansCorps) {
        terminerPage();
        nouvellePage();
    }
    // The bands were laid out across the width of the paper the document
    // was first composed on; on a paper the user turned or changed in the
    // preview, their items follow the new width (texts keep their size,
    // pictures their shape), so a landscape page is used across.
    const double etirement = m_format.largeurUtile() / m_largeurDessinee;
    Dixiemes largeur = 0;
    // The band's printed width reaches its rightmost stretched item; a band with no items spans
    // the usable width.
    for (const ElementBande& e : b.elements())
        largeur = std::max(largeur, e.rect.right() * etirement);
    if (largeur <= 0)
        largeur = m_format.largeurUtile();
    BandeImprimee imprimee{b.type(), b.nom(), ligne, QRectF(m_format.margeGauche, m_y, largeur, b.hauteur()), b.fond(),
                           {}};
    for (const ElementBande& e : b.elements()) {
        if (!e.visible)
            continue;
        ElementImprime copie = e;
        if (e.estImage)
            copie.rect.moveCenter(QPointF(e.rect.center().x() * etirement, e.rect.center().y()));
        else
            copie.rect = QRectF(e.rect.x() * etirement, e.rect.y(), e.rect.width() * etirement, e.rect.height());
        copie.rect.translate(m_format.margeGauche, m_y);
        imprimee.elements.append(std::move(copie));
    }
    if (corps)
        m_pageSansCorps = false;
    m_pages.last().bandes.append(std::move(imprimee));
    m_y += b.hauteur();
}

void DocumentBande::nouvellePage() {
    m_pages.append(PageImprimee{m_format.taillePage(), m_format.paysage(), {}});
    m_y = m_format.margeHaut;
    m_pageSansCorps = true;
    imprimer(bande(TypeBande::EnTetePage), -1);
    if (m_pages.size() == 1)
        imprimer(bande(TypeBande::Titre), -1);
    imprimer(bande(TypeBande::EnTeteColonnes), -1);
}

void DocumentBande::terminerPage() {
    // The footer goes at the page's bottom, wherever the last band ended.
    m_y = bas();
    imprimer(bande(TypeBande::PiedPage), -1);
}

const QList<PageImprimee>& DocumentBande::composer() {
    // Set only on the first composition; later ones stretch relative to it.
    if (m_largeurDessinee <= 0)
        m_largeurDessinee = m_format.largeurUtile();
    m_pages.clear();
    bool autoriser = true;
    if (avantImpression)
        avantImpression(autoriser);
    // A refusal leaves no pages, and neither the band hooks nor apresImpression run.
    if (!autoriser)
        return m_pages;

    nouvellePage();
    for (int ligne = 0; ligne < m_nombreLignes; ++ligne) {
        m_ligneCourante = ligne;
        imprimer(bande(TypeBande::Detail), ligne);
    }
    // Reset so the summary's hook sees no current row.
    m_ligneCourante = -1;
    imprimer(bande(TypeBande::Resume), -1);
    terminerPage();

    // The system fields know the page count only now.
    const QString date = TexteDateHeure(QDateTime::currentDateTime());
    for (int p = 0; p < m_pages.size(); ++p)
        for (BandeImprimee& b : m_pages[p].bandes)
            for (ElementImprime& e : b.elements) {
                if (e.champ == ChampSysteme::NumeroPage)
                    e.texte = QStringLiteral("Page %1 / %2").arg(p + 1).arg(m_pages.size());
                else if (e.champ == ChampSysteme::DateImpression)
                    e.texte = QStringLiteral("Imprimé le ") + date;
            }
    if (apresImpression)
        apresImpression();
    return m_pages;
}

QList<const BandeImprimee*> DocumentBande::bandesImprimees(TypeBande type) const {
    // The pointers point into m_pages; the next composer() clears that list.
    QList<const BandeImprimee*> bandes;
    for (const PageImprimee& page : m_pages)
        for (const BandeImprimee& b : page.bandes)
            if (b.type == type)
                bandes.append(&b);
    return bandes;
}

std::optional<QString> DocumentBande::texte(const QString& nomElement) const {
    for (const PageImprimee& page : m_pages)
        for (const BandeImprimee& b : page.bandes)
            if (auto t = b.texte(nomElement))
                return t;
    return std::nullopt;
}
