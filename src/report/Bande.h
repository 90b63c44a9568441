#pragma once

#include "report/ElementBande.h"

#include <QList>

#include <functional>

// The kinds of bands of a printed document, top to bottom.
enum class TypeBande {
    EnTetePage,      // top of every page
    Titre,           // once, at the top of the first page
    EnTeteColonnes,  // under the page header of every page
    Detail,          // once per data row
    Resume,          // once, after the last row
    PiedPage         // bottom of every page
};

class Bande;
// Runs before the band prints: fills its items; clearing `imprimer` skips
// the band this time.
using AvantImpressionBande = std::function<void(Bande& bande, bool& imprimer)>;

// A band: a height, a background and positioned items.
class Bande {
public:
    Bande() = default;
    Bande(TypeBande type, QString nom, Dixiemes hauteur) : m_type(type), m_nom(std::move(nom)), m_hauteur(hauteur) {}

    TypeBande type() const { return m_type; }
    const QString& nom() const { return m_nom; }
    Dixiemes hauteur() const { return m_hauteur; }
    void setHauteur(Dixiemes hauteur) { m_hauteur = hauteur; }
    const QColor& fond() const { return m_fond; }
    void setFond(const QColor& fond) { m_fond = fond; }

    // Adds an item and returns it (valid until the next item is added).
    ElementBande& ajouter(ElementBande element);
    ElementBande& texte(const QString& nom, const QRectF& rect, const QString& texte = {});
    // The item of that name; throws AppError when the band has none.
    ElementBande& element(const QString& nom);
    const ElementBande& element(const QString& nom) const;
    bool contient(const QString& nom) const;
    QList<ElementBande>& elements() { return m_elements; }
    const QList<ElementBande>& elements() const { return m_elements; }

    AvantImpressionBande avantImpression;

private:
    TypeBande m_type = TypeBande::Detail;
    QString m_nom;
    Dixiemes m_hauteur = 0;
    QColor m_fond;
    QList<ElementBande> m_elements;
};
