/*
 * Works out each school year's state from the one year flagged active in the installation
 * database, checks and steps year codes, and switches the active year. The two readers fetch the
 * annee_scolaire table on the installation connection, and EtatDeLAnnee then compares every code
 * with the active code as text. The session, label and wording helpers all reuse that comparison,
 * so every screen classifies a year the same way. ActiverAnnee is the one function here that
 * changes the server: it checks the code's form, then calls the server procedure inside a
 * transaction guard.
 */
#include "data/AnneesScolaires.h"

#include "data/APDataModule.h"
#include "data/ComptesServeur.h"
#include "data/Session.h"
#include "data/YearDatabase.h"

#include <QRegularExpression>

EtatAnnee EtatDeLAnnee(const QString& code, const QString& codeActif) {
    // Tested first, so an empty code against an empty active code also counts as Active. With
    // 2025/2026 active, 2026/2027 compares greater and is in preparation, while 2024/2025 is an
    // archive.
    if (code == codeActif)
        return EtatAnnee::Active;
    // "AAAA/AAAA" codes sort as text in year order.
    return !codeActif.isEmpty() && code > codeActif ? EtatAnnee::EnPreparation : EtatAnnee::Archive;
}

QString LibelleEtatAnnee(EtatAnnee etat) {
    switch (etat) {
        case EtatAnnee::Active:
            return QStringLiteral("active");
        case EtatAnnee::EnPreparation:
            return QStringLiteral("en préparation");
        case EtatAnnee::Archive:
            // Archive leaves the switch and takes the final return, which also answers any value
            // outside the three listed.
            break;
    }
    return QStringLiteral("archive");
}

bool CodeAnneeValide(const QString& code) {
    // Built once, on the first call; the anchored pattern makes the whole text match, so extra
    // leading or trailing characters fail.
    static const QRegularExpression forme(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})/([0-9]{4})")));
    const QRegularExpressionMatch m = forme.match(code);
    return m.hasMatch() && m.captured(2).toInt() == m.captured(1).toInt() + 1;
}

QString AnneeSuivante(const QString& code) {
    if (!CodeAnneeValide(code))
        return {};
    // Validation guarantees the last four characters are the second year's digits: 2026/2027 gives
    // fin = 2027, then 2027/2028.
    const int fin = code.right(4).toInt();
    return QStringLiteral("%1/%2").arg(fin).arg(fin + 1);
}

QList<AnneeScolaire> ListerAnnees() {
    // One read gives the codes and the active flag: the states follow.
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Installation, QStringLiteral("SELECT code, active FROM annee_scolaire ORDER BY code"));
    QStringList actives;
    for (const SqlRow& row : rows)
        if (row.text(QStringLiteral("active")) == QLatin1String("1"))
            actives.append(row.text(QStringLiteral("code")));
    // With zero or several flagged rows, actif stays empty and every year comes out as an archive.
    const QString actif = actives.size() == 1 ? actives.first() : QString();
    QList<AnneeScolaire> annees;
    for (const SqlRow& row : rows) {
        const QString code = row.text(QStringLiteral("code"));
        annees.append({code, EtatDeLAnnee(code, actif)});
    }
    return annees;
}

QString CodeAnneeActive(const QList<AnneeScolaire>& annees) {
    for (const AnneeScolaire& a : annees)
        if (a.etat == EtatAnnee::Active)
            return a.code;
    return {};
}

QString CodeAnneeActive() {
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Installation, QStringLiteral("SELECT code FROM annee_scolaire WHERE active = '1'"));
    // Same rule as ListerAnnees: zero or several flagged rows give an empty code.
    return rows.size() == 1 ? rows.first().text(QStringLiteral("code")) : QString();
}

void DefinirAnneeSession(Session& session, const QString& code, const QString& codeActif) {
    const EtatAnnee etat = EtatDeLAnnee(code, codeActif);
    session.Annee = code;
    session.BaseDeDonnees = NomBaseDeDonneesAnnee(code);
    session.AnneeActive = etat == EtatAnnee::Active;
    session.AnneeEnPreparation = etat == EtatAnnee::EnPreparation;
}

QString DevenirAncienneAnnee(const QString& ancienne, const QString& nouvelle, bool futur) {
    const QString verbe = futur ? QStringLiteral("deviendra") : QStringLiteral("devient");
    // The former year is measured against the new one as if the new one were already active.
    // Making 2025/2026 active while 2026/2027 is active gives EnPreparation and the "redevient"
    // wording. Equal codes come out Active and take the archive wording.
    return EtatDeLAnnee(ancienne, nouvelle) == EtatAnnee::EnPreparation
               ? QStringLiteral("re%1 une année en préparation").arg(verbe)
               : QStringLiteral("%1 une archive").arg(verbe);
}

QString ActiverAnnee(const QString& code) {
    if (!CodeAnneeValide(code))
        throw AppError(QStringLiteral("Le code d'année scolaire « %1 » n'est pas valide.").arg(code));
    // Inside a transaction: the journal rows and the change of the active
    // year are kept together or not at all.
    TransactionGuard transaction;
    // If the call throws, the guard's destructor rolls back; commit is reached only once the call
    // has returned.
    const SqlRow reponse = AppelerProcedure(QStringLiteral("activer_annee"), {Session::current().Jeton, code},
                                            {QStringLiteral("ancienne")});
    transaction.commit();
    return reponse.text(QStringLiteral("ancienne"));
}
