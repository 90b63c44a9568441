// The rights catalogue and the two forms of test every window makes.

#include "data/CatalogueDroits.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestDroits : public QObject {
    Q_OBJECT

    static Session sessionAvec(const QStringList& droits, bool anneeActive) {
        Session session;
        // Builds a local Session rather than using a shared one, so each row of bothFormsOfTest
        // sees only its own rights and year flag; every other field keeps its default.
        session.Droits = droits;
        session.AnneeActive = anneeActive;
        return session;
    }

private slots:
    void catalogueHoldsNinetyDistinctWellFormedCodes() {
        const auto& catalogue = CatalogueDroits();
        // The size is checked first, so the distinct-code count at the end can equal 90 only if no
        // code repeats.
        QCOMPARE(catalogue.size(), 90);
        QSet<QString> codes;
        int testes = 0;
        // Only capital letters and underscores, 11 to 51 characters long: GESTION_NIVEAUX (15
        // characters) matches, while a lower-case letter, a digit or a blank anywhere fails, and
        // QVERIFY2 prints the offending code.
        const QRegularExpression forme(QStringLiteral("^[A-Z_]{11,51}$"));
        for (const DefinitionDroit& droit : catalogue) {
            QVERIFY2(forme.match(droit.code).hasMatch(), qPrintable(droit.code));
            QVERIFY2(!droit.libelle.isEmpty() && !droit.onglet.isEmpty(), qPrintable(droit.code));
            codes.insert(droit.code);
            testes += droit.teste ? 1 : 0;
        }
        // A duplicate code would collapse into one set entry and leave fewer than 90.
        QCOMPARE(codes.size(), 90);
        // Exactly 23 entries are marked as tested, and the loop below also needs them to be the
        // first 23.
        QCOMPARE(testes, 23);
        // The tested ones come first, as the catalogue lists them.
        for (int i = 0; i < catalogue.size(); ++i)
            QCOMPARE(catalogue[i].teste, i < 23);
    }

    void editorShowsNinetyOneBoxes() {
        const QList<BoiteDroit> boites = BoitesEditeurDroits();
        // One box more than there are catalogue entries: the comparison below shows
        // NOTE_IMPRESSION under two tabs, each with its own caption.
        QCOMPARE(boites.size(), 91);
        QStringList ongletsImpression;
        for (const BoiteDroit& boite : boites)
            if (boite.code == "NOTE_IMPRESSION")
                ongletsImpression << boite.onglet + " : " + boite.libelle;
        // QStringList equality is ordered, so the two boxes must also come in this order in the
        // editor's list.
        QCOMPARE(ongletsImpression,
                 QStringList({QStringLiteral("VELMIS Eduvantis › Autres : Gestion des dépenses"),
                              QStringLiteral("VELMIS Notara › Notes : Impression")}));
    }

    // Rows whose captions are easy to get wrong: accented text, an unusual spelling, and two
    // untested codes, one of them filed under another product's tab.
    void definitionsCarryTheEditorCaptions_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("onglet");
        QTest::addColumn<bool>("teste");
        QTest::newRow("tested, accents") << "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE"
                                         << QStringLiteral("Remplissage différer du cahier de texte")
                                         << QStringLiteral("VELMIS Horalinea › Cahier de texte") << true;
        // The caption is compared character for character, so this spelling must stay exactly as
        // written here.
        QTest::newRow("tested, odd spelling") << "ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES"
                                              << QStringLiteral("Modification des privillèges")
                                              << "Administrateur" << true;
        QTest::newRow("kept for the suite") << "USR_SUPPRESSION" << "Supression des utilisateurs"
                                            << "Administrateur" << false;
        QTest::newRow("sibling product") << "PARAMETRES_NOTTARA"
                                         << QStringLiteral("Effectuer le paramètrage de VELMIS notara")
                                         << QStringLiteral("VELMIS Notara › Paramètres") << false;
    }
    void definitionsCarryTheEditorCaptions() {
        QFETCH(QString, code);
        QFETCH(QString, libelle);
        QFETCH(QString, onglet);
        QFETCH(bool, teste);
        // A null pointer means the code is unknown; QVERIFY returns from the test before the
        // dereferences below.
        const DefinitionDroit* droit = DefinitionDuDroit(code);
        QVERIFY(droit);
        QCOMPARE(droit->libelle, libelle);
        QCOMPARE(droit->onglet, onglet);
        QCOMPARE(droit->teste, teste);
        // Lookup is case-sensitive, so the lower-cased code must find nothing.
        QVERIFY(!DefinitionDuDroit(code.toLower()));
    }

    // detenu is the expected DroitDetenu result and detenuAnneeActive the expected
    // DroitDetenuAnneeActive one; the second also needs the session's year to be the active one.
    void bothFormsOfTest_data() {
        QTest::addColumn<QStringList>("droits");
        QTest::addColumn<bool>("anneeActive");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("detenu");
        QTest::addColumn<bool>("detenuAnneeActive");
        const QString remplir = QStringLiteral("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE");
        const QString differe = QStringLiteral("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE");
        QTest::newRow("held, active year") << QStringList{"GESTION_NIVEAUX"} << true << "GESTION_NIVEAUX" << true
                                           << true;
        // Holding the right in an archive year still counts for DroitDetenu, but not for the
        // active-year form.
        QTest::newRow("held, archive year") << QStringList{"GESTION_NIVEAUX"} << false << "GESTION_NIVEAUX" << true
                                            << false;
        QTest::newRow("no rights at all") << QStringList{} << true << "GESTION_NIVEAUX" << false << false;
        // Neither case nor surrounding blanks are ignored when held codes are compared.
        QTest::newRow("other case") << QStringList{"gestion_niveaux"} << true << "GESTION_NIVEAUX" << false << false;
        QTest::newRow("surrounding blanks") << QStringList{" GESTION_NIVEAUX "} << true << "GESTION_NIVEAUX"
                                            << false << false;
        // remplir is a prefix of differe; this row and the next show that matching is on the whole
        // code, in either direction.
        QTest::newRow("longer code does not give the shorter") << QStringList{differe} << true << remplir << false
                                                               << false;
        QTest::newRow("shorter code does not give the longer") << QStringList{remplir} << true << differe << false
                                                               << false;
        // An empty code is refused even when the list itself holds an empty entry.
        QTest::newRow("empty code") << QStringList{""} << true << "" << false << false;
        // The code is found among others, whatever its position in the list.
        QTest::newRow("among others") << QStringList{"USR_CREATION", differe, remplir} << true << remplir << true
                                      << true;
    }
    void bothFormsOfTest() {
        QFETCH(QStringList, droits);
        QFETCH(bool, anneeActive);
        QFETCH(QString, code);
        QFETCH(bool, detenu);
        QFETCH(bool, detenuAnneeActive);
        const Session session = sessionAvec(droits, anneeActive);
        QCOMPARE(DroitDetenu(session, code), detenu);
        QCOMPARE(DroitDetenuAnneeActive(session, code), detenuAnneeActive);
    }

    void firstAdministratorCodesAreInTheCatalogue() {
        // The first administrator gets 9 codes, and each must resolve in the catalogue, so a code
        // renamed there but not in this list fails here.
        QCOMPARE(DroitsPremierAdministrateur().size(), 9);
        QVERIFY(DroitsPremierAdministrateur().contains(QStringLiteral("USR_SUSPENSION_ACTIVATION")));
        for (const QString& code : DroitsPremierAdministrateur())
            QVERIFY2(DefinitionDuDroit(code), qPrintable(code));
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, which is enough since nothing here builds a
// widget.
QTEST_GUILESS_MAIN(TestDroits)
#include "tst_droits.moc"
