/*
 * Builds TCSalle values and lists the rooms of one school year from that year's room table.
 */
#include "model/TCSalle.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

TCSalle::TCSalle(const QString& Nom, const QString& Description, int NombreDePlace)
    : m_nom(Nom), m_description(Description), m_nombreDePlace(NombreDePlace) {}

TCSalle::TCSalle(int Id, const QString& Nom, const QString& Description, int NombreDePlace)
    : m_id(Id), m_nom(Nom), m_description(Description), m_nombreDePlace(NombreDePlace) {}

// After the year check, selects id, name, description and capacite ordered by name; the capacite
// column fills NombreDePlace. A year with no rooms gives an empty list.
QList<TCSalle> TCSalle::Liste(const QString& Annee) {
    VerifierAnnee(Annee, kAnneePasser);
    QList<TCSalle> salles;
    const QString sql =
        QStringLiteral("SELECT `S`.`id`, `S`.`nom`, `S`.`description`, `S`.`capacite`\nFROM %1 `S`\nORDER BY `S`.`nom` ASC")
            .arg(TableAnnee(Annee, QStringLiteral("Salle")));
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql))
        salles.append(TCSalle(row.integer("id"), row.text("nom"), row.text("description"), row.integer("capacite")));
    return salles;
}
