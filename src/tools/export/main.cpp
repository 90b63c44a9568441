// Writes printed schedules without opening the program: one class, teacher
// or room schedule as PDF, iCalendar or workbook (by the file's extension),
// or every schedule of the year into a folder. Reads the same connection
// settings file as the program and, unless --annee is given, the year the
// installation marks active.
//
//   horalinea-export --login LOGIN --classe 6A -o 6A.pdf
//   horalinea-export --login LOGIN --enseignant M0101 -o mballa.ics
//   horalinea-export --login LOGIN --salle 3 -o salle.xlsx
//   horalinea-export --login LOGIN --tout DOSSIER [--annee 2026/2027]
//
// The password is one line of standard input; the account needs the right
// to print schedules (HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS).

#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/ConnectionSettings.h"
#include "data/Errors.h"
#include "data/YearDatabase.h"
#include "model/DonneesEmploiDuTemps.h"
#include "model/ExportEmploisDuTemps.h"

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

bool ligneDeProgression = false;  // a progress line waits for its end

// "[#########           ]  45 % (130/290) Classe : 6A - Sixième A" on one
// line that is rewritten, when the error output is a terminal.
void afficherProgression(int fait, int total, const QString& etape) {
    static const bool terminal = isatty(STDERR_FILENO);
    if (!terminal)
        return;
    constexpr int largeur = 30;
    const int pourcent = total > 0 ? fait * 100 / total : 100;
    const int pleins = total > 0 ? fait * largeur / total : largeur;
    QString ligne = QStringLiteral("\r[") + QString(pleins, QLatin1Char('#')) +
                    QString(largeur - pleins, QLatin1Char(' ')) + QStringLiteral("] ") +
                    QString::number(pourcent).rightJustified(3) + QStringLiteral(" % (%1/%2) ").arg(fait).arg(total) +
                    etape.left(40);
    ligneDeProgression = fait != total;
    erreur() << ligne.leftJustified(100) << (fait == total ? "\n" : "");
    erreur().flush();
}

}  // namespace

int main(int argc, char* argv[]) {
    // PDF writing needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ChargerTraductionsQt();
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-export"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Exporte les emplois du temps (PDF, iCalendar .ics ou classeur .xlsx selon l'extension du fichier).\n"
        "Demande un compte qui peut imprimer les emplois du temps."));
    parser.addHelpOption();
    const QCommandLineOption classe(QStringLiteral("classe"), QStringLiteral("Code de la classe."),
                                    QStringLiteral("CODE"));
    const QCommandLineOption enseignant(QStringLiteral("enseignant"), QStringLiteral("Matricule de l'enseignant."),
                                        QStringLiteral("MATRICULE"));
    const QCommandLineOption salle(QStringLiteral("salle"), QStringLiteral("Identifiant de la salle."),
                                   QStringLiteral("ID"));
    const QCommandLineOption sortie({QStringLiteral("o"), QStringLiteral("sortie")},
                                    QStringLiteral("Fichier à écrire (.pdf, .ics ou .xlsx)."), QStringLiteral("FICHIER"));
    const QCommandLineOption tout(QStringLiteral("tout"),
                                  QStringLiteral("Écrit tous les emplois du temps dans ce dossier."),
                                  QStringLiteral("DOSSIER"));
    const QCommandLineOption annee(QStringLiteral("annee"),
                                   QStringLiteral("Année scolaire (par défaut l'année active), par exemple 2026/2027."),
                                   QStringLiteral("ANNEE"));
    const QCommandLineOption login = OptionLoginOutil();
    parser.addOptions({login, classe, enseignant, salle, sortie, tout, annee});
    parser.process(app);

    const int choix = int(parser.isSet(classe)) + int(parser.isSet(enseignant)) + int(parser.isSet(salle)) +
                      int(parser.isSet(tout));
    if (choix != 1 || (parser.isSet(tout) == parser.isSet(sortie))) {
        erreur() << "Indiquez soit --classe, --enseignant ou --salle avec -o FICHIER, soit --tout DOSSIER.\n";
        erreur() << parser.helpText();
        return 2;
    }

    TAPDataModule& dm = TAPDataModule::instance();
    try {
        const QString code = ConnecterOutil(parser.isSet(annee) ? parser.value(annee) : QString());
        IdentifierOutil(parser.value(login), {{kDroitImprimerEmplois}, false});

        if (parser.isSet(tout)) {
            const BilanExport bilan = ExporterTousLesEmploisDuTemps(code, parser.value(tout), afficherProgression);
            QTextStream(stdout) << bilan.emplois << " emplois du temps exportés (" << bilan.fichiers.size()
                                << " fichiers) dans " << parser.value(tout) << "\n";
        } else {
            const TypeEmploiDuTemps type = parser.isSet(classe)       ? TypeEmploiDuTemps::Classe
                                           : parser.isSet(enseignant) ? TypeEmploiDuTemps::Enseignant
                                                                      : TypeEmploiDuTemps::Salle;
            const QString cle = parser.isSet(classe)       ? parser.value(classe)
                                : parser.isSet(enseignant) ? parser.value(enseignant)
                                                           : parser.value(salle);
            ExporterEmploiDuTemps(type, cle, code, parser.value(sortie));
            QTextStream(stdout) << parser.value(sortie) << "\n";
        }
    } catch (const AppError& e) {
        erreur() << (ligneDeProgression ? "\n" : "") << "Erreur : " << e.message() << "\n";
        dm.close(Connexion::Annee);
        dm.close(Connexion::Installation);
        return 1;
    }
    dm.close(Connexion::Annee);
    dm.close(Connexion::Installation);
    return 0;
}
