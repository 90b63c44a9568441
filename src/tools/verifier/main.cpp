// Checks that a school year's records hold together: lists every row that
// points at nothing or that the windows cannot show, kind by kind, with
// counts. With --reparer it withdraws the current courses at fault and
// suspends the accounts of staff who left, in one transaction with a
// journal row, and says what is left for a human. Nothing is deleted.
//
//   horalinea-verifier [--annee 2026/2027]
//   horalinea-verifier --login LOGIN [--annee 2026/2027] --reparer
//
// The check alone only reads and asks for no login, like any client of the
// settings file. The repair writes: it logs in as the login window does
// (password on standard input) and needs, in the active year, the rights of
// the windows that withdraw courses and suspend accounts; its journal row
// names the login.
//
// Exit code: 0 nothing at fault (after the repair, with --reparer), 1 rows
// at fault remain, 2 bad usage, no connection or a refused login.

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/Utilitaires.h"
#include "model/VerificationIntegrite.h"
#include "data/Session.h"
#include "tools/commun/ConnexionOutil.h"
#include "tools/commun/FluxOutil.h"
#include "tools/commun/IdentificationOutil.h"
#include "platform/TraductionsQt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// The operating-system user who ran the repair goes into the journal row's
// text, beside the login.
// Rows shown per kind; the count is always whole.
constexpr int kLignesMontrees = 20;
const QString kUsage =
    QStringLiteral("Usage : horalinea-verifier [--annee ANNEE]\n        horalinea-verifier --login LOGIN [--annee ANNEE] --reparer\n");

void afficher(const QList<ConstatIntegrite>& constats) {
    qlonglong total = 0;
    for (const ConstatIntegrite& c : constats) {
        total += c.nombre;
        SortieOutil() << c.controle.libelle << " : " << c.nombre << "\n";
        for (const QString& ligne : c.lignes)
            SortieOutil() << "    " << ligne << "\n";
        if (c.nombre > c.lignes.size())
            SortieOutil() << "    … et " << (c.nombre - c.lignes.size()) << " de plus\n";
    }
    if (constats.isEmpty())
        SortieOutil() << "Aucun problème trouvé (" << ControlesIntegrite().size() << " contrôles).\n";
    else
        SortieOutil() << total << (total > 1 ? " lignes à corriger" : " ligne à corriger") << " (" << constats.size()
                 << (constats.size() > 1 ? " sortes" : " sorte") << ").\n";
}

// What the repair cannot do, with what a human must do about it.
void afficherReste(const QList<ConstatIntegrite>& restes) {
    if (restes.isEmpty()) {
        SortieOutil() << "Plus aucun problème.\n";
        return;
    }
    SortieOutil() << "\nReste à corriger à la main :\n";
    for (const ConstatIntegrite& c : restes) {
        SortieOutil() << "  " << c.controle.libelle << " : " << c.nombre;
        if (!c.controle.aLaMain.isEmpty())
            SortieOutil() << " — " << c.controle.aLaMain;
        SortieOutil() << "\n";
    }
}

bool peutReparer(const QList<ConstatIntegrite>& constats) {
    for (const ConstatIntegrite& c : constats)
        if (c.controle.reparation != ReparationIntegrite::Aucune)
            return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ChargerTraductionsQt();
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-verifier"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Vérifie que les données d'une année scolaire se tiennent : liste les lignes orphelines ou incohérentes, "
        "et avec --reparer retire ce qui peut l'être (sans rien supprimer)."));
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide."));
    const QCommandLineOption annee(QStringLiteral("annee"),
                                   QStringLiteral("Année scolaire (par défaut l'année active), par exemple 2026/2027."),
                                   QStringLiteral("ANNEE"));
    const QCommandLineOption reparer(
        QStringLiteral("reparer"),
        QStringLiteral("Retire de l'emploi du temps les cours en faute et suspend les comptes d'enseignants "
                       "absents du personnel, en une transaction notée au journal."));
    const QCommandLineOption login = OptionLoginOutil();
    parser.addOptions({aide, login, annee, reparer});
    // Parsed by hand: bad usage ends with code 2 and a French message.
    const bool lu = parser.parse(app.arguments());
    QString faute;
    if (!lu && !parser.unknownOptionNames().isEmpty())
        faute = QStringLiteral("option inconnue : ") + parser.unknownOptionNames().first();
    else if (lu && !parser.positionalArguments().isEmpty())
        faute = QStringLiteral("argument inattendu : ") + parser.positionalArguments().first();
    else if (!lu || (parser.isSet(annee) && parser.value(annee).trimmed().isEmpty()))
        faute = QStringLiteral("--annee attend une année scolaire, par exemple 2026/2027.");
    if (!faute.isEmpty()) {
        ErreursOutil() << "Erreur : " << faute << "\n" << kUsage;
        return 2;
    }
    if (parser.isSet(aide)) {
        SortieOutil() << kUsage << "\n"
                 << parser.applicationDescription() << "\n\n"
                 << "  --annee ANNEE  " << annee.description() << "\n"
                 << "  --reparer      " << reparer.description() << "\n"
                 << "  --login LOGIN  " << login.description() << "\n"
                 << "\nCode de sortie : 0 aucun problème, 1 des problèmes restent, 2 erreur d'usage, de connexion "
                    "ou de login.\n";
        return 0;
    }
    TAPDataModule& dm = TAPDataModule::instance();
    int retour = 0;
    QString code;
    try {
        code = ConnecterOutil(parser.isSet(annee) ? parser.value(annee) : QString());
        dm.connectAndDisconnect(Connexion::Annee);
        if (parser.isSet(reparer))
            IdentifierOutil(parser.value(login), {{kDroitProgrammerCours, kDroitSuspendreComptes}, true});
    } catch (const AppError& e) {
        ErreursOutil() << "Erreur : " << e.message() << "\n";
        retour = 2;
    }
    if (retour == 0) {
        try {
            SortieOutil() << "Vérification de l'année " << code << "\n";
            QList<ConstatIntegrite> constats = VerifierIntegrite(kLignesMontrees);
            afficher(constats);
            if (parser.isSet(reparer) && !constats.isEmpty()) {
                SortieOutil() << "\nRéparation :\n";
                const QString systeme = GetNomUtilisateurSysteme();
                const QList<ReparationFaite> faites =
                    peutReparer(constats)
                        ? ReparerIntegrite(
                              Session::current().Login,
                              systeme.isEmpty() ? QString() : QStringLiteral("(utilisateur système %1)").arg(systeme))
                        : QList<ReparationFaite>{};
                for (const ReparationFaite& f : faites)
                    SortieOutil() << "  " << f.controle.libelle << " : " << EffetReparation(f) << "\n";
                if (faites.isEmpty())
                    SortieOutil() << "  Rien n'a pu être retiré.\n";
                else
                    SortieOutil() << "  Noté au journal par " << Session::current().Login << ".\n";
                constats = VerifierIntegrite(0);
                afficherReste(constats);
            }
            retour = constats.isEmpty() ? 0 : 1;
        } catch (const AppError& e) {
            ErreursOutil() << "Erreur : " << e.message() << "\n";
            retour = 2;
        }
    }
    SortieOutil().flush();
    dm.close(Connexion::Annee);
    dm.close(Connexion::Installation);
    return retour;
}
