// The most used windows driven from the keyboard alone: Tab visits the
// fields in the order they are laid out, Enter does what the window's main
// action is (or what the grid gives it), the grids' own keys work, and
// Escape closes. Real key events on the real widgets, on the small school
// with its lesson log.

#include "admin/TListeUtilisateurs.h"
#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/TCSalle.h"
#include "records/TListeEnseignements.h"
#include "records/TSaisirCahierDeTexte.h"
#include "reference/TFormSalle.h"
#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/TParametresParClasseForm.h"
#include "support/Banc.h"
#include "support/CahierDeTexte.h"
#include "support/Clavier.h"
#include "support/FailFast.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleEdition.h"
#include "ui/ListeRecherche.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using Box = ScriptedDialogs::Box;
using clavier::Appuyer;
using clavier::Focus;
using clavier::ParcoursTabulation;

namespace {
const QString kAnnee = QStringLiteral("2036/2037");
const QString kQuitter = QStringLiteral("Êtes-vous sûr de vouloir fermer Horalinea?");
const QString kEnregistrer = QStringLiteral("Voulez-vous vraiment enregistrer?");
}  // namespace

class TestClavier : public Banc {
    Q_OBJECT

    QStringList m_ouvertes;  // windows opened through the modal runner

    // Escape on the focused widget closes the window as "Annuler" would.
    static bool fermeParEchap(QDialog& fenetre) {
        Appuyer(Qt::Key_Escape);
        return !fenetre.isVisible() && fenetre.result() == QDialog::Rejected;
    }

public:
    TestClavier() : Banc(kAnnee) {}

private slots:
    void initTestCase() {
        ouvrirAnnee(kAnnee, {.acces = Ouverture::Aucun});
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('%1', '1')").arg(kAnnee));
        testdb::exec(QStringLiteral("INSERT INTO %1(nom_fr) VALUES ('Lycée du Clavier')")
                         .arg(TableAnnee(kAnnee, "configuration")));
        testdb::exec(QStringLiteral("INSERT INTO %1(login, pass, etat, nom, is_enseignant) VALUES "
                                    "('admin', SHA1('secret'), '1', 'Administrateur', '0'), "
                                    "('caisse', SHA1('caisse'), '1', 'Caissier', '0')")
                         .arg(TableAnnee(kAnnee, "utilisateur")));
    }

    void init() {
        installerServices();
        Session& s = testdb::openSession(kAnnee);
        cahier::semer(kAnnee);
        cahier::fixerAujourdhui(cahier::kLundi);
        s.Login = QStringLiteral("admin");
        s.Droits = {"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE", "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE",
                    "HORA_LINEA_VALIDER_CAHIER_DE_TEXTE", "HORA_LINEA_MODIFIER_CAHIER_DE_TEXTE",
                    "HORA_LINEA_SUPPRIMER_CAHIER_DE_TEXTE", "HORA_LINEA_PARAMETRER_LECON_COURS",
                    "USR_CREATION", "USR_MODIFICATION", "USR_SUSPENSION_ACTIVATION", "GESTION_SALLE_DE_CLASSE"};
        m_ouvertes.clear();
        setModalHandler([this](QDialog& fenetre) {
            m_ouvertes.append(QString::fromLatin1(fenetre.metaObject()->className()));
            return int(QDialog::Rejected);
        });
    }
    void cleanup() { ranger({.horloge = true, .boitesVues = true}); }

    void loginWindow() {
        TAccueil accueil;
        {
            TPassword f(&accueil);
            f.InitData();
            QVERIFY(clavier::Activer(&f));
            QCOMPARE(ParcoursTabulation(f.ComboBoxAnnees),
                     (QStringList{"ComboBoxAnnees", "EditLogin", "EditPassword", "BitBtnValider", "BitBtnAnnuler",
                                  "BitBtnQuitter"}));
            // Escape is "Quitter": it asks, and No keeps the login open.
            boxes().answers.enqueue(false);
            QVERIFY(!fermeParEchap(f));
            QVERIFY(f.isVisible());
            QCOMPARE(boxes().take(), (QList<Box>{{"yesno", kQuitter}}));
            QCOMPARE(m_services->terminations, 0);
            boxes().answers.enqueue(true);
            Appuyer(Qt::Key_Escape);
            QCOMPARE(boxes().take(), (QList<Box>{{"yesno", kQuitter}}));
            QCOMPARE(m_services->terminations, 1);
        }
        // The login typed, Tab, the password and Enter.
        TPassword f(&accueil);
        f.InitData();
        QVERIFY(clavier::Activer(&f));
        f.EditLogin->setFocus();
        QTest::keyClicks(f.EditLogin, QStringLiteral("admin"));
        Appuyer(Qt::Key_Tab);
        QCOMPARE(Focus(), QStringLiteral("EditPassword"));
        QTest::keyClicks(f.EditPassword, QStringLiteral("faux"));
        Appuyer(Qt::Key_Return);
        QCOMPARE(boxes().take(), (QList<Box>{{"error", "Nom d'utilisateur ou mot de passe incorrect..."}}));
        QCOMPARE(Focus(), QStringLiteral("EditPassword"));
        QTest::keyClicks(f.EditPassword, QStringLiteral("secret"));
        Appuyer(Qt::Key_Enter);
        QVERIFY(!f.isVisible());
        QVERIFY(accueil.isVisible());
        QCOMPARE(Session::current().Login, QStringLiteral("admin"));
        accueil.hide();
    }

    void roomGrid() {
        TFormProgCoursParSalle f(TCSalle(1, QStringLiteral("Salle A1"), QString(), 40));
        f.resize(900, 600);
        QVERIFY(f.Charger());
        QVERIFY(clavier::Activer(&f));
        QCOMPARE(Focus(), QStringLiteral("StringGridEDT"));
        // "Annuler" and "Rétablir" have nothing to do yet: Tab passes them.
        QCOMPARE(ParcoursTabulation(f.StringGridEDT),
                 (QStringList{"StringGridEDT", "ButtonEnregistrer", "ButtonEDTSalle", "ButtonFermer"}));

        // Monday 07:30: course 11 of 6A. Delete empties it, Ctrl+Z puts it
        // back, and then both "Annuler" and "Rétablir" are on the Tab path.
        f.StringGridEDT->setFocus();
        f.StringGridEDT->Selectionner(1, 1, 1, 1);
        QVERIFY(!f.StringGridEDT->Texte(1, 1).isEmpty());
        Appuyer(Qt::Key_Delete);
        QVERIFY(f.StringGridEDT->Texte(1, 1).isEmpty());
        Appuyer(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!f.StringGridEDT->Texte(1, 1).isEmpty());
        QCOMPARE(ParcoursTabulation(f.StringGridEDT),
                 (QStringList{"StringGridEDT", "ButtonEnregistrer", "ButtonRetablir", "ButtonEDTSalle",
                              "ButtonFermer"}));
        Appuyer(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(f.StringGridEDT->Texte(1, 1).isEmpty());

        // Space asks for a lesson; the arrows move without leaving the grid.
        Appuyer(Qt::Key_Down);
        QCOMPARE(f.StringGridEDT->LigneCourante(), 2);
        Appuyer(Qt::Key_Space);
        QCOMPARE(m_ouvertes, QStringList{"TFormSelectEnseignantLeconClasse"});

        // Enter is "Enregistrer", which asks first.
        boxes().answers.enqueue(false);
        Appuyer(Qt::Key_Return);
        QCOMPARE(boxes().take(), (QList<Box>{{"yesno", kEnregistrer}}));
        QVERIFY(f.isVisible());

        // On a break row other keys beep, but Escape still closes; with the
        // emptied cell not saved, it asks first.
        Appuyer(Qt::Key_Down);
        QVERIFY(f.StringGridEDT->EstPause(f.StringGridEDT->LigneCourante()));
        Appuyer(Qt::Key_Space);
        QCOMPARE(m_ouvertes.size(), 1);
        boxes().answers.enqueue(false);
        QVERIFY(!fermeParEchap(f));
        QCOMPARE(boxes().take().size(), 1);
        boxes().answers.enqueue(true);
        QVERIFY(fermeParEchap(f));
        QCOMPARE(boxes().take().size(), 1);
    }

    void lessonLogEntry() {
        TSaisirCahierDeTexte f;
        QVERIFY(f.initElements(QStringLiteral("T1")));
        QVERIFY(clavier::Activer(&f));
        QCOMPARE(ParcoursTabulation(f.DateTimePickerDate),
                 (QStringList{"DateTimePickerDate", "ComboBoxSalle", "ComboBoxLecon", "CheckListBoxCours",
                              "MemoResume", "BitBtnEnregistrer", "BitBtnFermer"}));

        // Space ticks the course; Enter in the summary starts a line and
        // Tab leaves it.
        f.CheckListBoxCours->setFocus();
        f.CheckListBoxCours->setCurrentRow(0);
        QCOMPARE(f.CheckListBoxCours->item(0)->checkState(), Qt::Unchecked);
        Appuyer(Qt::Key_Space);
        QCOMPARE(f.CheckListBoxCours->item(0)->checkState(), Qt::Checked);
        Appuyer(Qt::Key_Tab);
        QCOMPARE(Focus(), QStringLiteral("MemoResume"));
        QTest::keyClicks(f.MemoResume, QStringLiteral("Fonctions"));
        Appuyer(Qt::Key_Return);
        QTest::keyClicks(f.MemoResume, QStringLiteral("affines"));
        QCOMPARE(f.MemoResume->toPlainText(), QStringLiteral("Fonctions\naffines"));
        Appuyer(Qt::Key_Tab);
        QCOMPARE(Focus(), QStringLiteral("BitBtnEnregistrer"));
        QVERIFY(boxes().boxes.isEmpty());
        QVERIFY(fermeParEchap(f));
    }

    void lessonLogReview() {
        cahier::ecrireJournal(kAnnee);
        TListeEnseignements f;
        f.Initialiser();
        QVERIFY(clavier::Activer(&f));
        QCOMPARE(ParcoursTabulation(f.DateTimePickerDebut),
                 (QStringList{"DateTimePickerDebut", "DateTimePickerFin", "ComboBoxSalle", "ComboBoxSection",
                              "ComboBoxNiveau", "ComboBoxClasse", "RadioGroupCritereRecherche/Nom(s)", "EditRecherche",
                              "RadioGroupEtatEnseignement/Tout", "DBGrid1", "DBMemo1", "BitBtnRemplir",
                              "BitBtnValider", "BitBtnToutValider", "BitBtnModifier", "BitBtnSupprimer",
                              "BitBtnFermer"}));
        // The arrows move in the grid, and the summary follows.
        f.DBGrid1->setFocus();
        QVERIFY(f.DBGrid1->nombreLignes() >= 2);
        Appuyer(Qt::Key_Down);
        QCOMPARE(f.DBGrid1->currentIndex().row(), 1);
        QCOMPARE(f.DBMemo1->toPlainText(), f.DBGrid1->LigneCourante()->text("resume"));
        QVERIFY(fermeParEchap(f));
    }

    void lessonAllocation() {
        // Allocations without courses, which can be modified.
        testdb::clearYearTables(kAnnee, {"enseignements_cours", "enseignements", "classe_lecon_cours", "cours"});
        TParametresParClasseForm f;
        f.Initialiser();
        QVERIFY(clavier::Activer(&f));
        QCOMPARE(ParcoursTabulation(f.ComboBoxNiveau),
                 (QStringList{"ComboBoxNiveau", "ComboBoxClasse", "DBGrid1", "BitBtnAjouter", "BitBtnModifier",
                              "BitBtnRetirer", "BitBtnFermer"}));
        // Enter on an allocation modifies it.
        f.DBGrid1->setFocus();
        QVERIFY(f.DBGrid1->nombreLignes() > 0);
        Appuyer(Qt::Key_Return);
        QCOMPARE(m_ouvertes, QStringList{"TFormSelectLeconEnseignant"});
        QVERIFY(fermeParEchap(f));
    }

    void usersList() {
        TListeUtilisateurs f;
        f.RefreshDBGrid();
        QVERIFY(clavier::Activer(&f));
        // The filter added by the window comes before the grid, as it is laid
        // out; "Désactiver" is off on the session's own account.
        QCOMPARE(ParcoursTabulation(f.Liste->Texte),
                 (QStringList{"EditRecherche", "CheckBoxActifs", "DBGrid1", "BitBtnNouveau", "BitBtnModifier",
                              "BitBtnFermer", "RadioGroupRecherche/Login"}));
        // Typing a login and Enter opens the account found; so does Enter on
        // a row.
        f.Liste->Texte->setFocus();
        QTest::keyClicks(f.Liste->Texte, QStringLiteral("cai"));
        QCOMPARE(f.Liste->Grille->nombreLignes(), 1);
        Appuyer(Qt::Key_Return);
        QCOMPARE(m_ouvertes, QStringList{"TEnregUser"});
        Appuyer(Qt::Key_Tab);
        Appuyer(Qt::Key_Tab);
        QCOMPARE(Focus(), QStringLiteral("DBGrid1"));
        Appuyer(Qt::Key_Enter);
        QCOMPARE(m_ouvertes, (QStringList{"TEnregUser", "TEnregUser"}));
        QVERIFY(fermeParEchap(f));
    }

    // The list windows with an edit panel share their keys: Insert opens the
    // panel on its first field, Escape closes the panel and gives the keys
    // back to the list, a second Escape closes the window.
    void referenceWindowPanel() {
        TFormSalle f;
        f.Preparer();
        f.Rafraichirtab();
        QVERIFY(clavier::Activer(&f));
        QCOMPARE(ParcoursTabulation(f.EditRecherche),
                 (QStringList{"EditRecherche", "DBGrid1", "BitBtnNouveau", "BitBtnModifier", "BitBtnSUpprimer",
                              "BitBtnFermerHaut"}));
        f.Liste->Grille->setFocus();
        Appuyer(Qt::Key_Insert);
        QVERIFY(f.Panneau->isVisible());
        QCOMPARE(ParcoursTabulation(f.EditNom), (QStringList{"EditNom", "JvValidateEditCapacite", "BitBtnValider",
                                                             "BitBtnAnnuler", "BitBtnFermerBas"}));
        Appuyer(Qt::Key_Escape);
        QVERIFY(!f.Panneau->isVisible());
        QVERIFY(f.isVisible());
        QCOMPARE(Focus(), QStringLiteral("DBGrid1"));
        Appuyer(Qt::Key_F2);
        QVERIFY(f.Panneau->isVisible());
        Appuyer(Qt::Key_Escape);
        QVERIFY(fermeParEchap(f));
    }
};

QTEST_MAIN(TestClavier)
#include "tst_clavier.moc"
