// Takes the user manual's screenshots of the real windows on a school
// database (the demo school), offscreen. Each picture is taken after the
// login of the account that uses the window: the administrator for the
// school's set-up, the teacher for his lesson log and progression, the
// secretary for the staff and the printed documents. The login goes through
// the login window as a user's does, so the main window shows that user's
// menus, the school's name and the status bar; windows are opened from
// their menu entry where it leads straight to them. The printed documents
// are written as PDF files beside the pictures (tools/manuel.sh turns their
// first page into a picture). Nothing is changed but what a login writes
// (the connection check and its log).
//
//   horalinea-captures --connexion connection.ini --comptes comptes.txt
//                      --annee 2026/2027 --sortie DOSSIER [--sauvegardes DOSSIER]
//
// The accounts file is the demo's: "login / mot de passe  (rôle : ...)".
// --sauvegardes names a folder of backups for the backup window to list
// (tools/manuel.sh makes one of the demo); without it the window shows its
// own default folder.

#include "admin/TFormSauvegarde.h"
#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/IniFile.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "records/TEtatPresenceEffectivePriseDeServiceForm.h"
#include "records/TImprimeProgression.h"
#include "records/TListeEnseignements.h"
#include "records/TPriseServicePresenceEffective.h"
#include "records/TSelectMatiereForm.h"
#include "model/Jours.h"
#include "model/TCSalle.h"
#include "records/TSaisirCahierDeTexte.h"
#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/ApercuEmploiDuTemps.h"
#include "report/RenduDocument.h"
#include "ui/DialogService.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"
#include "platform/TraductionsQt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

namespace {

// Nobody answers: a box is written out and refused.
class DialoguesMuets : public DialogService {
public:
    void information(const QString& t) override { dire("information", t); }
    void warning(const QString& t) override { dire("avertissement", t); }
    void error(const QString& t) override { dire("erreur", t); }
    bool confirmYesNo(const QString& t) override { return dire("question", t), false; }
    bool confirmOkCancel(const QString& t) override { return dire("question", t), false; }
    QString openFileName(const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openPictureName(const QString&) override { return {}; }

private:
    static void dire(const char* genre, const QString& texte) {
        std::fprintf(stderr, "%s: %s\n", genre, qPrintable(texte));
    }
};

QString g_sortie;
int g_echecs = 0;

void prendre(QWidget& fenetre, const char* nom, QSize taille = {}) {
    if (taille.isValid())
        fenetre.resize(taille);
    fenetre.show();
    QApplication::processEvents();
    const QString chemin = g_sortie + QLatin1Char('/') + QString::fromLatin1(nom) + QStringLiteral(".png");
    if (!fenetre.grab().save(chemin)) {
        std::fprintf(stderr, "écriture impossible: %s\n", qPrintable(chemin));
        ++g_echecs;
    }
    fenetre.hide();
}

// Runs `ouvrir`, which opens a window the usual way (through the modal
// runner), and grabs that window as it opens.
// `preparer`, when given, sets the window as a user would before the picture.
void prendreOuverture(const char* nom, QSize taille, const std::function<void()>& ouvrir,
                      const std::function<void(QDialog&)>& preparer = {}) {
    bool pris = false;
    setModalHandler([&](QDialog& fenetre) {
        if (!pris) {
            pris = true;
            if (preparer)
                preparer(fenetre);
            prendre(fenetre, nom, taille);
        }
        return int(QDialog::Rejected);
    });
    ouvrir();
    setModalHandler([](QDialog&) { return int(QDialog::Rejected); });
    if (!pris) {
        std::fprintf(stderr, "fenêtre non ouverte: %s\n", nom);
        ++g_echecs;
    }
}

std::optional<SqlRow> premiere(const QString& sql, const SqlParams& valeurs = {}) {
    const SqlRows lignes = TAPDataModule::instance().select(Connexion::Annee, sql, valeurs);
    if (lignes.isEmpty())
        return std::nullopt;
    return lignes.first();
}

struct Compte {
    QString login;
    QString motDePasse;
};

// The demo's accounts by role: "administrateur", "enseignant", "secrétariat".
QHash<QString, Compte> lireComptes(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError(QStringLiteral("Fichier des comptes illisible : ") + chemin);
    static const QRegularExpression ligne(QStringLiteral("^(\\S+) / (\\S+)\\s+\\(([^ :]+)"));
    QHash<QString, Compte> comptes;
    for (const QString& texte : QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = ligne.match(texte.trimmed());
        if (m.hasMatch())
            comptes.insert(m.captured(3), {m.captured(1), m.captured(2)});
    }
    for (const char* role : {"administrateur", "enseignant", "secrétariat"})
        if (!comptes.contains(QString::fromUtf8(role)))
            throw AppError(QStringLiteral("Pas de compte « %1 » dans %2").arg(QString::fromUtf8(role), chemin));
    return comptes;
}

// Logs in through the login window, as a user does: the main window then
// shows that user's menus, the school and the status bar.
void connecter(TPassword& fenetre, TAccueil& accueil, const Compte& compte) {
    accueil.hide();
    fenetre.show();
    fenetre.EditLogin->setText(compte.login);
    fenetre.EditPassword->setText(compte.motDePasse);
    fenetre.BitBtnValiderClick();
    if (!accueil.isVisible())
        throw AppError(QStringLiteral("La connexion de %1 a échoué.").arg(compte.login));
    accueil.Timer3Timer();  // the panels' widths, as 200 ms after start-up
    QApplication::processEvents();
}

// The latest day, up to today, on which `matricule` has a course not yet in
// the lesson log: what the teacher fills first.
QDate jourAFaire(const QString& matricule, const QDate& aujourdhui) {
    for (QDate jour = aujourdhui; jour > aujourdhui.addDays(-14); jour = jour.addDays(-1))
        if (premiere(QStringLiteral(
                         "SELECT C.id FROM cours C INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id "
                         "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon WHERE C.valide = '1' "
                         "AND CL.matricule_enseignant = :mat AND C.jour = :jour AND C.id NOT IN (SELECT EC.id_cours "
                         "FROM enseignements_cours EC INNER JOIN enseignements E ON E.id = EC.id_enseignement "
                         "AND E.date = :date) LIMIT 1"),
                     {{QStringLiteral("mat"), matricule},
                      {QStringLiteral("jour"), NomJour(jour.dayOfWeek())},
                      {QStringLiteral("date"), jour.toString(QStringLiteral("yyyy/MM/dd"))}}))
            return jour;
    return aujourdhui;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ChargerTraductionsQt();
    QCommandLineParser options;
    options.addOption({QStringLiteral("connexion"), QStringLiteral("fichier de connexion"), QStringLiteral("ini")});
    options.addOption({QStringLiteral("comptes"), QStringLiteral("comptes de démonstration"), QStringLiteral("fichier")});
    options.addOption({QStringLiteral("annee"), QStringLiteral("année scolaire"), QStringLiteral("code")});
    options.addOption({QStringLiteral("sortie"), QStringLiteral("dossier des captures"), QStringLiteral("dossier")});
    options.addOption({QStringLiteral("sauvegardes"), QStringLiteral("dossier des sauvegardes montré"),
                       QStringLiteral("dossier")});
    options.process(app);
    g_sortie = options.value(QStringLiteral("sortie"));
    QDir().mkpath(g_sortie);
    setDialogService(std::make_unique<DialoguesMuets>());
    // A window that a handler would open modally is not waited on.
    setModalHandler([](QDialog&) { return int(QDialog::Rejected); });

    try {
        const IniFile ini = IniFile::read(options.value(QStringLiteral("connexion")));
        ConnectionSettings connexion{QStringLiteral("velmis"), ini.value(QString(), QStringLiteral("host")),
                                     ini.value(QString(), QStringLiteral("port")),
                                     ini.value(QString(), QStringLiteral("user")),
                                     ini.value(QString(), QStringLiteral("password"))};
        const QString annee = options.value(QStringLiteral("annee"));
        TAPDataModule& dm = TAPDataModule::instance();
        dm.setParameters(Connexion::Installation, connexion, QStringLiteral("velmis"));
        dm.setParameters(Connexion::Annee, connexion, NomBaseDeDonneesAnnee(annee));
        Session& s = Session::current();
        static_cast<ConnectionSettings&>(s) = connexion;
        s.Annee = annee;
        s.BaseDeDonnees = NomBaseDeDonneesAnnee(annee);
        s.AnneeActive = !dm.select(Connexion::Installation,
                                   QStringLiteral("SELECT code FROM annee_scolaire WHERE code = :code AND active = '1'"),
                                   {{QStringLiteral("code"), annee}})
                             .isEmpty();
        const QHash<QString, Compte> comptes = lireComptes(options.value(QStringLiteral("comptes")));

        TAccueil accueil;
        // The size it takes on a 1366 x 768 screen (the offscreen one is smaller).
        accueil.setFixedSize(1000, 728);
        TPassword connexionFenetre(&accueil);
        connexionFenetre.InitData();  // the school years, as its start-up timer reads them
        connexionFenetre.EditLogin->setText(comptes[QStringLiteral("administrateur")].login);
        connexionFenetre.EditPassword->setText(QStringLiteral("mot-de-passe"));
        prendre(connexionFenetre, "connexion");

        // --- The administrator: the school's set-up ---------------------
        connecter(connexionFenetre, accueil, comptes[QStringLiteral("administrateur")]);
        // The school's name scrolls across the top: taken while it reads
        // from its start.
        const auto banniereLisible = [&] { accueil.Label1->move(20, accueil.Label1->y()); };
        // Chooses the main window's menu entry `nom`.
        const auto entree = [&accueil](const QString& nom) {
            return [&accueil, nom] { accueil.entree(nom)->trigger(); };
        };
        banniereLisible();
        prendre(accueil, "accueil");
        prendreOuverture("classes", QSize(900, 600), entree(QStringLiteral("MenuFichierClasse")));
        // The week grid of the busiest room, as its chooser opens it.
        if (const auto salle = premiere(QStringLiteral(
                "SELECT S.id, S.nom, S.capacite FROM salle S INNER JOIN cours C ON C.id_salle = S.id AND C.valide = '1' "
                "GROUP BY S.id, S.nom, S.capacite ORDER BY COUNT(*) DESC, S.id LIMIT 1"))) {
            TFormProgCoursParSalle grille(TCSalle(salle->integer(QStringLiteral("id")), salle->text(QStringLiteral("nom")),
                                                  QString(), salle->integer(QStringLiteral("capacite"))));
            grille.setWindowTitle(s.TitreApplication + QStringLiteral(" -- Programmer les cours par salle"));
            if (grille.Charger())
                prendre(grille, "grille_salle", QSize(1300, 720));
        }
        prendreOuverture("placement", {}, entree(QStringLiteral("MenuEDTCompleterAutomatiquement")));
        // The review over the last month that has entries.
        prendreOuverture(
            "revue_cahier", QSize(1200, 650), entree(QStringLiteral("MenuEDTCahierDeTexteCOnsulter")),
            [&](QDialog& fenetre) {
                auto* revue = qobject_cast<TListeEnseignements*>(&fenetre);
                const auto derniere = premiere(QStringLiteral("SELECT MAX(date) AS fin FROM enseignements"));
                if (!revue || !derniere || derniere->text(QStringLiteral("fin")).isEmpty())
                    return;
                const QDate fin = derniere->date(QStringLiteral("fin"));
                revue->DateTimePickerDebut->setDate(QDate(fin.year(), fin.month(), 1));
                revue->DateTimePickerFin->setDate(fin);
            });
        prendreOuverture("utilisateurs", {}, entree(QStringLiteral("MenuAdministrationUtilisateursConsulter")));
        prendreOuverture("droits", {}, entree(QStringLiteral("MenuAdministrationUtilisateursDroits")));
        prendreOuverture("parametres", {}, entree(QStringLiteral("MenuParamtresModifier")));
        // One window for both entries: preparing next year and activating a year.
        prendreOuverture("annee_suivante", {}, entree(QStringLiteral("MenuAdministrationPreparerAnnee")));
        const QString sauvegardes = options.value(QStringLiteral("sauvegardes"));
        prendreOuverture("sauvegarde", {}, entree(QStringLiteral("MenuAdministrationSauvegarde")), [&](QDialog& fenetre) {
            auto* sauvegarde = qobject_cast<TFormSauvegarde*>(&fenetre);
            if (!sauvegarde || sauvegardes.isEmpty())
                return;
            sauvegarde->EditDossier->setText(sauvegardes);
            sauvegarde->ListerSauvegardes();
        });

        // --- The teacher: his lesson log and the progression of his lessons
        const Compte& enseignant = comptes[QStringLiteral("enseignant")];
        connecter(connexionFenetre, accueil, enseignant);
        banniereLisible();
        prendre(accueil, "accueil_enseignant");
        prendreOuverture(
            "saisie_cahier", {}, entree(QStringLiteral("MenuEDTCahierDeTexteRemplir")),
            [&](QDialog& fenetre) {
                if (auto* saisie = qobject_cast<TSaisirCahierDeTexte*>(&fenetre))
                    saisie->DateTimePickerDate->setDate(jourAFaire(s.Login, QDate::currentDate()));
            });
        // His lesson with the most lesson log entries, for its progression.
        if (const auto l = premiere(QStringLiteral(
                "SELECT CL.code_classe, COUNT(DISTINCT E.id) AS n FROM enseignements E "
                "INNER JOIN enseignements_cours EC ON EC.id_enseignement = E.id "
                "INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = EC.id_cours "
                "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon AND CL.matricule_enseignant = "
                "E.matricule_enseignant WHERE E.matricule_enseignant = :mat "
                "GROUP BY CL.code_classe, CL.code_lecon ORDER BY n DESC LIMIT 1"),
                                    {{QStringLiteral("mat"), s.Login}})) {
            const QString classe = l->text(QStringLiteral("code_classe"));
            TSelectMatiereForm lecons;
            lecons.Initialiser(2, classe);
            lecons.setWindowTitle(s.TitreApplication + TSelectMatiereForm::SuffixeTitre(2));
            prendre(lecons, "choix_lecon");
            for (const SqlRow& ligne : lecons.DBGrid1->lignes()) {
                TImprimeProgression document;
                document.Preparer(annee, ligne.text(QStringLiteral("matricule_enseignant")),
                                  ligne.text(QStringLiteral("nom_enseignant")), classe,
                                  ligne.text(QStringLiteral("code_lecon")), ligne.text(QStringLiteral("intitule_lecon")));
                if (document.Lignes().isEmpty())
                    continue;
                ExporterPdf(document.QuickRep1(), g_sortie + QStringLiteral("/progression.pdf"));
                break;
            }
        }

        // --- The secretary: the staff, the schedules and the certificates --
        connecter(connexionFenetre, accueil, comptes[QStringLiteral("secrétariat")]);
        prendreOuverture("personnel", {}, entree(QStringLiteral("MenuFichierEnseignantConsulter")));
        prendreOuverture("choix_classe", {}, entree(QStringLiteral("MenuEDTImprimerParClasse")));
        if (const auto classe = premiere(QStringLiteral("SELECT code FROM classe ORDER BY code LIMIT 1")))
            prendreOuverture("emploi_classe", QSize(1000, 720),
                             [&] { OuvrirEmploiDuTempsClasse(classe->text(QStringLiteral("code"))); });
        // A staff member whose record is complete, for the certificates.
        if (const auto p = premiere(QStringLiteral(
                "SELECT E.mat, F.nom AS fonction FROM personnel E INNER JOIN fonction F ON F.id = E.id_fonction "
                "INNER JOIN grade G ON G.id = E.id_grade WHERE E.civilite <> '' AND E.matricule_professionnel <> '' "
                "ORDER BY E.mat LIMIT 1"))) {
            TPriseServicePresenceEffective presence;
            presence.Initialiser(p->text(QStringLiteral("mat")), p->text(QStringLiteral("fonction")));
            presence.setWindowTitle(s.TitreApplication + QStringLiteral(" - Présence effective -- Prise et Reprise de service"));
            presence.EditNumeroAffectation->setText(QStringLiteral("245/MINESEC/DRH"));
            prendre(presence, "presence");
            // Each kind of document, numbered as the window proposes.
            const struct {
                const char* fichier;
                bool presence;
                bool prise;
            } genres[] = {{"attestation", true, true}, {"certificat_prise", false, true}, {"certificat_reprise", false, false}};
            for (const auto& genre : genres) {
                TEtatPresenceEffectivePriseDeServiceForm etat;
                etat.PresenceEffective = genre.presence;
                etat.Annee = annee;
                etat.DateDuJour = QDate::currentDate();
                etat.DatePriseRepriseDeService = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
                if (etat.PrintPresenceEffectivePriseDeService(p->text(QStringLiteral("mat")), QStringLiteral("Arrêté"),
                                                              genre.prise, p->text(QStringLiteral("fonction")),
                                                              presence.EditNumeroDocument->text(),
                                                              QStringLiteral("245/MINESEC/DRH")))
                    ExporterPdf(etat.QuickRep1(),
                                g_sortie + QLatin1Char('/') + QString::fromLatin1(genre.fichier) + QStringLiteral(".pdf"));
            }
        }
    } catch (const AppError& e) {
        std::fprintf(stderr, "captures: %s\n", qPrintable(e.message()));
        return 1;
    }
    return g_echecs == 0 ? 0 : 1;
}
