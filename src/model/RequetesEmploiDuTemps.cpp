/*
 * Answers schedule questions on the year connection from courses whose valide is '1': the room of
 * a teacher and the teacher of a room, per slot or for the whole week. Both questions come from
 * two statement templates with two placeholders each. The per-slot functions fill only the
 * condition and take the first row. The weekly functions fill only the day and slot columns and
 * key each row by its moment, keeping the first answer. Department headships and a class's usual
 * room use their own statements.
 */
#include "model/RequetesEmploiDuTemps.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"
#include "data/Utilitaires.h"
#include "model/ControlesModele.h"
#include "model/Jours.h"
#include "model/TCSalle.h"

namespace {

// %1 takes extra selected columns and %2 an extra condition, so one text serves both the per-slot
// lookup (condition filled) and the weekly one (day and slot columns filled).
const QString kSallesEnseignant = QStringLiteral(
    "SELECT DISTINCT S.nom AS nom_salle%1 FROM Salle S INNER JOIN Cours C ON C.id_salle = S.id\n"
    "INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_cours = C.id\n"
    "INNER JOIN Classe_Lecon CL ON CLC.id_classe_lecon = CL.id\n"
    "WHERE CL.matricule_enseignant = :matricule%2 AND C.valide ='1' ");

// Same shape for the teachers of a room, reaching Personnel and Personne through the allocation's
// teacher matricule.
const QString kEnseignantsSalle = QStringLiteral(
    "SELECT DISTINCT E.civilite, P.nom, P.pnom%1 FROM Personne P INNER JOIN Personnel E ON P.mat = E.mat "
    "INNER JOIN Classe_Lecon CL ON CL.matricule_enseignant = E.mat\n"
    "INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon=CL.id INNER JOIN Cours C ON C.id = CLC.id_cours\n"
    "WHERE C.id_salle = :id_salle%2 AND C.valide ='1' ");

const QString kColonnesCreneau = QStringLiteral(", C.jour, C.idheure");
// Binds :jour and :idheure, which only the per-slot callers pass.
const QString kConditionCreneau = QStringLiteral(" AND C.jour = :jour AND C.idheure = :idheure");

// The civility is shortened by GetAbreviationCivilite before the surname and first names.
QString nomEnseignant(const SqlRow& row) {
    return GetAbreviationCivilite(row.text("civilite")) + QLatin1Char(' ') + row.text("nom") + QLatin1Char(' ') +
           row.text("pnom");
}

}  // namespace

QString SalleEnseignantAuCreneau(const QString& Matricule, const QString& Jour, int IdHeure) {
    const SqlRows rows =
        TAPDataModule::instance().select(Connexion::Annee, kSallesEnseignant.arg(QString(), kConditionCreneau),
                                         {{"matricule", Matricule}, {"jour", Jour}, {"idheure", IdHeure}});
    // The rows come unordered, so when the teacher has several rooms at that moment, whichever row
    // the server returns first is taken.
    return rows.isEmpty() ? QString() : rows.first().text("nom_salle");
}

QString EnseignantSalleAuCreneau(int IdSalle, const QString& Jour, int IdHeure) {
    const SqlRows rows =
        TAPDataModule::instance().select(Connexion::Annee, kEnseignantsSalle.arg(QString(), kConditionCreneau),
                                         {{"id_salle", IdSalle}, {"jour", Jour}, {"idheure", IdHeure}});
    return rows.isEmpty() ? QString() : nomEnseignant(rows.first());
}

namespace {

// A stored moment under the day's own name, however the day was written.
TCreneau creneauStocke(const SqlRow& row) {
    // A day that NumeroJourStocke recognises (positive number) is rewritten as NomJour spells it,
    // so two spellings of the same day share one hash key; an unrecognised day keeps its stored
    // text.
    const int jour = NumeroJourStocke(row.text("jour"));
    return {jour > 0 ? NomJour(jour) : row.text("jour"), row.integer("idheure")};
}

}  // namespace

QHash<TCreneau, QString> SallesEnseignantSemaine(const QString& Matricule) {
    QHash<TCreneau, QString> salles;
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee, kSallesEnseignant.arg(kColonnesCreneau, QString()), {{"matricule", Matricule}})) {
        const TCreneau creneau = creneauStocke(row);
        // Only the first row for a moment is kept; later rows for the same day and slot are
        // ignored, in the server's unordered return order.
        if (!salles.contains(creneau))
            salles.insert(creneau, row.text("nom_salle"));
    }
    return salles;
}

QHash<TCreneau, QString> EnseignantsSalleSemaine(int IdSalle) {
    QHash<TCreneau, QString> enseignants;
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee, kEnseignantsSalle.arg(kColonnesCreneau, QString()), {{"id_salle", IdSalle}})) {
        const TCreneau creneau = creneauStocke(row);
        if (!enseignants.contains(creneau))
            enseignants.insert(creneau, nomEnseignant(row));
    }
    return enseignants;
}

QList<int> NumerosDepartementsAnimateurPedagogique(const QString& Matricule) {
    QList<int> numeros;
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee, QStringLiteral("SELECT D.num FROM Departement D\nWHERE D.animateur_pedagogique = :matricule"),
             {{"matricule", Matricule}}))
        numeros.append(row.integer("num"));
    return numeros;
}

QString DepartementsAnimateurPedagogique(const QString& Matricule) {
    // JoindreIds joins integers, so the text holds only digits and separators; no department gives
    // an empty text.
    return JoindreIds(NumerosDepartementsAnimateurPedagogique(Matricule), QStringLiteral(", "));
}

void AffecterSalleClasse(const QString& CodeClasse, int IdSalle) {
    // Updates every allocation row with that class code; an unknown code changes nothing and
    // raises no error.
    TAPDataModule::instance().execute(
        Connexion::Annee, QStringLiteral("UPDATE classe_lecon SET id_salle = :id_salle WHERE code_classe = :code_classe"),
        {{"id_salle", IdSalle}, {"code_classe", CodeClasse}});
}

// The day is bound as given and compared with the stored day text, without the day normalisation
// used by the weekly lookups.
QList<TCSalle> SallesEnseignantJour(const TCEnseignant& Enseignant, const QString& Jour) {
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT DISTINCT `S`.`id`,  `S`.`nom`, `S`.`capacite`, `S`.`description`\n"
                       "FROM `Salle` `S`  INNER JOIN `Cours` `C` ON `S`.id = `C`.id_salle\n"
                       " INNER JOIN  `classe_lecon_cours` `CLC` ON `C`.`id` = `CLC`.`id_cours`\n"
                       "INNER JOIN `classe_lecon` `CL` ON `CL`.`id` = `CLC`.`id_classe_lecon`\n"
                       "WHERE `C`.valide = '1' AND `C`.jour = :jour AND `CL`.matricule_enseignant = :matricule\n"
                       "ORDER BY `S`.`nom` ASC"),
        {{"jour", Jour}, {"matricule", Enseignant.GetMatricule()}});
    QList<TCSalle> salles;
    for (const SqlRow& row : rows)
        salles.append(TCSalle(row.integer("id"), row.text("nom"), row.text("description"), row.integer("capacite")));
    return salles;
}
