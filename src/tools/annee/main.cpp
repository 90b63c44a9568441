// The school years from the command line: lists them with their state,
// prepares the next one (its database created and filled from a year
// before it), makes a year the active one.
//
//   horalinea-annee --lister
//   horalinea-annee --login LOGIN --preparer [2027/2028] [--depuis 2026/2027] [--repartition]
//                   [--compte-serveur COMPTE]
//   horalinea-annee --login LOGIN --activer 2027/2028
//
// Preparing and activating log in like the other tools (the password as
// the first line of standard input) and need ACTIVER_ANNEE_SCOLAIRE; the
// preparation logs into the source year. The preparation also needs the
// server account that may create databases: its name with
// --compte-serveur (asked on the terminal otherwise), its password as the
// next line of standard input. It is used for this run only.
//
// Exit code: 0 done, 1 refused or failed, 2 bad usage.

#include "data/APDataModule.h"
#include "data/AnneesScolaires.h"
#include "data/ComptesServeur.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "model/PreparationAnnee.h"
#include "platform/LectureTerminal.h"
#include "platform/TraductionsQt.h"
#include "tools/commun/ConnexionOutil.h"
#include "tools/commun/IdentificationOutil.h"
#include "tools/commun/SortiesOutil.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

const QString kUsage = QStringLiteral(
    "Usage : horalinea-annee --lister\n"
    "        horalinea-annee --login LOGIN --preparer [ANNEE] [--depuis ANNEE] [--repartition] [--compte-serveur COMPTE]\n"
    "        horalinea-annee --login LOGIN --activer ANNEE\n");

const DroitOutil kDroitActiverAnnee{QStringLiteral("ACTIVER_ANNEE_SCOLAIRE"),
                                    QStringLiteral("préparer ou activer une année scolaire")};

// Works without a single active year too: that is when a technician needs
// to see the years most.
void lister() {
    const QList<AnneeScolaire> annees = ListerAnnees();
    for (const AnneeScolaire& a : annees)
        sortie() << a.code << "  " << LibelleEtatAnnee(a.etat) << "\n";
    if (CodeAnneeActive(annees).isEmpty())
        sortie() << "Attention : il n'y a pas exactement une année active.\n";
}

void preparer(const QString& login, const QString& nouvelle, const QString& depuis, bool repartition,
              QString compte) {
    const QString source = ConnecterOutil(depuis);
    IdentifierOutil(login, {{kDroitActiverAnnee}, false});
    DemandePreparation demande{source, nouvelle.isEmpty() ? AnneeSuivante(CodeAnneeActive()) : nouvelle, repartition,
                               Session::current().Login, PosteJournal()};
    if (const QString refus = RefusDemandePreparation(demande, CodeAnneeActive()); !refus.isEmpty())
        throw AppError(refus);
    if (compte.isEmpty()) {
        if (!platform::entreeEstUnTerminal())
            throw AppError(QStringLiteral("Indiquez avec --compte-serveur le compte du serveur qui peut créer les bases "
                                          "de données ; son mot de passe se lit sur l'entrée standard."));
        compte = platform::lireLigne(QStringLiteral("Compte du serveur qui peut créer les bases : "), false);
    }
    ConnectionSettings creation = Session::current();
    creation.Utilisateur = compte;
    creation.MotDePasse = platform::lireLigne(QStringLiteral("Mot de passe de ") + compte + QStringLiteral(" : "), true);
    const RapportPreparation rapport =
        PreparerAnnee(demande, creation, [](const QString& etape, int fait, int total) {
            erreur() << "[" << fait << "/" << total << "] " << etape << "\n";
            erreur().flush();
        });
    creation.MotDePasse.fill(QLatin1Char(' '));
    sortie() << "Année scolaire " << demande.nouvelle << " préparée depuis " << demande.source
             << " (en préparation ; elle n'est pas active).\n"
             << "Copié (table : lignes) :\n"
             << rapport.texte() << "\n";
}

void activer(const QString& login, const QString& code) {
    ConnecterOutil(QString());
    IdentifierOutil(login, {{kDroitActiverAnnee}, false});
    const QString ancienne = ActiverAnnee(code);
    sortie() << "L'année scolaire " << code << " est maintenant l'année active.";
    if (!ancienne.isEmpty())
        sortie() << " L'année " << ancienne << " " << DevenirAncienneAnnee(ancienne, code) << ".";
    sortie() << "\nLes postes la prennent à leur prochaine connexion.\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ChargerTraductionsQt();
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-annee"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Liste les années scolaires, prépare l'année suivante, rend une année active."));
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide."));
    const QCommandLineOption listerOption(QStringLiteral("lister"),
                                          QStringLiteral("Liste les années : active, en préparation ou archive."));
    // The year to prepare is the argument after it, the year after the
    // active one when left out.
    const QCommandLineOption preparerOption(
        QStringLiteral("preparer"),
        QStringLiteral("Prépare l'année ANNEE (par défaut l'année qui suit l'année active) : crée sa base et y copie ce "
                       "que l'établissement garde d'une année à l'autre."));
    const QCommandLineOption depuis(QStringLiteral("depuis"),
                                    QStringLiteral("Année copiée (par défaut l'année active)."), QStringLiteral("ANNEE"));
    const QCommandLineOption repartition(QStringLiteral("repartition"),
                                         QStringLiteral("Copie aussi la répartition des leçons par classe."));
    const QCommandLineOption compte(QStringLiteral("compte-serveur"),
                                    QStringLiteral("Compte du serveur qui peut créer les bases de données (son mot de "
                                                   "passe se lit sur l'entrée standard, après celui du login)."),
                                    QStringLiteral("COMPTE"));
    const QCommandLineOption activerOption(QStringLiteral("activer"), QStringLiteral("Rend l'année ANNEE active."),
                                           QStringLiteral("ANNEE"));
    const QCommandLineOption login = OptionLoginOutil();
    parser.addOptions({aide, listerOption, preparerOption, depuis, repartition, compte, activerOption, login});
    const bool lu = parser.parse(app.arguments());
    const int actions = int(parser.isSet(listerOption)) + int(parser.isSet(preparerOption)) +
                        int(parser.isSet(activerOption));
    QString faute;
    if (!lu)
        faute = parser.errorText();
    else if (parser.positionalArguments().size() > (parser.isSet(preparerOption) ? 1 : 0))
        faute = QStringLiteral("argument inattendu : ") + parser.positionalArguments().last();
    else if (actions != 1 && !parser.isSet(aide))
        faute = QStringLiteral("indiquez une seule action : --lister, --preparer ou --activer.");
    if (!faute.isEmpty()) {
        erreur() << "Erreur : " << faute << "\n" << kUsage;
        return 2;
    }
    if (parser.isSet(aide)) {
        sortie() << kUsage << "\n" << parser.applicationDescription() << "\n\n";
        for (const QCommandLineOption* o : {&listerOption, &preparerOption, &depuis, &repartition, &compte,
                                            &activerOption, &login})
            sortie() << "  --" << o->names().first() << "  " << o->description() << "\n";
        sortie() << "\nCode de sortie : 0 fait, 1 refusé ou échoué, 2 erreur d'usage.\n";
        return 0;
    }
    try {
        if (parser.isSet(listerOption)) {
            ConnecterInstallationOutil();
            lister();
        } else if (parser.isSet(preparerOption)) {
            preparer(parser.value(login), parser.positionalArguments().value(0).trimmed(), parser.value(depuis).trimmed(),
                     parser.isSet(repartition), parser.value(compte));
        } else {
            activer(parser.value(login), parser.value(activerOption).trimmed());
        }
    } catch (const AppError& e) {
        erreur() << "Erreur : " << e.message() << "\n";
        comptes::fermerSession();
        return 1;
    }
    comptes::fermerSession();
    return 0;
}
