// The bench: seeds the large school on a private server of its own, then
// measures, for each operation users wait for, the statements the server
// runs for it, the requests it sends over the network and its median time,
// optionally with a delay on every request as a school network adds.
//
//   horalinea-bench [--delai-ms N] [--repetitions N] [--taille grand|demo]
//                   [--graine N] [--jour AAAA-MM-JJ] [--port N] [--sans-semis]
//                   [--operations MOTIF]

#include "Mesure.h"
#include "Operations.h"
#include "ProxyLatence.h"
#include "ServeurBench.h"
#include "ServicesBench.h"

#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "platform/ApplicationExit.h"
#include "tools/seed/Comptes.h"
#include "tools/seed/Semis.h"
#include "tools/seed/Calendrier.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextStream>

namespace {

// One stdout stream shared by main, the seeding callback and imprimer, so their output stays in
// order in a single buffer. It is flushed explicitly where progress must show at once.
QTextStream& sortie() {
    static QTextStream out(stdout);
    return out;
}

// The administrator's login and password from the accounts list the
// seeder wrote.
std::pair<QString, QString> compteAdministrateur(const QString& fichier) {
    // This file exists only after a run that seeded the school, hence the hint to run again
    // without --sans-semis.
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(QStringLiteral("Comptes introuvables (%1) : relancez sans --sans-semis.").arg(fichier));
    // The first line with at least three words, "/" as its second word and "administrateur"
    // anywhere in it wins. "login / motdepasse administrateur" gives {login, motdepasse}.
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList mots = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (mots.size() >= 3 && mots[1] == QLatin1String("/") && ligne.contains(QLatin1String("administrateur")))
            return {mots[0], mots[2]};
    }
    throw AppError(QStringLiteral("Aucun compte administrateur dans %1.").arg(fichier));
}

// Returns the named column of the first row, or an empty string when the query returns no rows. It
// queries the year connection unless told otherwise.
QString premier(const QString& sql, const QString& colonne, Connexion connexion = Connexion::Annee) {
    const SqlRows r = TAPDataModule::instance().select(connexion, sql);
    return r.isEmpty() ? QString() : r.first().text(colonne);
}

// The active year of a school seeded before, on another day maybe.
QString anneeActive(const ConnectionSettings& direct) {
    // The installation connection is pointed directly at the server here. main later points it
    // again at the relay.
    TAPDataModule::instance().setParameters(Connexion::Installation, direct, direct.BaseDeDonneesAP);
    const QString annee = premier(QStringLiteral("SELECT code FROM annee_scolaire WHERE active = '1'"),
                                  QStringLiteral("code"), Connexion::Installation);
    if (annee.isEmpty())
        throw AppError(QStringLiteral("Aucune année active sur le serveur du banc : relancez sans --sans-semis."));
    return annee;
}

// The busiest room, teacher and class of the seeded school.
void reperer(ContexteBench& c) {
    // Ties go to the lowest room id. When there is no valid course, the empty text reads as room
    // 0.
    c.salleLaPlusOccupee = premier(QStringLiteral("SELECT id_salle, COUNT(*) AS n FROM cours WHERE valide = '1' "
                                                  "GROUP BY id_salle ORDER BY n DESC, id_salle LIMIT 1"),
                                   QStringLiteral("id_salle"))
                               .toInt();
    // Teachers are ranked by distinct valid courses, reached through the class-lesson links. Ties
    // go to the smallest matricule.
    c.enseignantLePlusOccupe =
        premier(QStringLiteral("SELECT CL.matricule_enseignant AS mat, COUNT(DISTINCT C.id) AS n FROM cours C "
                               "INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id "
                               "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon WHERE C.valide = '1' "
                               "GROUP BY mat ORDER BY n DESC, mat LIMIT 1"),
                QStringLiteral("mat"));
    // Classes are ranked by distinct teachings over all courses, valid or not. Ties go to the
    // smallest code.
    c.classeLaPlusChargee =
        premier(QStringLiteral("SELECT CL.code_classe AS code, COUNT(DISTINCT EC.id_enseignement) AS n "
                               "FROM enseignements_cours EC INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = EC.id_cours "
                               "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon "
                               "GROUP BY code ORDER BY n DESC, code LIMIT 1"),
                QStringLiteral("code"));
    // The first term: from the first lessons to the Christmas holidays.
    c.debutTrimestre = semis::rentreeDe(c.annee);
    // Adding 7 × 15 − 1 = 104 days makes the range from start to end, both included, exactly 105
    // days, that is fifteen weeks.
    c.finTrimestre = c.debutTrimestre.addDays(7 * 15 - 1);
}

// Pads to the width but never cuts, so a longer text shifts the following columns.
QString colonne(const QString& texte, int largeur, bool droite = false) {
    return droite ? texte.rightJustified(largeur) : texte.leftJustified(largeur);
}

// The name column is at least as wide as its title "Opération" and widens to the longest operation
// name.
void imprimer(const QList<ResultatMesure>& resultats) {
    int largeur = 9;
    for (const ResultatMesure& r : resultats)
        largeur = std::max(largeur, int(r.nom.size()));
    QTextStream& out = sortie();
    out << colonne(QStringLiteral("Opération"), largeur) << "  " << colonne(QStringLiteral("Instructions"), 12, true)
        << "  " << colonne(QStringLiteral("Requêtes"), 14, true) << "  "
        << colonne(QStringLiteral("Médiane (ms)"), 12, true) << "  " << colonne(QStringLiteral("Par cellule"), 12, true)
        << "\n";
    // The rule spans every width plus the two-space gaps: 9 + 2 + 12 + 2 + 14 + 2 + 12 + 2 + 12 =
    // 67 characters at the smallest.
    out << QString(largeur + 2 + 12 + 2 + 14 + 2 + 12 + 2 + 12, QLatin1Char('-')) << "\n";
    for (const ResultatMesure& r : resultats) {
        out << colonne(r.nom, largeur) << "  ";
        switch (r.etat) {
        // A missing operation fills only the first numeric column. An error prints its message
        // unpadded.
        case ResultatMesure::Etat::Manquante: out << colonne(QStringLiteral("manquante"), 12, true); break;
        case ResultatMesure::Etat::Erreur: out << "erreur : " << r.erreur; break;
        case ResultatMesure::Etat::Mesuree:
            out << colonne(QString::number(r.instructions), 12, true) << "  "
                << colonne(QString::number(r.requetes), 14, true) << "  "
                << colonne(QString::number(r.medianeMs, 'f', 1), 12, true);
            // The per-cell column is printed only when the measure has a value of zero or more.
            if (r.parCellule >= 0)
                out << "  " << colonne(QString::number(r.parCellule), 12, true);
            break;
        }
        out << "\n";
    }
    out.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
    // The windows are driven, never shown on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A widget application, since the program's windows are created and driven below.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Mesure les opérations qu'attendent les utilisateurs."));
    parser.addHelpOption();
    const QCommandLineOption delai(QStringLiteral("delai-ms"), QStringLiteral("Délai ajouté à chaque aller-retour."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption repetitions(QStringLiteral("repetitions"), QStringLiteral("Exécutions mesurées."),
                                         QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption taille(QStringLiteral("taille"), QStringLiteral("grand ou demo."), QStringLiteral("taille"),
                                    QStringLiteral("grand"));
    const QCommandLineOption graine(QStringLiteral("graine"), QStringLiteral("Graine de l'école."), QStringLiteral("N"),
                                    QStringLiteral("2026"));
    const QCommandLineOption jour(QStringLiteral("jour"),
                                  QStringLiteral("Jour du semis, AAAA-MM-JJ (défaut : aujourd'hui) : l'année en cours "
                                                 "ce jour-là, son cahier de texte jusqu'à la veille."),
                                  QStringLiteral("date"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port du serveur du banc."),
                                  QStringLiteral("port"), QStringLiteral("33320"));
    const QCommandLineOption sansSemis(QStringLiteral("sans-semis"),
                                       QStringLiteral("Garde l'école déjà semée sur le serveur du banc."));
    const QCommandLineOption seulement(QStringLiteral("operations"),
                                       QStringLiteral("Ne mesure que les opérations dont le nom contient ce motif "
                                                      "(expression régulière, sans égard à la casse)."),
                                       QStringLiteral("motif"));
    parser.addOptions({delai, repetitions, taille, graine, jour, port, sansSemis, seulement});
    parser.process(app);
    // Without --operations the pattern is empty, which matches every name, so every operation is
    // measured.
    const QRegularExpression motif(parser.value(seulement), QRegularExpression::CaseInsensitiveOption);
    if (!motif.isValid()) {
        QTextStream(stderr) << "Motif invalide : " << parser.value(seulement) << " (" << motif.errorString() << ")\n";
        return 2;
    }

    const int delaiMs = parser.value(delai).toInt();
    // At least one run: 0, a negative number or a value that is not a number all give 1.
    const int nombre = std::max(1, parser.value(repetitions).toInt());
    if (parser.value(taille) != QLatin1String("grand") && parser.value(taille) != QLatin1String("demo")) {
        QTextStream(stderr) << "Taille inconnue : " << parser.value(taille) << "\n";
        return 2;
    }
    semis::OptionsSemis options;
    // A --jour that is not in ISO form gives an invalid date and exit code 2. Without --jour, the
    // same check applies to the OptionsSemis default.
    if (parser.isSet(jour))
        options.jour = QDate::fromString(parser.value(jour), Qt::ISODate);
    if (!options.jour.isValid()) {
        QTextStream(stderr) << "Jour invalide : " << parser.value(jour) << " (attendu AAAA-MM-JJ)\n";
        return 2;
    }
    // Size and seed are set after completer returns, so the command-line values are the ones used.
    options = semis::completer(options);
    options.taille = parser.value(taille) == QLatin1String("demo") ? semis::Taille::Demo : semis::Taille::Grand;
    options.graine = parser.value(graine).toULongLong();

    // The raw pointer is kept after ownership passes to the dialog service, so that the context
    // and the termination action can reach it. The termination action only adds a note to its
    // boxes.
    auto* dialogues = new DialoguesBench;
    setDialogService(std::unique_ptr<DialogService>(dialogues));
    setSoundService(std::make_unique<SonsMuets>());
    setTerminationAction([dialogues] { dialogues->boites.append(QStringLiteral("fin du programme demandée")); });

    QTextStream& out = sortie();
    try {
        ServeurBench serveur(QStringLiteral("bench"), quint16(parser.value(port).toUInt()));
        serveur.demarrer();
        const ConnectionSettings direct = semis::lireConnexion(serveur.fichierConnexion());
        const QString fichierComptes = serveur.dossier() + QStringLiteral("/comptes.txt");
        QString annee = options.annee;
        // --sans-semis takes the active year already on the server. Otherwise the databases are
        // created, the school is seeded and timed, and the accounts are written so that a later
        // --sans-semis run can find the administrator.
        if (parser.isSet(sansSemis)) {
            annee = anneeActive(direct);
        } else {
            serveur.creerBases({options.annee, options.archive});
            QElapsedTimer chrono;
            chrono.start();
            const ConnectionSettings administration =
                semis::lireConnexion(serveur.fichierConnexion(), semis::Compte::Administration);
            // Progress lines from the seeder are printed and flushed as they arrive.
            const semis::RapportSemis rapport = semis::semer(administration, options, [&](const QString& ligne) {
                out << ligne << "\n";
                out.flush();
            });
            out << "Semis (" << parser.value(taille) << ") : " << QString::number(chrono.elapsed() / 1000.0, 'f', 1)
                << " s\n";
            QFile f(fichierComptes);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                throw AppError(QStringLiteral("Impossible d'écrire %1").arg(fichierComptes));
            f.write(semis::texteComptes(rapport.comptes).toUtf8());
        }

        // From here on the program's connections go through the relay.
        ProxyLatence proxy(direct.Serveur, quint16(direct.Port.toUInt()), delaiMs);
        ConnectionSettings relais = direct;
        relais.Serveur = QStringLiteral("127.0.0.1");
        relais.Port = QString::number(proxy.port());
        Session& session = Session::current();
        // The cast sets only the ConnectionSettings part of the session, with the relay's address
        // and port. The year fields are set next.
        static_cast<ConnectionSettings&>(session) = relais;
        session.Annee = annee;
        session.BaseDeDonnees = NomBaseDeDonneesAnnee(annee);
        session.AnneeActive = true;
        TAPDataModule& dm = TAPDataModule::instance();
        dm.setParameters(Connexion::Installation, relais, relais.BaseDeDonneesAP);
        dm.setParameters(Connexion::Annee, relais, session.BaseDeDonnees);

        // The windows are created after both connections point at the relay, so everything they
        // query is measured.
        TAccueil accueil;
        TPassword motDePasse(&accueil);
        // The guard is declared after the windows, so libererFenetresGardees runs before they are
        // destroyed, including when an AppError leaves the try.
        const auto grillesLiberees = qScopeGuard([] { libererFenetresGardees(); });
        ContexteBench contexte;
        contexte.accueil = &accueil;
        contexte.motDePasse = &motDePasse;
        contexte.dialogues = dialogues;
        contexte.annee = annee;
        // Needs the accounts file written at seeding, now or in an earlier run.
        std::tie(contexte.loginAdmin, contexte.motDePasseAdmin) = compteAdministrateur(fichierComptes);
        reperer(contexte);

        Mesureur mesureur(proxy);
        // The empty round trip and the run count are printed before the measures, as the context
        // for the table's times.
        out << "\nDélai par requête : " << delaiMs << " ms ; aller-retour à vide : "
            << QString::number(mesureur.allerRetourAVide(), 'f', 2) << " ms ; médiane de " << nombre
            << " exécutions.\n\n";
        QList<ResultatMesure> resultats;
        // Operations run in operationsBench order. Only those whose name matches the pattern are
        // measured.
        for (const OperationBench& operation : operationsBench())
            if (motif.match(operation.nom).hasMatch())
                resultats.append(mesureur.mesurer(operation, contexte, nombre));
        // The windows are hidden and the table printed before the connections close.
        accueil.hide();
        motDePasse.hide();
        imprimer(resultats);
        dm.close(Connexion::Annee);
        dm.close(Connexion::Installation);
    } catch (const AppError& e) {
        // The accounts file and the databases already seeded stay on the bench's server.
        QTextStream(stderr) << "Échec du banc : " << e.message() << "\n";
        return 1;
    }
    return 0;
}
