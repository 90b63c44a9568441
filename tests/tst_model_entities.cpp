// Entities of the school's structure, staff and rooms: what the list loaders
// put first, what they select, how they refuse bad arguments, and what the
// finders build from the rows.

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/YearDatabase.h"
#include "model/Jours.h"
#include "model/RequetesEmploiDuTemps.h"
#include "model/TCClasse.h"
#include "model/TCCours.h"
#include "model/TCDepartement.h"
#include "model/TCEnseignant.h"
#include "model/TCExamen.h"
#include "model/TCFonctionPersonnel.h"
#include "model/TCGrade.h"
#include "model/TCLangue.h"
#include "model/TCLecon.h"
#include "model/TCNiveau.h"
#include "model/TCSalle.h"
#include "model/TCSection.h"
#include "model/TCSerie.h"
#include "support/Banc.h"
#include "support/TestDatabase.h"
#include "ui/EntityItems.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QtTest>

#include <functional>

namespace {

// The single year whose tables the fixture fills and every loader, finder and error row reads, so
// seed and calls always meet in the same tables.
const QString kAnnee = QStringLiteral("2030/2031");

// Turns a bare table name into that year's table through TableAnnee, so the seed SQL writes
// exactly where the loaders read.
QString T(const char* table) {
    return TableAnnee(kAnnee, QString::fromLatin1(table));
}

// Collects the visible texts in index order; comparing these lists checks content, order and any
// pseudo-entry at once.
QStringList textes(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

using Chargeur = std::function<void(QComboBox*)>;
using Appel = std::function<void()>;

}  // namespace

// QTest data columns and QFETCH need a registered metatype, so both std::function aliases must be
// declared before they can be used as columns.
Q_DECLARE_METATYPE(Chargeur)
Q_DECLARE_METATYPE(Appel)

class TestModelEntities : public Banc {
    Q_OBJECT

public:
    // Hands the test year to the Banc base.
    TestModelEntities() : Banc(kAnnee) {}

private slots:
    // Runs once before every test function; all later tests read this one seed and none of them
    // rewrites it, so the expectations below are all derived from these rows.
    void initTestCase() {
        // Opens the test year first; every insert below targets that year's tables.
        ouvrirAnnee(kAnnee, {.velmis = false, .acces = Ouverture::Module});
        const QStringList seed = {
            QStringLiteral("INSERT INTO %1 (id, code, libelle) VALUES (1, 'FR', 'Français'), (2, 'EN', 'English')").arg(T("langue")),
            QStringLiteral("INSERT INTO %1 (id, code, libelle, id_langue) VALUES (1, 'ESG', 'Enseignement général', 1), "
                           "(2, 'ANG', 'Anglophone', 2)").arg(T("section")),
            QStringLiteral("INSERT INTO %1 (num, nom) VALUES (1, 'BEPC'), (2, 'Probatoire')").arg(T("examens")),
            QStringLiteral("INSERT INTO %1 (num, nom) VALUES (1, 'C'), (2, 'A4'), (3, 'D')").arg(T("series")),
            QStringLiteral("INSERT INTO %1 VALUES (1, 1), (1, 2), (2, 3)").arg(T("examens_series")),
            QStringLiteral("INSERT INTO %1 (code, nom, ordre, id_section, examen) VALUES ('6E', 'Sixième', 1, 1, NULL), "
                           "('3E', 'Troisième', 4, 1, 1), ('F1', 'Form One', 2, 2, NULL)").arg(T("niveau")),
            QStringLiteral("INSERT INTO %1 (id, nom, description, capacite) VALUES (1, 'Salle 1', 'Bâtiment A', 60), "
                           "(2, 'Labo', 'Sciences', 30)").arg(T("salle")),
            QStringLiteral("INSERT INTO %1 (code, lib, niv, id_langue, serie, min_coefficient, effectif, id_salle) VALUES "
                           "('6A', 'Sixième A', '6E', 1, NULL, 10.5, 45, NULL), "
                           "('3A', 'Troisième A', '3E', 1, 2, 12, 50, 1), "
                           "('F1A', 'Form One A', 'F1', 2, NULL, 0, 40, 2)").arg(T("classe")),
            QStringLiteral("INSERT INTO %1 (num, nom, animateur_pedagogique) VALUES (1, 'Sciences', 'P01'), "
                           "(2, 'Lettres', 'P02'), (3, 'Langues', 'P01')").arg(T("departement")),
            QStringLiteral("INSERT INTO %1 (id, code, intitule, volume_horaire_hebdomadaire) VALUES (1, 'PLEG', "
                           "'Professeur des lycées', 18), (2, 'PCEG', 'Professeur des collèges', 21)").arg(T("grade")),
            QStringLiteral("INSERT INTO %1 (id, code, nom, description) VALUES (1, 'ENS', 'Enseignant', 'Cours'), "
                           "(2, 'ECO', 'Econome', NULL)").arg(T("fonction")),
            QStringLiteral("INSERT INTO %1 (mat, nom, pnom, nat, tel, adr, typ) VALUES "
                           "('P01', 'Mballa', 'Jean', 'Camerounaise', '699', 'Yaoundé', 'personnel'), "
                           "('P02', 'N''Diaye', 'Awa', 'Sénégalaise', NULL, NULL, 'personnel'), "
                           "('P03', 'Sans', 'Grade', NULL, NULL, NULL, 'personnel')").arg(T("personne")),
            QStringLiteral("INSERT INTO %1 (mat, civilite, stat, spec, dept, cni, id_fonction, id_grade, niv) VALUES "
                           "('P01', 'Monsieur', 'Titulaire', 'Maths', 1, 'CNI1', 1, 1, 'Licence'), "
                           "('P02', 'Madame', 'Vacataire', 'Lettres', NULL, 'CNI2', 1, 2, 'Master'), "
                           "('P03', 'Monsieur', NULL, NULL, NULL, NULL, 1, NULL, NULL)").arg(T("personnel")),
            QStringLiteral("INSERT INTO %1 (code, intitule) VALUES ('MATH', 'Mathématiques'), ('ANG', 'Anglais')").arg(T("lecon")),
        };
        // Statements run in list order, so rows referred to by later rows (languages, series,
        // examinations, rooms, grades, functions, people) are written before the rows that name
        // them.
        for (const QString& sql : seed)
            testdb::exec(sql);
    }

    // Each loader replaces what the list held, puts its pseudo-entry first
    // when asked and leaves the selection the windows rely on.
    void loaders_data() {
        QTest::addColumn<Chargeur>("charger");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selection");
        const QString a = kAnnee;
        // Languages come sorted by label ("English" before "Français"), with no pseudo-entry and
        // nothing selected (-1).
        QTest::newRow("languages") << Chargeur([a](QComboBox* c) { LoadComboboxLangue(c, a); })
                                   << QStringList{"English", QStringLiteral("Français")} << -1;
        // With the flag set, "Toutes les sections" goes first, followed by the sections sorted by
        // label.
        QTest::newRow("sections, all")
            << Chargeur([a](QComboBox* c) { LoadComboboxSection(c, a, true); })
            << QStringList{"Toutes les sections", "Anglophone", QStringLiteral("Enseignement général")} << -1;
        // With the flag set, "(Aucune)" goes first, then all three series by name.
        QTest::newRow("series, none first") << Chargeur([a](QComboBox* c) { LoadComboboxSerie(c, a, true); })
                                            << QStringList{"(Aucune)", "A4", "C", "D"} << -1;
        // 3E refers to examination 1, which examens_series links to series 1 (C) and 2 (A4), so
        // exactly these two come, sorted by name.
        QTest::newRow("series of a level") << Chargeur([a](QComboBox* c) { LoadComboboxSerie(c, a, "3E"); })
                                           << QStringList{"A4", "C"} << -1;
        // 6E has a NULL examination, so the list ends empty and the selection stays -1.
        QTest::newRow("series of a level without examination")
            << Chargeur([a](QComboBox* c) { LoadComboboxSerie(c, a, "6E"); }) << QStringList{} << -1;
        // Section -1 takes levels from every section, ordered by the ordre column (1, 2, 4), not
        // by name, which is why "Form One" comes between the two French levels.
        QTest::newRow("levels, all")
            << Chargeur([a](QComboBox* c) { LoadComboboxNiveau(c, a, -1, true); })
            << QStringList{"Tous les niveaux", QStringLiteral("Sixième"), "Form One", QStringLiteral("Troisième")} << 0;
        // Section 2 owns only level F1; the single entry is selected.
        QTest::newRow("levels of a section")
            << Chargeur([a](QComboBox* c) { LoadComboboxNiveau(c, a, 2, false); })
            << QStringList{"Form One"} << 0;
        // Section 1 owns 6E (ordre 1) and 3E (ordre 4), in that order.
        QTest::newRow("levels by section")
            << Chargeur([a](QComboBox* c) { LoadComboNiveauBySection(c, a, 1); })
            << QStringList{QStringLiteral("Sixième"), QStringLiteral("Troisième")} << 0;
        // An empty level code takes every class; they follow their levels' ordre (6E, F1, 3E), not
        // the class labels.
        QTest::newRow("classes, all")
            << Chargeur([a](QComboBox* c) { LoadComboboxClasse(c, a, "", true); })
            << QStringList{"Toute les classes", QStringLiteral("Sixième A"), "Form One A", QStringLiteral("Troisième A")}
            << 0;
        // Level 3E has only class 3A.
        QTest::newRow("classes of a level")
            << Chargeur([a](QComboBox* c) { LoadComboboxClasse(c, a, "3E", false); })
            << QStringList{QStringLiteral("Troisième A")} << 0;
        // Departments are sorted by name after the pseudo-entry, which is selected.
        QTest::newRow("departments, all")
            << Chargeur([a](QComboBox* c) { LoadComboboxDepartement(c, a, true); })
            << QStringList{QStringLiteral("Tout les départements"), "Langues", "Lettres", "Sciences"} << 0;
        // The function loader takes no year; the first flag puts "Tout" first, and it wins over
        // the second flag.
        QTest::newRow("functions, both options")
            << Chargeur([](QComboBox* c) { LoadComboboxFonctionPersonnel(c, true, true); })
            << QStringList{"Tout", "Econome", "Enseignant"} << -1;
        // With only the second flag set, an empty text goes first.
        QTest::newRow("functions, empty")
            << Chargeur([](QComboBox* c) { LoadComboboxFonctionPersonnel(c, false, true); })
            << QStringList{"", "Econome", "Enseignant"} << -1;
        // With both flags false, only the stored functions come, sorted by name.
        QTest::newRow("functions, no option")
            << Chargeur([](QComboBox* c) { LoadComboboxFonctionPersonnel(c, false, false); })
            << QStringList{"Econome", "Enseignant"} << -1;
        // The room pseudo-entry is in parentheses and is selected; the rooms follow by name.
        QTest::newRow("rooms, all") << Chargeur([a](QComboBox* c) { LoadComboboxSalle(c, a, true); })
                                    << QStringList{"(Toute les Salles)", "Labo", "Salle 1"} << 0;
        // Grades take no year; the flag adds an empty first entry, and the grades follow sorted by
        // their title.
        QTest::newRow("grades, all") << Chargeur([](QComboBox* c) { LoadComboboxGrade(c, true); })
                                     << QStringList{"", QStringLiteral("Professeur des collèges"),
                                                    QStringLiteral("Professeur des lycées")}
                                     << 0;
        // Lessons are sorted by title, and the first one is selected even though there is no
        // pseudo-entry.
        QTest::newRow("lessons") << Chargeur([a](QComboBox* c) { LoadComboboxLecon(c, a); })
                                 << QStringList{"Anglais", QStringLiteral("Mathématiques")} << 0;
    }
    // Each row starts from a list holding a stale entry and loads twice, so the test catches a
    // loader that keeps old items or appends to them. The selection is checked after the first
    // load only.
    void loaders() {
        QFETCH(Chargeur, charger);
        QFETCH(QStringList, items);
        QFETCH(int, selection);
        QComboBox combo;
        // The stale item carries its own entity; after the load both its text and its entity must
        // be gone.
        AjouterElement(&combo, QStringLiteral("ancien"), TCLangue(9, "X", "ancien"));
        charger(&combo);
        QCOMPARE(textes(combo), items);
        QCOMPARE(combo.currentIndex(), selection);
        charger(&combo);  // a second load replaces, never appends
        QCOMPARE(textes(combo), items);
    }

    // Pseudo-entries carry real entity objects with sentinel values, which callers can test
    // instead of comparing display texts.
    void pseudoEntries() {
        QComboBox combo;
        LoadComboboxSection(&combo, kAnnee, true);
        // ElementA reads the entity stored at an index, while ElementCourant reads the one at the
        // current index.
        const auto section = ElementA<TCSection>(&combo, 0);
        QVERIFY(section);
        // The "all sections" entry has id 0 and no language.
        QCOMPARE(section->GetId(), 0);
        QCOMPARE(section->GetCode(), QStringLiteral("Toutes"));
        QVERIFY(!section->GetLangue());

        // Reuses the same combo, which also relies on each loader replacing the previous content.
        LoadComboboxClasse(&combo, kAnnee, "", true);
        const auto toutes = ElementCourant<TCClasse>(&combo);
        QVERIFY(toutes);
        QCOMPARE(toutes->GetCode(), QStringLiteral("Toute les classes"));
        // The "all classes" entity uses -1 for headcount and minimum coefficient, and its code is
        // the display text itself.
        QCOMPARE(toutes->GetEffectif(), -1);
        QCOMPARE(toutes->GetMinCoefficient(), -1.0);
        QVERIFY(!toutes->GetCNiveau() && !toutes->GetLangue() && !toutes->GetSerie() && !toutes->GetSalle());

        LoadComboboxSerie(&combo, kAnnee, true);
        // The series pseudo-entry is read by index because the series loader leaves the current
        // index at -1.
        QCOMPARE(ElementA<TCSerie>(&combo, 0)->Num, -1);
        LoadComboboxDepartement(&combo, kAnnee, true);
        QCOMPARE(ElementCourant<TCDepartement>(&combo)->GetNum(), -1);
        LoadComboboxFonctionPersonnel(&combo, true, false);
        QCOMPARE(ElementA<TCFonctionPersonnel>(&combo, 0)->GetCode(), QStringLiteral("Tout"));
        LoadComboboxSalle(&combo, kAnnee, true);
        // The "all rooms" entity reports 100 places.
        QCOMPARE(ElementCourant<TCSalle>(&combo)->GetNombreDePlace(), 100);
        LoadComboboxGrade(&combo, true);
        // The empty grade entry reports -1 weekly hours.
        QCOMPARE(ElementCourant<TCGrade>(&combo)->GetVolumeHoraireHebdomadaire(), -1);
    }

    // What the rows become: sub-entities, and their absence where the outer
    // joins found nothing.
    void loadedEntities() {
        QComboBox combo;
        // Section 1 gives 6E at index 0 and 3E at index 1, following ordre.
        LoadComboboxNiveau(&combo, kAnnee, 1, false);
        const auto sixieme = ElementA<TCNiveau>(&combo, 0);
        const auto troisieme = ElementA<TCNiveau>(&combo, 1);
        // 6E's NULL examination becomes an absent examination, not an empty one.
        QVERIFY(!sixieme->GetExamen());
        QCOMPARE(troisieme->GetExamen()->GetNom(), QStringLiteral("BEPC"));
        // The chain level → section 1 → language 1 is filled through to the language code.
        QCOMPARE(troisieme->GetSection()->GetLangue()->GetCode(), QStringLiteral("FR"));
        // A copy handed out by the list keeps the examination.
        const TCNiveau copie = *troisieme;
        QCOMPARE(copie.GetExamen()->GetId(), 1);

        // Without a pseudo-entry, index 0 is 6A and index 2 is 3A, since F1A sits between them by
        // level order.
        LoadComboboxClasse(&combo, kAnnee, "", false);
        const auto sixiemeA = ElementA<TCClasse>(&combo, 0);
        QCOMPARE(sixiemeA->GetCode(), QStringLiteral("6A"));
        QVERIFY(!sixiemeA->GetSerie());
        QVERIFY(!sixiemeA->GetSalle());
        // The level built for a class carries no section, even though 6E refers to section 1 in
        // the seed.
        QVERIFY(!sixiemeA->GetCNiveau()->GetSection());
        // The stored decimal coefficient comes back unrounded as a double.
        QCOMPARE(sixiemeA->GetMinCoefficient(), 10.5);
        QCOMPARE(sixiemeA->GetEffectif(), 45);
        const auto troisiemeA = ElementA<TCClasse>(&combo, 2);
        // Series 2 and room 1 of class 3A are resolved into full entities with their names.
        QCOMPARE(troisiemeA->GetSerie()->GetNom(), QStringLiteral("A4"));
        QCOMPARE(troisiemeA->GetSalle()->GetNom(), QStringLiteral("Salle 1"));
        QCOMPARE(troisiemeA->GetLangue()->GetLibelle(), QStringLiteral("Français"));
    }

    // FindByCode takes no year argument; an unknown code yields an empty result rather than an
    // error.
    void finders() {
        const auto classe = TCClasse::FindByCode("3A");
        QVERIFY(classe);
        QCOMPARE(classe->GetCNiveau()->GetCode(), QStringLiteral("3E"));
        QCOMPARE(classe->GetSalle()->GetId(), 1);
        QVERIFY(!TCClasse::FindByCode("ZZ"));
        // Unknown codes are dropped, so three codes give two entries, keyed by class code.
        const auto classes = TCClasse::FindByCodes({"3A", "6A", "ZZ"});
        QCOMPARE(classes.size(), 2);
        QCOMPARE(classes.value("3A").GetSerie()->GetNum(), classe->GetSerie()->GetNum());
        // 6A's NULL room stays absent inside the map too.
        QVERIFY(!classes.value("6A").GetSalle());

        QCOMPARE(TCExamen::FindByID(1, kAnnee)->GetNom(), QStringLiteral("BEPC"));
        // An unknown examination id yields an empty result for a valid year.
        QVERIFY(!TCExamen::FindByID(99, kAnnee));

        // A teacher is assembled from the person and staff rows, plus the grade, department and
        // function they refer to.
        const auto mballa = TCEnseignant::findByMatricule("P01");
        QVERIFY(mballa);
        QCOMPARE(mballa->GetNom(), QStringLiteral("Mballa"));
        QCOMPARE(mballa->GetNiveau(), QStringLiteral("Licence"));
        QCOMPARE(mballa->GetGrade()->GetVolumeHoraireHebdomadaire(), 18);
        QCOMPARE(mballa->GetDepartement()->GetNom(), QStringLiteral("Sciences"));
        QCOMPARE(mballa->GetFonction()->GetDescription(), QStringLiteral("Cours"));
        // An apostrophe in a name, no department: the copy has none either.
        const auto ndiaye = TCEnseignant::findByMatricule("P02");
        // The seed doubles the quote in SQL; the finder returns a single apostrophe.
        QCOMPARE(ndiaye->GetNom(), QStringLiteral("N'Diaye"));
        const TCEnseignant copie = *ndiaye;
        QVERIFY(!copie.GetDepartement());
        QCOMPARE(copie.GetGrade()->GetCode(), QStringLiteral("PCEG"));
        // A staff member without grade is not a teacher; nor is a stranger.
        QVERIFY(!TCEnseignant::findByMatricule("P03"));
        // A matricule made of quotes and an always-true condition matches no row; the test expects
        // the value to be compared as data.
        QVERIFY(!TCEnseignant::findByMatricule("' OR '1'='1"));
    }

    void departmentsHeaded() {
        // P01 leads departments 1 and 3; their numbers come ascending, joined with ", ". Someone
        // who leads none gets a null QString.
        QCOMPARE(DepartementsAnimateurPedagogique("P01"), QStringLiteral("1, 3"));
        QCOMPARE(DepartementsAnimateurPedagogique("P09"), QString());
    }

    // Argument checks come first: the message, nothing read, the list kept.
    void argumentErrors_data() {
        QTest::addColumn<Appel>("appel");
        QTest::addColumn<QString>("message");
        // Each loader has its own wording; the rows pin the exact text, including whether it ends
        // with a period.
        const QString nul = QStringLiteral("Impossible de charger un composant null.");
        const QString nulSansPoint = QStringLiteral("Impossible de charger un composant null");
        const QString passer = QStringLiteral("Vous devez passer l'annéée scolaire.");
        const QString indiquer = QStringLiteral("Vous devez indiquer l'année scolaire.");
        // A year made only of blanks is refused like an empty one.
        const QString blanc = QStringLiteral(" \t\r\n");
        // The lambdas keep a pointer to the member list, which lives as long as the test object,
        // so the test function can inspect it after each call.
        QComboBox* c = &m_combo;
        const QString a = kAnnee;
        // A null list is refused with a valid year, so this check does not depend on the year
        // being read first.
        QTest::newRow("language, no list") << Appel([a] { LoadComboboxLangue(nullptr, a); }) << nul;
        QTest::newRow("language, blank year") << Appel([c, blanc] { LoadComboboxLangue(c, blanc); }) << passer;
        QTest::newRow("section, no list") << Appel([a] { LoadComboboxSection(nullptr, a, true); }) << nulSansPoint;
        QTest::newRow("section, blank year") << Appel([c] { LoadComboboxSection(c, "", true); }) << indiquer;
        QTest::newRow("series, blank year") << Appel([c] { LoadComboboxSerie(c, " ", true); }) << passer;
        QTest::newRow("series of a level, no list") << Appel([a] { LoadComboboxSerie(nullptr, a, "3E"); }) << nul;
        QTest::newRow("levels, blank year") << Appel([c] { LoadComboboxNiveau(c, "", -1, true); }) << passer;
        QTest::newRow("levels by section, blank year")
            << Appel([c] { LoadComboNiveauBySection(c, "", 1); }) << indiquer;
        QTest::newRow("levels by section, section 0")
            << Appel([c, a] { LoadComboNiveauBySection(c, a, 0); })
            << QStringLiteral("Vous devez indisquer l'identifiant de la section.");
        QTest::newRow("classes, no list") << Appel([a] { LoadComboboxClasse(nullptr, a, "", true); }) << nul;
        QTest::newRow("classes, blank year") << Appel([c] { LoadComboboxClasse(c, "", "", true); }) << passer;
        QTest::newRow("departments, blank year") << Appel([c] { LoadComboboxDepartement(c, "", true); }) << passer;
        QTest::newRow("functions, no list")
            << Appel([] { LoadComboboxFonctionPersonnel(nullptr, true, true); }) << nul;
        QTest::newRow("rooms, no list") << Appel([a] { LoadComboboxSalle(nullptr, a, true); }) << nul;
        QTest::newRow("rooms, blank year") << Appel([c] { LoadComboboxSalle(c, "", true); }) << passer;
        QTest::newRow("grades, no list") << Appel([] { LoadComboboxGrade(nullptr, true); }) << nul;
        QTest::newRow("lessons, blank year") << Appel([c] { LoadComboboxLecon(c, ""); }) << passer;
        QTest::newRow("rooms of a teacher's day, no list")
            << Appel([] { LoadComboboxSalleByEnseignantAndDay(nullptr, TCEnseignant(), "Lundi"); }) << nulSansPoint;
        // With a blank year, the examination finder raises an error instead of returning an empty
        // result.
        QTest::newRow("examination, blank year") << Appel([] { TCExamen::FindByID(1, ""); }) << passer;
        QTest::newRow("course log link, blank year")
            << Appel([] { TCCours::IsLinkToEnseignement(1, " "); })
            << QStringLiteral("Vous devez Indiquer l'annéée scolaire.");
        QTest::newRow("course allocations, blank year")
            << Appel([] { TCCours::findListeClasseLecons(1, ""); })
            << QStringLiteral("Vous devez Indiquer l'annéée scolaire.");
        // NumeroJour accepts only the exact stored spelling, so lowercase "lundi" is refused;
        // NomJour accepts only 1 to 7, so 0 and 8 are refused.
        QTest::newRow("day name in lower case") << Appel([] { NumeroJour("lundi"); })
                                                << QStringLiteral("La chaîne lundi ne correspond à aucun jour");
        QTest::newRow("day number 0") << Appel([] { NomJour(0); })
                                      << QStringLiteral("Le numéro 0 ne correspond à aucun jour de la semaine");
        QTest::newRow("day number 8") << Appel([] { NomJour(8); })
                                      << QStringLiteral("Le numéro 8 ne correspond à aucun jour de la semaine");
    }
    // For every row: the message must match, the module's statement counter must not move (nothing
    // was read), and the stale entry must survive. A call that raises nothing fails through QFAIL.
    void argumentErrors() {
        QFETCH(Appel, appel);
        QFETCH(QString, message);
        m_combo.clear();
        // The list is refilled for each row, so a loader that cleared it before checking its
        // arguments would show up here.
        AjouterElement(&m_combo, QStringLiteral("gardé"), TCLangue(9, "X", "gardé"));
        const quint64 avant = TAPDataModule::instance().statementCount();
        try {
            appel();
            QFAIL("no error raised");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(TAPDataModule::instance().statementCount(), avant);
        QCOMPARE(textes(m_combo), QStringList{QStringLiteral("gardé")});
    }

    void dayNumbering() {
        // Name and number round-trip for all seven days.
        for (int jour = 1; jour <= 7; ++jour)
            QCOMPARE(NumeroJour(NomJour(jour)), jour);
        QCOMPARE(NomJour(3), QStringLiteral("Mercredi"));
        // Numbering starts on Monday as 1 and ends on Sunday as 7; day 3 is Wednesday.
        QCOMPARE(NumeroJour("Dimanche"), 7);
    }

    // Stored day names as other workstations and tools write them: one
    // tolerance (case, accents, blanks) for every comparison, as the
    // server's collation has.
    void storedDayNames_data() {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<int>("numero");
        QTest::newRow("as written here") << "Mercredi" << 3;
        QTest::newRow("capitals") << "MERCREDI" << 3;
        QTest::newRow("lower case") << "mercredi" << 3;
        QTest::newRow("accent and blanks") << " Mércredi " << 3;
        QTest::newRow("sunday") << "DIMANCHE" << 7;
        // A prefix of a day name matches no day, and neither does an empty string; both give 0.
        QTest::newRow("no day") << "Merc" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void storedDayNames() {
        QFETCH(QString, stocke);
        QFETCH(int, numero);
        QCOMPARE(NumeroJourStocke(stocke), numero);
        // MemeJour and CleJour must agree with NumeroJourStocke on the same tolerance. numero % 7
        // + 1 picks the next day and wraps at the end of the week, for example "DIMANCHE" (7)
        // against day 1.
        if (numero > 0) {
            QVERIFY(MemeJour(stocke, NomJour(numero)));
            QCOMPARE(CleJour(stocke), CleJour(NomJour(numero)));
            QVERIFY(!MemeJour(stocke, NomJour(numero % 7 + 1)));
        }
    }

private:
    // A member rather than a local, so the error rows can point at it from the data function.
    QComboBox m_combo;
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestModelEntities)
#include "tst_model_entities.moc"
