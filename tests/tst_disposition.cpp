// The windows as a user sees them on the smallest screen the program is used
// on (1366 x 768), with a school's long names: no text cut off or too small,
// week grids that show the whole day without scrolling when the slots fit,
// and reference windows whose hidden edit panel takes no room.

#include "admin/TFormCreerCompteEnseignant.h"
#include "app/TAccueil.h"
#include "data/CatalogueDroits.h"
#include "data/Session.h"
#include "model/TCSalle.h"
#include "personnel/TConsultationEnseignantForm.h"
#include "reference/TFormDepartement.h"
#include "reference/TFormFonctionPersonnel.h"
#include "reference/TFormGradeEnseignant.h"
#include "reference/TFormManageClasse.h"
#include "reference/TFormManageNiveau.h"
#include "reference/TFormSalle.h"
#include "reference/TMatiereForm.h"
#include "schedule/TDisponobiliteEnseignantForm.h"
#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/TFormSelectEnseignantLeconClasse.h"
#include "schedule/TModifieEnseignantMatiereForm.h"
#include "support/Banc.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TextesCoupes.h"
#include "ui/GrilleEdition.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kAnnee = QStringLiteral("2035/2036");
// A long name with accents and a double dash, shown by the home window.
const QString kEcole = QStringLiteral("Lycée bilingue d'Odza-Ékié -- Government Bilingual High School Odza-Ekie");
// Used both as HIST's new title and as the lesson title passed to the change-of-teacher window.
const QString kEducation = QStringLiteral("Éducation à la citoyenneté et à la morale");

void exec(const QString& sql, const char* table) {
    // The %1 in the statement becomes the year's own table name for the given table.
    testdb::exec(sql.arg(petiteecole::T(kAnnee, table)));
}

// The demo school's day: nine courses and two breaks.
void journeeComplete() {
    // Ids 5 to 11 follow the seeded ones, and id 7 is a break. The loop in init skips hours 3 and
    // 7, the two breaks of the day.
    exec(QStringLiteral("INSERT INTO %1 (id, debut, fin, pause) VALUES (5, '10:45', '11:40', '0'), "
                        "(6, '11:40', '12:35', '0'), (7, '12:35', '13:00', '1'), (8, '13:00', '13:55', '0'), "
                        "(9, '13:55', '14:50', '0'), (10, '14:50', '15:45', '0'), (11, '15:45', '16:40', '0')"),
         "heures");
}

// Long names where a school has them.
void nomsLongs() {
    exec(QStringLiteral("UPDATE %1 SET nom = 'Histoire, géographie et éducation civique' WHERE num = 2"), "departement");
    // Any single quote in the title is doubled so that the title stays one SQL string literal.
    exec(QStringLiteral("UPDATE %1 SET intitule = '") + QString(kEducation).replace(QLatin1Char('\''), QStringLiteral("''")) +
             QStringLiteral("' WHERE code = 'HIST'"),
         "lecon");
    exec(QStringLiteral("UPDATE %1 SET intitule = 'Mathématiques' WHERE code = 'MATH'"), "lecon");
}

void attendre(QWidget& w) {
    w.show();
    // Waiting for the window to be exposed makes sure it has been shown and laid out before
    // anything is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Deferred layout work (the grids measure their texts once their
    // columns have settled).
    QTest::qWait(50);
}

using Ouvrir = std::function<std::unique_ptr<QWidget>()>;

}  // namespace

// Registers the std::function type so it can be a QTest data column.
Q_DECLARE_METATYPE(Ouvrir)

class TestDisposition : public Banc {
    Q_OBJECT

    // Nothing under the buttons while browsing, before editing and after.
    static void verifierReference(FenetreReference& f) {
        attendre(f);
        const QStringList coupes = TextesCoupes(&f);
        QVERIFY2(coupes.isEmpty(), qPrintable(coupes.join(QLatin1Char('\n'))));
        const auto rienSous = [&] {
            QVERIFY(!f.Panneau->isVisible());
            // QRect::bottom() is top plus height minus 1, hence the +1. For example, a button
            // ending at 700 with a bottom margin of 9 gives a window height of 710, with nothing
            // under the buttons.
            QCOMPARE(f.BoutonFermer->geometry().bottom() + 1 + f.layout()->contentsMargins().bottom(), f.height());
        };
        rienSous();
        // The height is kept while browsing. Opening the panel must make the window taller, and
        // closing it must bring back exactly this height.
        const int hauteur = f.height();
        f.BoutonNouveau->click();
        QVERIFY(f.Panneau->isVisible());
        QVERIFY(f.height() > hauteur);
        f.BoutonFermerPanneau->click();
        // Lets the window shrink after the panel is hidden, before its height is compared.
        QCoreApplication::processEvents();
        QCOMPARE(f.height(), hauteur);
        rienSous();
    }

public:
    TestDisposition() : Banc(kAnnee, {.acces = Ouverture::Aucun}) {}

private slots:
    void init() {
        petiteecole::semer(kAnnee);
        journeeComplete();
        nomsLongs();
        // History in 5A (T2) on every course slot of Monday to Saturday.
        int id = 1;
        // Six days times nine course hours gives 54 courses, with ids 1 to 54.
        for (const char* jour : {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"})
            for (int heure : {1, 2, 4, 5, 6, 8, 9, 10, 11})
                petiteecole::placerCours(kAnnee, id++, heure, QString::fromLatin1(jour), 3, true, {4});
        Session& s = testdb::openSession(kAnnee);
        s.Login = QStringLiteral("admin");
        s.Droits = DroitsPremierAdministrateur();
        s.Droits << QStringLiteral("GESTION_PERSONNEL") << QStringLiteral("GESTION_CLASSES")
                 << QStringLiteral("GESTION_NIVEAUX") << QStringLiteral("GESTION_SALLE_DE_CLASSE")
                 << QStringLiteral("GESTION_MATIERES_LECONS");
        s.TitreApplication = QStringLiteral("VELMIS Horalinea 2019 - Lycée bilingue d'Odza-Ékié");
        installerServices();
    }

    void theScreenIsTheSmallOne() {
        // Checks that the offscreen screen written in main() is the one in use; otherwise every
        // size measured here would be on some other screen.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    }

    void noTextCutOffOrTooSmall_data() {
        QTest::addColumn<Ouvrir>("ouvrir");
        QTest::newRow("disponibilité des enseignants") << Ouvrir([] {
            auto f = std::make_unique<TDisponobiliteEnseignantForm>();
            f->Initialiser();
            // Puts the grid on teacher T2's row.
            f->DBGrid1->Positionner(QStringLiteral("mat"), QStringLiteral("T2"));
            return std::unique_ptr<QWidget>(std::move(f));
        });
        QTest::newRow("changement d'enseignant") << Ouvrir([] {
            auto f = std::make_unique<TModifieEnseignantMatiereForm>();
            f->Initialiser(4, QStringLiteral("5A"), QStringLiteral("HIST"), kEducation, QStringLiteral("T2"));
            f->DBGrid1->Positionner(QStringLiteral("mat"), QStringLiteral("T2"));
            return std::unique_ptr<QWidget>(std::move(f));
        });
        QTest::newRow("gestion du personnel") << Ouvrir([] {
            auto f = std::make_unique<TConsultationEnseignantForm>();
            f->Rafraichirtab();
            return std::unique_ptr<QWidget>(std::move(f));
        });
        QTest::newRow("accueil") << Ouvrir([] {
            auto f = std::make_unique<TAccueil>();
            // The long school name goes into the home window, with menus set by the session's
            // rights.
            f->AfficherEtablissement(kEcole, QStringLiteral("Travail -- Work"), {});
            f->AppliquerReglesMenus();
            return std::unique_ptr<QWidget>(std::move(f));
        });
        QTest::newRow("sélection d'un cours") << Ouvrir([] {
            auto f = std::make_unique<TFormSelectEnseignantLeconClasse>();
            f->Initialiser(TCSalle(3, QStringLiteral("salle b2"), QString(), 35), {});
            return std::unique_ptr<QWidget>(std::move(f));
        });
        QTest::newRow("comptes enseignants") << Ouvrir([] {
            auto f = std::make_unique<TFormCreerCompteEnseignant>();
            f->RefreshCheckListBoxEnseignant();
            return std::unique_ptr<QWidget>(std::move(f));
        });
        QTest::newRow("grille d'une salle") << Ouvrir([] {
            auto f = std::make_unique<TFormProgCoursParSalle>(TCSalle(3, QStringLiteral("salle b2"), QString(), 35));
            const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
            // 80% of 1366 x 768 in integer arithmetic gives a window of 1092 x 614.
            f->resize(ecran.width() * 80 / 100, ecran.height() * 80 / 100);
            f->Charger();
            return std::unique_ptr<QWidget>(std::move(f));
        });
    }
    void noTextCutOffOrTooSmall() {
        QFETCH(Ouvrir, ouvrir);
        // The window lives only for this row; the unique_ptr destroys it at the end.
        const std::unique_ptr<QWidget> fenetre = ouvrir();
        attendre(*fenetre);
        // The main window sets its status panels' widths a moment after it
        // opens.
        QTest::qWait(300);
        const QStringList coupes = TextesCoupes(fenetre.get());
        QVERIFY2(coupes.isEmpty(), qPrintable(coupes.join(QLatin1Char('\n'))));
        // Opening the window must not have shown any message dialog.
        QVERIFY(m_services->dialogs().take().isEmpty());
    }

    // The reference windows: the list with its buttons, the panel below.
    void referenceWindowsKeepNoRoomForTheHiddenPanel() {
        int vues = 0;
        setModalHandler([&](QDialog& d) {
            // A dialog that is not a FenetreReference makes the reference dynamic_cast throw
            // std::bad_cast, which fails the test.
            verifierReference(dynamic_cast<FenetreReference&>(d));
            ++vues;
            return int(QDialog::Rejected);
        });
        TFormManageNiveau::Ouvrir(nullptr);
        TFormDepartement::Ouvrir(nullptr);
        TFormSalle::Ouvrir(nullptr);
        TFormManageClasse::Ouvrir(nullptr);
        TMatiereForm::Ouvrir(nullptr);
        TFormGradeEnseignant::Ouvrir(nullptr);
        TFormFonctionPersonnel::Ouvrir(nullptr);
        // Each of the seven openers above must have shown its window once.
        QCOMPARE(vues, 7);
    }

    // Rows come down to fit the height of the grid; below two lines of text
    // the grid scrolls instead.
    void weekGridShowsTheWholeDayWhenItFits_data() {
        QTest::addColumn<int>("creneauxAjoutes");
        QTest::addColumn<bool>("defile");
        QTest::newRow("journée de l'école") << 0 << false;
        // Thirty one-minute slots from 17:00 to 17:30, with ids 100 to 129, make the rows too many
        // to fit.
        QTest::newRow("trente créneaux de plus") << 30 << true;
    }
    void weekGridShowsTheWholeDayWhenItFits() {
        QFETCH(int, creneauxAjoutes);
        QFETCH(bool, defile);
        // Slot i runs from 17:00 plus i minutes to 17:01 plus i minutes, both written as HH:mm.
        for (int i = 0; i < creneauxAjoutes; ++i)
            testdb::exec(QStringLiteral("INSERT INTO %1 (id, debut, fin, pause) VALUES (%2, '%3', '%4', '0')")
                             .arg(petiteecole::T(kAnnee, "heures"))
                             .arg(100 + i)
                             .arg(QTime(17, 0).addSecs(60 * i).toString(QStringLiteral("HH:mm")),
                                  QTime(17, 1).addSecs(60 * i).toString(QStringLiteral("HH:mm"))));
        TFormProgCoursParSalle f(TCSalle(3, QStringLiteral("salle b2"), QString(), 35));
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        f.resize(ecran.width() * 80 / 100, ecran.height() * 80 / 100);
        QVERIFY(f.Charger());
        attendre(f);
        GrilleEdition* grille = f.StringGridEDT;
        // A vertical scroll bar maximum above 0 means the grid scrolls.
        QCOMPARE(grille->verticalScrollBar()->maximum() > 0, defile);
        int total = 0;
        // Rows are numbered from 1 for nombreLignes and EstPause, while rowHeight counts from 0,
        // hence ligne - 1.
        for (int ligne = 1; ligne <= grille->nombreLignes(); ++ligne) {
            total += grille->rowHeight(ligne - 1);
            if (!grille->EstPause(ligne))
                QVERIFY(grille->rowHeight(ligne - 1) >= grille->hauteurMinimaleCours());
        }
        if (!defile) {
            // The rows fill the grid: no empty band under the last one.
            QVERIFY(total <= grille->viewport()->height());
            // Allows less than one pixel of rounding per row. With 11 rows in a 600-pixel
            // viewport, the total must be from 590 to 600.
            QVERIFY(total > grille->viewport()->height() - grille->nombreLignes());
        }
        // A smaller window: the rows come down with it.
        const int avant = grille->rowHeight(0);
        f.resize(f.width(), f.height() - 100);
        // Gives the deferred layout work time to resize the rows.
        QTest::qWait(50);
        QVERIFY(grille->rowHeight(0) <= avant);
        QCOMPARE(grille->verticalScrollBar()->maximum() > 0, defile);
    }
};

// A hand-written main is needed because the platform and its screen configuration must be set
// before QApplication is constructed.
int main(int argc, char** argv) {
    // The offscreen screen at the size of the smallest screen in use.
    QTemporaryDir dossier;
    const QString config = dossier.filePath(QStringLiteral("ecran.json"));
    QFile fichier(config);
    // Without the configuration file the tests cannot run on the small screen, so main gives up
    // with status 1.
    if (!fichier.open(QIODevice::WriteOnly))
        return 1;
    fichier.write(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": 1366, "height": 768,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    fichier.close();
    // Chooses the offscreen platform and points it at the screen file written above.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestDisposition test;
    // Runs the slots of the test object with the command-line arguments.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_disposition.moc"
