/*
 * Loads and queries the school calendar of one year. Charger reads the year's row and its holidays
 * in a single UNION query, turning an unknown-table error into a message that names the missing
 * tables; the constructor sorts the holidays by first day, so CongeDu and CongesEntre meet them in
 * that order. EstJourDeClasse and RaisonHorsClasse apply the same checks in the same order (the
 * year's range, a working weekday, no holiday), and JoursDeClasseEntre builds on EstJourDeClasse.
 * A calendar without a first day lets every day through.
 */
#include "model/TCCalendrierScolaire.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/FormatsAffichage.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"
#include "model/Jours.h"

#include <algorithm>

TCCalendrierScolaire::TCCalendrierScolaire(const QDate& PremierJour, const QDate& DernierJour,
                                           const QString& JoursDeClasse, const QList<TCConge>& Conges)
    : m_premierJour(PremierJour), m_dernierJour(DernierJour), m_jours(JoursDeClasse), m_conges(Conges) {
    // Stable, so holidays sharing a first day keep the order the query gave them.
    std::stable_sort(m_conges.begin(), m_conges.end(),
                     [](const TCConge& a, const TCConge& b) { return a.PremierJour < b.PremierJour; });
}

const QStringList& TCCalendrierScolaire::Natures() {
    static const QStringList natures = {QStringLiteral("Vacances"), QStringLiteral("Jour férié"),
                                        QStringLiteral("Fermeture")};
    return natures;
}

namespace {

// The tables a year made before calendars existed lacks, named for the
// message that tells how to add them.
[[noreturn]] void signalerTablesManquantes(const QString& base) {
    // Asks only which of the two tables exist; removing those from the full pair leaves the
    // missing ones.
    const SqlRows presentes =
        TAPDataModule::instance().select(
            Connexion::Annee,
            QStringLiteral("SELECT LOWER(table_name) AS nom FROM information_schema.tables WHERE table_schema = "
                           ":base AND LOWER(table_name) IN ('calendrier_scolaire', 'conges_scolaires')"),
            {{QStringLiteral("base"), base}});
    QStringList manquantes = {QStringLiteral("calendrier_scolaire"), QStringLiteral("conges_scolaires")};
    for (const SqlRow& r : presentes)
        manquantes.removeAll(r.text(QStringLiteral("nom")));
    throw AppError(QStringLiteral("La base de données %1 n'a pas les tables du calendrier scolaire (%2) : "
                                  "exécutez de nouveau le script db/annee.sql sur cette base pour les ajouter.")
                       .arg(base, manquantes.join(QStringLiteral(", "))));
}

// MariaDB's server error for a table that does not exist.
constexpr int kErreurTableInconnue = 1146;

}  // namespace

TCCalendrierScolaire TCCalendrierScolaire::Charger(const QString& Annee) {
    VerifierAnnee(Annee, kAnneePasser);
    const QString base = IdentifiantBaseAnnee(Annee);
    // The year's row and its holidays in one statement: the hours documents
    // read the calendar on every print. Only when a table is missing is the
    // schema asked which.
    SqlRows lignes;
    try {
        // Both branches of the UNION give the same columns: the year's row has an empty nom and
        // its weekdays under texte, a holiday its nature under texte; 'A' sorts before 'C', so
        // year rows come first.
        lignes = TAPDataModule::instance().select(
            Connexion::Annee,
            QStringLiteral("SELECT 'A' AS genre, id, '' AS nom, premier_jour, dernier_jour, jours_de_classe AS texte "
                           "FROM %1\n"
                           "UNION ALL\n"
                           "SELECT 'C', id, nom, premier_jour, dernier_jour, nature FROM %2\n"
                           "ORDER BY genre, premier_jour, id")
                .arg(TableAnnee(Annee, QStringLiteral("calendrier_scolaire")),
                     TableAnnee(Annee, QStringLiteral("conges_scolaires"))));
    } catch (const DbError& e) {
        // Any other database error is rethrown unchanged.
        if (e.serverCode() == kErreurTableInconnue)
            signalerTablesManquantes(base);
        throw;
    }
    // Points into lignes, which lives until the function returns.
    const SqlRow* annee = nullptr;
    QList<TCConge> conges;
    for (const SqlRow& r : lignes) {
        if (r.text(QStringLiteral("genre")) == QLatin1String("A")) {
            // One row is stored (id 1); should there be more, the lowest id.
            if (!annee || r.integer(QStringLiteral("id")) < annee->integer(QStringLiteral("id")))
                annee = &r;
            continue;
        }
        conges.append({r.integer(QStringLiteral("id")), r.text(QStringLiteral("nom")),
                       r.date(QStringLiteral("premier_jour")), r.date(QStringLiteral("dernier_jour")),
                       r.text(QStringLiteral("texte"))});
    }
    // No calendar row: an undefined calendar, in which every day is a school day, and any holidays
    // read are dropped.
    if (!annee)
        return {};
    return TCCalendrierScolaire(annee->date(QStringLiteral("premier_jour")), annee->date(QStringLiteral("dernier_jour")),
                                annee->text(QStringLiteral("texte")), conges);
}

bool TCCalendrierScolaire::JourOuvre(int JourDeLaSemaine) const {
    // Weekday 1 reads the first character; with "1111110", Sunday (7) reads '0'. A string shorter
    // than seven leaves the days past its end not working.
    return JourDeLaSemaine >= 1 && JourDeLaSemaine <= m_jours.size() && m_jours.at(JourDeLaSemaine - 1) == QLatin1Char('1');
}

const TCConge* TCCalendrierScolaire::CongeDu(const QDate& jour) const {
    for (const TCConge& c : m_conges)
        if (c.Contient(jour))
            return &c;
    return nullptr;
}

bool TCCalendrierScolaire::EstJourDeClasse(const QDate& jour) const {
    if (!Defini())
        return true;
    return jour >= m_premierJour && jour <= m_dernierJour && JourOuvre(jour.dayOfWeek()) && !CongeDu(jour);
}

QString TCCalendrierScolaire::RaisonHorsClasse(const QDate& jour) const {
    if (!Defini())
        return {};
    const QString le = QStringLiteral("Le ") + TexteDate(jour);
    // Same checks, in the same order, as EstJourDeClasse, so the reason is empty exactly when that
    // returns true.
    if (jour < m_premierJour || jour > m_dernierJour)
        return le + QStringLiteral(" est en dehors de l'année de classe (du %1 au %2).")
                        .arg(TexteDate(m_premierJour), TexteDate(m_dernierJour));
    if (!JourOuvre(jour.dayOfWeek()))
        return le + QStringLiteral(" est un %1 : ce n'est pas un jour de classe.").arg(NomJour(jour.dayOfWeek()).toLower());
    if (const TCConge* c = CongeDu(jour))
        return le + QStringLiteral(" tombe pendant « %1 ».").arg(c->Nom);
    return {};
}

QList<QDate> TCCalendrierScolaire::JoursDeClasseEntre(const QDate& debut, const QDate& fin) const {
    QList<QDate> jours;
    // Empty when debut is after fin; the loop also stops at an invalid date.
    for (QDate d = debut; d.isValid() && d <= fin; d = d.addDays(1))
        if (EstJourDeClasse(d))
            jours.append(d);
    return jours;
}

QList<TCConge> TCCalendrierScolaire::CongesEntre(const QDate& debut, const QDate& fin) const {
    QList<TCConge> conges;
    // Both ends count, as in Chevauche: a holiday ending on debut is returned; the result keeps
    // the first-day order.
    for (const TCConge& c : m_conges)
        if (c.Chevauche(debut, fin))
            conges.append(c);
    return conges;
}
