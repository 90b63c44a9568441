/*
 * Seeds a school's two year databases: it reads the server settings, completes the options, builds
 * each year in memory and writes it. semer first checks the day and the year codes, points
 * TAPDataModule at the installation database and at the active year's database, and checks that
 * both years' databases exist before anything is emptied. It then generates the current year and
 * the archive, empties and writes each in turn, writes the annee_scolaire rows and returns a
 * summary of the current year. genererEcole runs the builders on one Ecole, with construireEmploi
 * laying out the course groups that construireStructure returns.
 */
#include "tools/seed/Semis.h"

#include "data/APDataModule.h"
#include "data/IniFile.h"
#include "data/YearDatabase.h"
#include "tools/seed/Cahier.h"
#include "tools/seed/Calendrier.h"
#include "tools/seed/Comptes.h"
#include "tools/seed/Ecriture.h"
#include "tools/seed/Emploi.h"
#include "tools/seed/Hasard.h"
#include "tools/seed/Identite.h"
#include "tools/seed/Structure.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

namespace semis {

namespace {

// "N entrées du cahier de texte du JJ/MM/AAAA au JJ/MM/AAAA".
QString texteCahier(const Ecole& e) {
    // Returning a fixed phrase here keeps minmax_element away from an empty range, whose iterators
    // could not be dereferenced.
    if (e.entrees.isEmpty())
        return QStringLiteral("aucune entrée du cahier de texte");
    // The smallest and the largest date are searched for, so the order of the entries is not
    // relied on.
    const auto [premiere, derniere] = std::minmax_element(
        e.entrees.begin(), e.entrees.end(), [](const Entree& a, const Entree& b) { return a.date < b.date; });
    const QString format = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("%1 entrées du cahier de texte du %2 au %3")
        .arg(e.entrees.size())
        .arg(premiere->date.toString(format), derniere->date.toString(format));
}

}  // namespace

ConnectionSettings lireConnexion(const QString& fichier, Compte compte) {
    const IniFile ini = IniFile::read(fichier);
    // Any status other than Read, including a missing file, stops the seeding here.
    if (ini.status() != IniFile::Status::Read)
        throw AppError(QStringLiteral("Fichier de connexion illisible : %1").arg(fichier));
    ConnectionSettings c;
    // The installation database name is fixed and not read from the file.
    c.BaseDeDonneesAP = QStringLiteral("velmis");
    // The keys are read outside any section, the empty section name standing for the top of the
    // file.
    c.Serveur = ini.value(QString(), QStringLiteral("host"));
    c.Port = ini.value(QString(), QStringLiteral("port"));
    c.Utilisateur = ini.value(QString(), QStringLiteral("user"));
    c.MotDePasse = ini.value(QString(), QStringLiteral("password"));
    // The admin account replaces the program's only when it is asked for and the file has an
    // admin_user key.
    if (compte == Compte::Administration && ini.contains(QString(), QStringLiteral("admin_user"))) {
        c.Utilisateur = ini.value(QString(), QStringLiteral("admin_user"));
        c.MotDePasse = ini.value(QString(), QStringLiteral("admin_password"));
    }
    // This check comes after the override, so an admin_user key with an empty value is refused as
    // well.
    if (c.Serveur.isEmpty() || c.Utilisateur.isEmpty())
        throw AppError(QStringLiteral("Le fichier de connexion %1 doit donner au moins host et user.").arg(fichier));
    // When no port is given, the MySQL default is used.
    if (c.Port.isEmpty())
        c.Port = QStringLiteral("3306");
    return c;
}

// The archive is derived after annee, so when both are empty the archive becomes the year before
// the year just computed from jour.
OptionsSemis completer(OptionsSemis options) {
    if (options.annee.isEmpty())
        options.annee = anneeEnCours(options.jour);
    if (options.archive.isEmpty())
        options.archive = anneePrecedente(options.annee);
    return options;
}

PeriodeCahier periodeCahier(const OptionsSemis& options) {
    // The completed year is used, so an empty annee in the options still yields a period; dernier
    // may fall before premier, which PeriodeCahier::vide reports.
    const QString annee = completer(options).annee;
    return {rentreeDe(annee), dernierJourDuCahier(annee, options.jour)};
}

Ecole genererEcole(const QString& annee, const QDate& jour, Taille taille, quint64 graine, bool archive) {
    const Profil profil = profilDe(taille);
    // The archive is another school year of the same school: other draws.
    Hasard hasard(archive ? ~graine : graine);
    Ecole e;
    e.annee = annee;
    e.rentree = rentreeDe(annee);
    e.finDesCours = finDesCoursDe(annee);
    e.conges = congesDe(annee);
    // The course groups, each a list of allocation ids taught together, are what construireEmploi
    // lays out into the week.
    const QList<GroupeCours> groupes = construireStructure(e, profil, hasard);
    construireEmploi(e, groupes, hasard);
    // A closed year keeps the first weeks of its log only: enough for the
    // archive's windows, and quick to write.
    QDate dernierJour = dernierJourDuCahier(annee, jour);
    // The archive log stops semainesArchive weeks after the rentree: with 4 weeks that is rentree
    // + 27 days, the Sunday ending week four, since rentree is a Monday; std::min keeps the
    // earlier day when the year's own log ends sooner.
    if (archive)
        dernierJour = std::min(dernierJour, e.rentree.addDays(7 * profil.semainesArchive - 1));
    construireCahier(e, dernierJour, profil.regrouperBlocs, hasard);
    construireIdentite(e);
    construireComptes(e);
    return e;
}

RapportSemis semer(const ConnectionSettings& connexion, const OptionsSemis& demandees,
                   const std::function<void(const QString&)>& journal) {
    // The day is checked before completer runs, because completer derives the missing years from
    // it.
    if (!demandees.jour.isValid())
        throw AppError(QStringLiteral("Jour de semis invalide."));
    const OptionsSemis options = completer(demandees);
    // A default-constructed journal is allowed; the lines are then dropped.
    auto dire = [&](const QString& ligne) {
        if (journal)
            journal(ligne);
    };
    // "2025/2026" passes; "2025/2027" fails because its second year is not the first plus one.
    static const QRegularExpression codeAnnee(QStringLiteral("^(\\d{4})/(\\d{4})$"));
    for (const QString& code : {options.annee, options.archive}) {
        const auto m = codeAnnee.match(code);
        if (!m.hasMatch() || m.captured(2).toInt() != m.captured(1).toInt() + 1)
            throw AppError(QStringLiteral("Code d'année invalide : %1 (attendu AAAA/AAAA+1)").arg(code));
    }
    if (options.archive == options.annee)
        throw AppError(QStringLiteral("L'archive doit être une autre année que l'année courante."));

    TAPDataModule& dm = TAPDataModule::instance();
    dm.setParameters(Connexion::Installation, connexion, QStringLiteral("velmis"));
    dm.setParameters(Connexion::Annee, connexion, NomBaseDeDonneesAnnee(options.annee));

    // Nothing is emptied unless both years can be written.
    verifierBaseAnnee(options.annee);
    verifierBaseAnnee(options.archive);
    // The query runs on the year connection against information_schema; an empty result means that
    // velmis.annee_scolaire does not exist.
    if (dm.select(Connexion::Annee,
                  QStringLiteral("SELECT table_name FROM information_schema.tables "
                                 "WHERE table_schema = 'velmis' AND table_name = 'annee_scolaire'"))
            .isEmpty())
        throw AppError(QStringLiteral("La base velmis et sa table annee_scolaire doivent exister."));

    QElapsedTimer chrono;
    chrono.start();
    // Both schools are built before any database is emptied, so an error in generation leaves the
    // databases untouched.
    const Ecole courante = genererEcole(options.annee, options.jour, options.taille, options.graine, false);
    const Ecole archive = genererEcole(options.archive, options.jour, options.taille, options.graine, true);
    dire(QStringLiteral("École générée en %1 s").arg(chrono.elapsed() / 1000.0, 0, 'f', 1));

    // The current year is emptied and written first, then the archive, each timed on its own.
    for (const Ecole* e : {&courante, &archive}) {
        chrono.restart();
        viderBaseAnnee(e->annee);
        ecrireEcole(*e);
        dire(QStringLiteral("%1 : %2 classes, %3 enseignants, %4 salles, %5 cours, %6 (écrite en %7 s)")
                 .arg(IdentifiantBaseAnnee(e->annee))
                 .arg(e->classes.size())
                 .arg(std::count_if(e->personnel.begin(), e->personnel.end(), [](const Membre& m) { return m.enseignant; }))
                 .arg(e->salles.size())
                 .arg(e->cours.size())
                 .arg(texteCahier(*e))
                 .arg(chrono.elapsed() / 1000.0, 0, 'f', 1));
        if (e->heuresNonPlacees > 0)
            dire(QStringLiteral("  %1 heure(s) d'enseignement n'ont pas trouvé de place dans la semaine.")
                     .arg(e->heuresNonPlacees));
    }
    // The annee_scolaire rows are written only after both years, and they receive both schools.
    ecrireAnneesScolaires(courante, archive);

    RapportSemis r;
    r.annee = options.annee;
    r.archive = options.archive;
    // options are already completed, so periodeCahier gives the period of the year that was
    // written.
    r.cahier = periodeCahier(options);
    r.classes = int(courante.classes.size());
    // Teachers are counted by their enseignant flag, so heads of department, whose fonction was
    // changed to animateur, are still counted.
    r.enseignants =
        int(std::count_if(courante.personnel.begin(), courante.personnel.end(), [](const Membre& m) { return m.enseignant; }));
    r.salles = int(courante.salles.size());
    r.allocations = int(courante.allocations.size());
    r.cours = int(courante.cours.size());
    r.entrees = int(courante.entrees.size());
    r.heuresNonPlacees = courante.heuresNonPlacees;
    // Only the current year's accounts are reported; the archive's are not.
    r.comptes = courante.utilisateurs;
    return r;
}

}  // namespace semis
