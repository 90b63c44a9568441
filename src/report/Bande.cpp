/*
 * Stores a band's items in insertion order and finds them by name with a linear scan that stops at
 * the first match.
 */
#include "report/Bande.h"

#include "data/Errors.h"

ElementBande& Bande::ajouter(ElementBande element) {
    m_elements.append(std::move(element));
    return m_elements.last();
}

ElementBande& Bande::texte(const QString& nom, const QRectF& rect, const QString& texte) {
    ElementBande element;
    element.nom = nom;
    element.rect = rect;
    element.texte = texte;
    return ajouter(std::move(element));
}

ElementBande& Bande::element(const QString& nom) {
    for (ElementBande& e : m_elements)
        if (e.nom == nom)
            return e;
    throw AppError(QStringLiteral("La bande %1 n'a pas d'élément %2.").arg(m_nom, nom));
}

const ElementBande& Bande::element(const QString& nom) const {
    // The const lookup reuses the non-const one, so both throw the same error for an unknown name.
    return const_cast<Bande*>(this)->element(nom);
}

bool Bande::contient(const QString& nom) const {
    return std::any_of(m_elements.begin(), m_elements.end(), [&](const ElementBande& e) { return e.nom == nom; });
}
