// Takes the user manual's screenshots of the real windows on a school
// database (the demo school), offscreen: each window is built as its menu
// entry builds it, filled from the database, and grabbed. The printed
// documents are written as PDF files beside the pictures (tools/manuel.sh
// turns their first page into a picture). Reads only: nothing is changed.
//
//   horalinea-captures --connexion connection.ini --annee 2026/2027 --sortie DOSSIER

#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/Errors.h"
#include "data/IniFile.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "records/TEtatPresenceEffectivePriseDeServiceForm.h"
#include "records/TImprimeProgression.h"
#include "records/TPriseServicePresenceEffective.h"
#include "records/TSelectMatiereForm.h"
#include "admin/TAttributionDroitsForm.h"
#include "admin/TListeUtilisateurs.h"
#include "model/TCSalle.h"
#include "personnel/TConsultationEnseignantForm.h"
#include "records/TListeEnseignements.h"
#include "records/TSaisirCahierDeTexte.h"
#include "reference/TFormManageClasse.h"
#include "schedule/TFormPlacementAuto.h"
#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/Timp_emploi_cls.h"
#include "shell/TFormListeParametres.h"
#include "report/RenduDocument.h"
#include "schedule/TSelectCls.h"
#include "ui/DialogService.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"
#include "platform/TraductionsQt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>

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
void prendreOuverture(const char* nom, QSize taille, const std::function<void()>& ouvrir) {
    bool pris = false;
    setModalHandler([&](QDialog& fenetre) {
        if (!pris) {
            pris = true;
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

std::optional<SqlRow> premiere(const QString& sql) {
    const SqlRows lignes = TAPDataModule::instance().select(Connexion::Annee, sql);
    if (lignes.isEmpty())
        return std::nullopt;
    return lignes.first();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ChargerTraductionsQt();
    QCommandLineParser options;
    options.addOption({QStringLiteral("connexion"), QStringLiteral("fichier de connexion"), QStringLiteral("ini")});
    options.addOption({QStringLiteral("annee"), QStringLiteral("année scolaire"), QStringLiteral("code")});
    options.addOption({QStringLiteral("sortie"), QStringLiteral("dossier des captures"), QStringLiteral("dossier")});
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
        s.AnneeActive = true;
        s.Login = QStringLiteral("admin");
        s.Name = QStringLiteral("Administrateur");
        s.Droits = DroitsPremierAdministrateur();

        TAccueil accueil;
        accueil.AppliquerReglesMenus();
        {
            TPassword connexionFenetre(&accueil);
            connexionFenetre.InitData();  // the school years, as its start-up timer reads them
            prendre(connexionFenetre, "connexion");
        }
        prendre(accueil, "accueil", QSize(1000, 620));
        {
            TFormManageClasse classes;
            classes.Initialiser();
            prendre(classes, "classes", QSize(900, 600));
        }
        // The week grid of the busiest room.
        if (const auto salle = premiere(QStringLiteral(
                "SELECT S.id, S.nom, S.capacite FROM salle S INNER JOIN cours C ON C.id_salle = S.id AND C.valide = '1' "
                "GROUP BY S.id, S.nom, S.capacite ORDER BY COUNT(*) DESC, S.id LIMIT 1"))) {
            TFormProgCoursParSalle grille(TCSalle(salle->integer(QStringLiteral("id")), salle->text(QStringLiteral("nom")),
                                                  QString(), salle->integer(QStringLiteral("capacite"))));
            grille.setWindowTitle(s.TitreApplication + QStringLiteral(" -- Programmer les cours par salle"));
            if (grille.Charger())
                prendre(grille, "grille_salle", QSize(1300, 720));
        }
        prendreOuverture("placement", {}, [&] { TFormPlacementAuto::Ouvrir(&accueil); });
        if (const auto classe = premiere(QStringLiteral("SELECT code FROM classe ORDER BY code LIMIT 1")))
            prendreOuverture("emploi_classe", QSize(1000, 720),
                             [&] { Timp_emploi_cls::OuvrirClasse(classe->text(QStringLiteral("code"))); });
        // The lesson log of the teacher with the most courses.
        if (const auto prof = premiere(QStringLiteral(
                "SELECT CL.matricule_enseignant AS mat FROM classe_lecon CL INNER JOIN classe_lecon_cours CLC "
                "ON CLC.id_classe_lecon = CL.id GROUP BY CL.matricule_enseignant ORDER BY COUNT(*) DESC LIMIT 1")))
            prendreOuverture("saisie_cahier", {},
                             [&] { TSaisirCahierDeTexte::Ouvrir(&accueil, prof->text(QStringLiteral("mat"))); });
        prendreOuverture("revue_cahier", QSize(1200, 650), [&] { TListeEnseignements::Ouvrir(&accueil); });
        prendreOuverture("personnel", {}, [&] { TConsultationEnseignantForm::Ouvrir(&accueil); });
        prendreOuverture("utilisateurs", {}, [&] { TListeUtilisateurs::Ouvrir(&accueil); });
        prendreOuverture("droits", {}, [&] { TAttributionDroitsForm::Ouvrir(&accueil); });
        prendreOuverture("parametres", {},
                         [&] { TFormListeParametres::Ouvrir(&accueil, s.TitreApplication + " - Gestion des paramètres"); });
        {
            TSelectCls choix;
            choix.Initialiser(3);
            choix.setWindowTitle(s.TitreApplication + TSelectCls::SuffixeTitre(3));
            prendre(choix, "choix_classe");
        }
        // A lesson of a class with lesson log entries, for its progression.
        if (const auto l = premiere(QStringLiteral(
                "SELECT CL.code_classe, COUNT(DISTINCT E.id) AS n FROM enseignements E "
                "INNER JOIN enseignements_cours EC ON EC.id_enseignement = E.id "
                "INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = EC.id_cours "
                "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon AND CL.matricule_enseignant = "
                "E.matricule_enseignant GROUP BY CL.code_classe, CL.code_lecon ORDER BY n DESC LIMIT 1"))) {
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
