// Completes a school's week from its allocations without opening the
// program: places the hours the allocations still lack around the current
// courses and prints the report. Nothing is written unless --appliquer is
// given; then the courses go through the grids' save, in one transaction.
//
//   horalinea-placement --login LOGIN [--annee 2026/2027] [--graine 1] [--limite 60 | --pas N] [--appliquer]
//   horalinea-placement --login LOGIN [--annee 2026/2027] --fet FICHIER
//   horalinea-placement --login LOGIN --annee 2026/2027 --importer-fet FICHIER [--annee-non-vide] [--appliquer]
//
// The search uses the whole limit to improve the week (it stops before
// only when the week cannot get better) and prints, as it goes, when the
// first complete week came and the best score. It is counted in steps: the
// seed and the step count it prints give the same week again with --pas.
//
// With --fet it places nothing: it writes the year to FICHIER for FET, the
// free timetable generator, and exits. With --importer-fet it reads a FET
// file into the year (an empty one, unless --annee-non-vide) and prints
// what it brought and what it left out; a trial unless --appliquer.
//
// The password is one line of standard input. The account needs the right
// of the schedule menu (HORA_LINEA_PROGRAMMER_COURS), and --appliquer the
// active year; --fet prints the year and needs the printing right instead.
// The journal rows of --appliquer name the login.

#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/ConnectionSettings.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "model/PlacementDonnees.h"
#include "model/PlacementMoteur.h"
#include "model/DonneesEmploiDuTemps.h"

#include "model/AnneePourFet.h"
#include "model/ImportFet.h"
#include "tools/commun/ConnexionOutil.h"
#include "tools/commun/IdentificationOutil.h"
#include "tools/commun/SortiesOutil.h"
#include "platform/TraductionsQt.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <unistd.h>

namespace {

// A whole number within bounds, or a message naming the option.
int entier(const QCommandLineParser& parser, const QCommandLineOption& option, int defaut, int min, int max) {
    if (!parser.isSet(option))
        return defaut;
    bool ok = false;
    const int n = parser.value(option).toInt(&ok);
    if (!ok || n < min || n > max)
        throw AppError(QStringLiteral("--%1 attend un nombre entier de %2 à %3.").arg(option.names().first()).arg(min).arg(max));
    return n;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ChargerTraductionsQt();
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-placement"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Complète automatiquement l'emploi du temps à partir des leçons attribuées aux classes.\n"
                       "Demande un compte qui peut programmer les cours (et l'année active avec --appliquer), "
                       "ou imprimer les emplois du temps avec --fet."));
    parser.addHelpOption();
    const QCommandLineOption annee(QStringLiteral("annee"),
                                   QStringLiteral("Année scolaire (par défaut l'année active), par exemple 2026/2027."),
                                   QStringLiteral("ANNEE"));
    const QCommandLineOption graine(QStringLiteral("graine"), QStringLiteral("Graine de la recherche (1 par défaut)."),
                                    QStringLiteral("N"));
    const QCommandLineOption limite(QStringLiteral("limite"),
                                    QStringLiteral("Limite de temps en secondes (60 par défaut)."), QStringLiteral("S"));
    const QCommandLineOption pas(QStringLiteral("pas"),
                                 QStringLiteral("Nombre de pas de la recherche, sans limite de temps (la même graine "
                                                "et le même nombre de pas donnent la même semaine)."),
                                 QStringLiteral("N"));
    const QCommandLineOption appliquer(QStringLiteral("appliquer"),
                                       QStringLiteral("Enregistre les cours placés (sinon rien n'est écrit)."));
    const QCommandLineOption fet(QStringLiteral("fet"),
                                 QStringLiteral("Écrit l'année dans FICHIER au format de FET, sans rien placer."),
                                 QStringLiteral("FICHIER"));
    const QCommandLineOption importer(QStringLiteral("importer-fet"),
                                      QStringLiteral("Importe FICHIER, un fichier de FET, dans l'année (essai sans "
                                                     "--appliquer)."),
                                      QStringLiteral("FICHIER"));
    const QCommandLineOption nonVide(QStringLiteral("annee-non-vide"),
                                     QStringLiteral("Avec --importer-fet : accepte une année qui contient déjà des "
                                                    "données (l'import les complète)."));
    const QCommandLineOption login = OptionLoginOutil();
    parser.addOptions({login, annee, graine, limite, pas, appliquer, fet, importer, nonVide});
    parser.process(app);

    TAPDataModule& dm = TAPDataModule::instance();
    int retour = 0;
    try {
        PlacementOptions options;
        options.graine = quint32(entier(parser, graine, 1, 0, 2147483647));
        options.limiteSecondes = entier(parser, limite, parser.isSet(pas) ? 0 : 60, 1, 86400);
        if (parser.isSet(pas)) {
            bool ok = false;
            options.pas = parser.value(pas).toULongLong(&ok);
            if (!ok || options.pas == 0)
                throw AppError(QStringLiteral("--pas attend un nombre entier positif."));
        }
        const bool terminal = isatty(STDERR_FILENO);
        options.meilleure = [terminal](qint64 ms, int placees, int total, int penalite) {
            if (terminal)
                erreur() << "\n";
            erreur() << QStringLiteral("[%1 s] %2 : %3 heures placées sur %4, score %5\n")
                            .arg(double(ms) / 1000.0, 0, 'f', 1)
                            .arg(placees == total ? QStringLiteral("semaine complète") : QStringLiteral("meilleure semaine"))
                            .arg(placees)
                            .arg(total)
                            .arg(penalite);
            erreur().flush();
        };
        options.progression = [terminal](int pourcent, int placees, int total) {
            if (terminal) {
                erreur() << QStringLiteral("\r%1 % — %2 heures placées sur %3   ").arg(pourcent, 3).arg(placees).arg(total);
                erreur().flush();
            }
            return true;
        };

        const QString code = ConnecterOutil(parser.isSet(annee) ? parser.value(annee) : QString());
        IdentifierOutil(parser.value(login),
                        parser.isSet(fet)
                            ? ExigenceOutil{{kDroitImprimerEmplois}, false}
                            : ExigenceOutil{{kDroitProgrammerCours}, parser.isSet(appliquer)});

        if (parser.isSet(importer)) {
            OptionsImportFet o;
            o.appliquer = parser.isSet(appliquer);
            o.anneeNonVide = parser.isSet(nonVide);
            o.login = Session::current().Login;
            const RapportImportFet rapport = ImporterFet(parser.value(importer), o);
            QTextStream(stdout) << rapport.texte(parser.value(importer), code) << "\n";
            if (!rapport.ecrit)
                QTextStream(stdout) << "Rien n'a été enregistré (ajoutez --appliquer pour enregistrer).\n";
        } else if (parser.isSet(fet)) {
            const BilanFet bilan = ExporterAnneePourFet(code, parser.value(fet));
            QTextStream(stdout) << ResumeExportFet(bilan, parser.value(fet)) << "\n";
        } else {
            const PlacementCharge charge = ChargerPlacement(code);
            const PlacementResultat resultat = PlacerAutomatiquement(charge.probleme, options);
            if (terminal)
                erreur() << "\n";
            const QList<TCCours> cours = CoursProposes(charge, resultat);
            const QString conflits = ConflitsProposition(cours);
            QTextStream sortie(stdout);
            sortie << RapportPlacement(charge, resultat) << "\n";
            sortie << QStringLiteral("Conflits : %1\nDurée : %2 s (%3 pas ; --graine %4 --pas %3 donne la même "
                                     "semaine)\n")
                          .arg(conflits.isEmpty() ? QStringLiteral("0") : conflits)
                          .arg(double(resultat.millisecondes) / 1000.0, 0, 'f', 1)
                          .arg(resultat.iterations)
                          .arg(options.graine);
            sortie << QStringLiteral("Première semaine complète : %1\nScore : %2\n")
                          .arg(resultat.millisecondesSemaineComplete < 0
                                   ? QStringLiteral("jamais")
                                   : QStringLiteral("%1 s").arg(double(resultat.millisecondesSemaineComplete) / 1000.0, 0,
                                                                'f', 1))
                          .arg(resultat.penalite);
            if (!conflits.isEmpty())
                throw AppError(QStringLiteral("La proposition contient des conflits : rien n'a été enregistré."));
            if (parser.isSet(appliquer)) {
                const QList<TCCours> ecrits =
                    AppliquerProposition(cours, charge.grille, Session::current().Login);
                sortie << ecrits.size() << " cours enregistrés.\n";
            } else {
                sortie << "Rien n'a été enregistré (ajoutez --appliquer pour enregistrer).\n";
            }
            retour = resultat.manques.isEmpty() ? 0 : 3;
        }
    } catch (const AppError& e) {
        erreur() << "Erreur : " << e.message() << "\n";
        retour = 1;
    }
    dm.close(Connexion::Annee);
    dm.close(Connexion::Installation);
    return retour;
}
