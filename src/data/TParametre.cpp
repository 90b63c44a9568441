/*
 * Reads and writes named parameters in a school year's parametres table. Each parameter keeps its
 * value either as text or, for TypeImage, as a blob, and the type read back decides which column
 * is used. TParametre::GetByNom and Update work one name at a time; Update checks for the row
 * first, then updates or inserts. ParametresLus fetches several names in one statement and answers
 * from the rows it keeps. Text values of the names EstChiffre lists are encrypted before they are
 * written.
 */
#include "data/TParametre.h"

#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/YearDatabase.h"

namespace {

QString tableParametres(const QString& anneeScolaire) {
    // A blank year is refused before any statement is built, since the table name is derived from
    // it.
    if (anneeScolaire.trimmed().isEmpty())
        throw AppError(QStringLiteral("Vous devez passer l'annéée scolaire."));
    return TableAnnee(anneeScolaire, QStringLiteral("parametres"));
}

}  // namespace

TParametre::TParametre(const QString& nom, const QString& typeParam, const QString& description,
                       const QString& valeurText)
    : m_nom(nom), m_valeurText(valeurText), m_description(description), m_typeParam(typeParam) {}

TParametre TParametre::CreateImage(const QString& nom, const QByteArray& valeurBlob, const QString& typeParam,
                                   const QString& description, const QString& valeurText) {
    TParametre parametre(nom, typeParam, description, valeurText);
    parametre.m_valeurBlob = valeurBlob;
    return parametre;
}

bool TParametre::EstChiffre(const QString& nom) {
    // Only these two names are encrypted on write.
    return nom == MessagiaUtilisateur || nom == MessagiaMotDePasse;
}

std::optional<TParametre> TParametre::GetByNom(const QString& anneeScolaire, const QString& nom) {
    const QString table = tableParametres(anneeScolaire);
    // The name is bound; only the table name is placed into the statement's text.
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT `P`.`nom`, `P`.`valeur_text`, `P`.`valeur_blob`, `P`.`description`, `P`.`type_param`\n"
                       "FROM %1 `P`\nWHERE `P`.`nom` = :nom")
            .arg(table),
        {{QStringLiteral("nom"), nom}});
    if (rows.isEmpty())
        return std::nullopt;
    const SqlRow& row = rows.first();
    const QString type = row.text(QStringLiteral("type_param"));
    // An image parameter is built from the blob, and its text column is not read. Any other type
    // is built from the text, which leaves the blob empty.
    if (type == TypeImage)
        return CreateImage(row.text(QStringLiteral("nom")), row.bytes(QStringLiteral("valeur_blob")), type,
                           row.text(QStringLiteral("description")));
    return TParametre(row.text(QStringLiteral("nom")), type, row.text(QStringLiteral("description")),
                      row.text(QStringLiteral("valeur_text")));
}

QString TParametre::GetParamValueText(const QString& anneeScolaire, const QString& nom,
                                      const QString& defaultValue) {
    const std::optional<TParametre> parametre = GetByNom(anneeScolaire, nom);
    // The default stands only for a missing row: a row whose value is empty returns the empty
    // text.
    return parametre ? parametre->GetValeurText() : defaultValue;
}

QByteArray TParametre::GetParamValueBlob(const QString& anneeScolaire, const QString& nom,
                                         const QByteArray& defaultValue) {
    const std::optional<TParametre> parametre = GetByNom(anneeScolaire, nom);
    return parametre ? parametre->GetValeurBlob() : defaultValue;
}

void TParametre::Update(const QString& anneeScolaire, const QString& nom, const QString& valeurText,
                        const QByteArray& valeurBlob, const QString& typeParam, const QString& description) {
    const QString table = tableParametres(anneeScolaire);
    // Existence is read by a separate select before the statement is chosen.
    const bool existe = GetByNom(anneeScolaire, nom).has_value();
    const bool image = typeParam == TypeImage;
    // Only one value column is written. For TypeImage the statement sets `valeur_blob` from
    // :valeur_blob, and an update leaves `valeur_text` as it was; for other types it is the
    // reverse.
    const QString colonne = image ? QStringLiteral("valeur_blob") : QStringLiteral("valeur_text");

    QString sql;
    if (existe)
        sql = QStringLiteral("UPDATE %1 SET `%2` = :%2, `description` = :description,"
                             " `type_param` = :type_param WHERE `nom` = :nom")
                  .arg(table, colonne);
    else
        sql = QStringLiteral("INSERT INTO %1(`nom`, `%2`, `description`, `type_param`)"
                             " VALUES (:nom, :%2, :description, :type_param)")
                  .arg(table, colonne);

    QVariant valeur;
    if (image)
        // A null blob for an image parameter without picture, never an empty
        // one that other products would take for a picture.
        valeur = valeurBlob.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(valeurBlob);
    else
        valeur = EstChiffre(nom) ? EncryptText(valeurText, ProgramPassPhrase()) : valeurText;

    // colonne names both the column and its placeholder, so the value is bound under that same
    // name.
    TAPDataModule::instance().execute(Connexion::Annee, sql,
                                      {{QStringLiteral("nom"), nom},
                                       {colonne, valeur},
                                       {QStringLiteral("description"), description},
                                       {QStringLiteral("type_param"), typeParam}});
}

// Writes the parameter's fields through the overload above, which chooses blob or text by type.
void TParametre::Update(const QString& anneeScolaire, const TParametre& parametre) {
    Update(anneeScolaire, parametre.GetNom(), parametre.GetValeurText(), parametre.GetValeurBlob(),
           parametre.GetTypeParam(), parametre.GetDescription());
}

ParametresLus::ParametresLus(const QString& anneeScolaire, const QStringList& noms) {
    const QString table = tableParametres(anneeScolaire);
    SqlParams params;
    QStringList marques;
    // Each name becomes :n0, :n1 and so on, and is bound under that name.
    for (int i = 0; i < noms.size(); ++i) {
        marques << QStringLiteral(":n%1").arg(i);
        params.append({QStringLiteral("n%1").arg(i), noms[i]});
    }
    m_lignes = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT `nom`, `valeur_text`, `valeur_blob`, `type_param` FROM %1 WHERE `nom` IN (%2)")
            .arg(table, marques.join(QStringLiteral(", "))),
        params);
}

// A linear search without regard to case; the first matching row wins.
std::optional<SqlRow> ParametresLus::trouver(const QString& nom) const {
    for (const SqlRow& ligne : m_lignes)
        if (ligne.text(QStringLiteral("nom")).compare(nom, Qt::CaseInsensitive) == 0)
            return ligne;
    return std::nullopt;
}

QString ParametresLus::texte(const QString& nom, const QString& defaut) const {
    const std::optional<SqlRow> ligne = trouver(nom);
    if (!ligne)
        return defaut;
    // A missing name gives the default, and an image parameter gives the empty text whatever its
    // text column holds.
    return ligne->text(QStringLiteral("type_param")) == TParametre::TypeImage ? QString()
                                                                              : ligne->text(QStringLiteral("valeur_text"));
}

QByteArray ParametresLus::image(const QString& nom) const {
    const std::optional<SqlRow> ligne = trouver(nom);
    // Empty both for a missing name and for a parameter that is not an image.
    if (!ligne || ligne->text(QStringLiteral("type_param")) != TParametre::TypeImage)
        return QByteArray();
    return ligne->bytes(QStringLiteral("valeur_blob"));
}

