/*
 * Constructs staff functions with or without an id and a description, and lists every function.
 * Constructors that omit a part leave it at its default.
 */
#include "model/TCFonctionPersonnel.h"

#include "data/APDataModule.h"
#include "model/ControlesModele.h"

TCFonctionPersonnel::TCFonctionPersonnel(int Id, const QString& Code, const QString& Nom, const QString& Description)
    : m_id(Id), m_code(Code), m_nom(Nom), m_description(Description) {}

// The description stays empty.
TCFonctionPersonnel::TCFonctionPersonnel(int Id, const QString& Code, const QString& Nom)
    : m_id(Id), m_code(Code), m_nom(Nom) {}

TCFonctionPersonnel::TCFonctionPersonnel(const QString& Code, const QString& Nom, const QString& Description)
    : m_code(Code), m_nom(Nom), m_description(Description) {}

TCFonctionPersonnel::TCFonctionPersonnel(const QString& Code, const QString& Nom) : m_code(Code), m_nom(Nom) {}

QList<TCFonctionPersonnel> TCFonctionPersonnel::Liste() {
    // Takes no year: the bare table name fonction is read from whatever database the year
    // connection currently uses. Rows are sorted by name, then by code for equal names.
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT F.id, F.code, F.nom, F.description FROM fonction F ORDER BY F.nom ASC, F.code ASC"));
    QList<TCFonctionPersonnel> fonctions;
    for (const SqlRow& row : rows)
        fonctions.append(TCFonctionPersonnel(row.integer("id"), row.text("code"), row.text("nom"), row.text("description")));
    return fonctions;
}
