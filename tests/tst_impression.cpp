// The printed week schedules of a class, a teacher and a room against the
// test server: every line of the document, the band rules (breaks, empty
// days, taller page), the statements a document costs, the preview opened
// by the choosers, and the exports (PDF, iCalendar, workbook, the whole
// school, the command-line exporter) read back.

#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/Errors.h"
#include "data/ConnectionSettings.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "ui/ApercuDocument.h"
#include "model/ExportClasseur.h"
#include "model/ExportEmploisDuTemps.h"
#include "model/ExportICalendar.h"
#include "schedule/ApercuEmploiDuTemps.h"
#include "support/Banc.h"
#include "support/OutilLigneDeCommande.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <libical/ical.h>
#include <poppler/qt6/poppler-qt6.h>

namespace {

// The school year that names every table and the session; initTestCase registers it as the active
// year from 2032-09-08 to 2033-06-30, and the iCalendar and command-line tests rely on those dates
// and that flag.
const QString kAnnee = QStringLiteral("2032/2033");
const QString kFin = QStringLiteral("\n");

// Every statement in this file builds its table names through TableAnnee for kAnnee, so the tests
// read and write only this year's copy of each table.
QString T(const char* table) {
    return TableAnnee(kAnnee, QString::fromLatin1(table));
}

// The school: two levels, four classes (6C without a course), two rooms,
// two teachers, ten slots from 8:00 (the third a break). Courses: Monday
// slot 1 in S1, mathematics with T1 for 6A and 6B together; Tuesday slot 2
// in S1, history with T2 for 6A; Wednesday slot 4 in Labo, mathematics
// with T1 for 5A; and a withdrawn course (valide '0') on Monday slot 5.
void semerEcole() {
    // The statements run in this order, referenced rows first. In classe_lecon_cours each pair
    // joins a class-lesson id to a course id. For example, (1, 10) and (2, 10) put the 6A and 6B
    // mathematics lessons in course 10, which makes the grouped course. (4, 13) ties the 6A
    // history lesson to the withdrawn course, so that course would show for 6A, T2 and room 1 if
    // validity were ignored.
    const QStringList lignes = {
        QStringLiteral("INSERT INTO %1 (code, nom, ordre) VALUES ('6E', 'Sixième', 1), ('5E', 'Cinquième', 2)").arg(T("niveau")),
        QStringLiteral("INSERT INTO %1 (code, lib, niv) VALUES ('6A', 'Sixième A', '6E'), ('6B', 'Sixième B', '6E'), "
                       "('6C', 'Sixième C', '6E'), ('5A', 'Cinquième A', '5E')").arg(T("classe")),
        QStringLiteral("INSERT INTO %1 (id, nom, capacite) VALUES (1, 'S1', 60), (2, 'Labo', 30)").arg(T("salle")),
        QStringLiteral("INSERT INTO %1 (id, code, intitule) VALUES (1, 'PLEG', 'PLEG'), (2, 'PCEG', 'PCEG'), "
                       "(3, 'IPEG', 'IPEG')").arg(T("grade")),
        QStringLiteral("INSERT INTO %1 (id, code, nom) VALUES (1, 'ENS', 'Enseignant')").arg(T("fonction")),
        QStringLiteral("INSERT INTO %1 (mat, nom, pnom, tel, typ) VALUES ('T1', 'Mballa', 'Jean', '699 00 11', 'personnel'), "
                       "('T2', 'Ngo', 'Awa', NULL, 'personnel')").arg(T("personne")),
        QStringLiteral("INSERT INTO %1 (mat, civilite, stat, matricule_professionnel, id_fonction, id_grade) VALUES "
                       "('T1', 'Monsieur', 'Fonctionnaire', '123-A', 1, 1), ('T2', 'Madame', '', NULL, NULL, NULL)").arg(T("personnel")),
        QStringLiteral("INSERT INTO %1 (code, intitule) VALUES ('MATH', 'Mathématiques'), ('HIST', 'Histoire')").arg(T("lecon")),
        QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, id_salle) VALUES "
                       "(1, '6A', 'MATH', 'T1', 1), (2, '6B', 'MATH', 'T1', 1), (3, '5A', 'MATH', 'T1', 2), "
                       "(4, '6A', 'HIST', 'T2', 1)").arg(T("classe_lecon")),
        QStringLiteral("INSERT INTO %1 (id, idheure, jour, id_salle, valide) VALUES (10, 1, 'Lundi', 1, '1'), "
                       "(11, 2, 'Mardi', 1, '1'), (12, 4, 'Mercredi', 2, '1'), (13, 5, 'Lundi', 1, '0')").arg(T("cours")),
        QStringLiteral("INSERT INTO %1 VALUES (1, 10), (2, 10), (4, 11), (3, 12), (4, 13)").arg(T("classe_lecon_cours")),
    };
    for (const QString& sql : lignes)
        testdb::exec(sql);
    // The slots come after the courses. The tests below read slot 1 as 08:00, slot 2 as 09:00,
    // slot 3 as the 10:00 break and slot 4 as 11:00.
    testdb::insertTenSlots(kAnnee);
}

// What the tests change, put back after each one.
void remettre() {
    // The configuration row is deleted and written again rather than updated. This lets
    // sansConfiguration's deletion and heuresDues's change of heure_du_edt be undone the same way.
    // With heure_du_edt at '1', a teacher's hours-due line is printed.
    testdb::exec(QStringLiteral("DELETE FROM %1").arg(T("configuration")));
    testdb::exec(QStringLiteral("INSERT INTO %1 (id, nom_fr, nom_en, devise_fr, devise_en, boite_postale, telephone, ville, "
                                "prefixe_qualite_responsable, qualite_responsable, heure_du_edt) VALUES (1, 'Lycée de Test', "
                                "'Test High School', 'Travail', 'Work', '12', '222', 'Yaoundé', 'Le', 'Proviseur', '1')")
                     .arg(T("configuration")));
    // Puts T1 back on grade 1, which gives 18 hours due. It also sets the entry date to day 250 of
    // the previous year, which the enseignant test prints as "1 an". Both heuresDues and
    // anciennete change these columns.
    testdb::exec(QStringLiteral("UPDATE %1 SET id_grade = 1, date_entree_administration = "
                                "MAKEDATE(YEAR(CURDATE()) - 1, 250) WHERE mat = 'T1'")
                     .arg(T("personnel")));
    // Removes slots 11 and 12, which the twelve-slot tests add on top of the ten seeded ones.
    testdb::exec(QStringLiteral("DELETE FROM %1 WHERE id > 10").arg(T("heures")));
    // Removes the classes with awkward codes that toutExporter adds.
    testdb::exec(QStringLiteral("DELETE FROM %1 WHERE code NOT IN ('6A', '6B', '6C', '5A')").arg(T("classe")));
    // Ids from 20 up belong to the Sunday course of dimancheCompte. Its link rows are deleted
    // before the course itself, so no link row is left naming a missing course.
    testdb::exec(QStringLiteral("DELETE FROM %1 WHERE id_cours >= 20").arg(T("classe_lecon_cours")));
    testdb::exec(QStringLiteral("DELETE FROM %1 WHERE id >= 20").arg(T("cours")));
}

// Holds the report behind a unique_ptr, so a Document can be returned by value from imprimer and
// moved without copying the report.
struct Document {
    std::unique_ptr<Timp_emploi_cls> edt = std::make_unique<Timp_emploi_cls>();

    DocumentBande& doc() const { return edt->QuickRep1(); }
    // An element that does not exist reads as "<absent>". A missing label therefore fails a
    // comparison with an empty string instead of passing as empty.
    QString texte(const QString& nom) const { return doc().texte(nom).value_or(QStringLiteral("<absent>")); }
    // The seven day texts of a slot row (0 for the first slot).
    QStringList jours(int ligne) const {
        // Detail bands come in print order, one per slot, the break included. ligne must be below
        // their count, ten in the seeded school, or at() fails.
        const BandeImprimee* b = doc().bandesImprimees(TypeBande::Detail).at(ligne);
        QStringList textes;
        // The day order matches the indexes of semaine, from 0 for Monday to 6 for Sunday.
        for (const char* jour : {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"})
            textes.append(b->texte(QStringLiteral("Matiere%1QRLabel").arg(QLatin1String(jour))).value_or("<absent>"));
        return textes;
    }
    // The per-day counts are read from the whole document, not from a band. A day with no course
    // reads as an empty string.
    QStringList nbh() const {
        QStringList textes;
        for (const char* jour : {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"})
            textes.append(texte(QStringLiteral("NBH%1QRLabel").arg(QLatin1String(jour))));
        return textes;
    }
};

// The document as the chooser's double click prepares it, composed.
Document imprimer(TypeEmploiDuTemps type, const QString& code) {
    Document d;
    // Only the field that matches the type receives the code; the other two are cleared. A room
    // code goes through toInt, so "1" becomes 1 and any non-numeric code becomes 0.
    d.edt->AppelEDT = int(type);
    d.edt->Classe = type == TypeEmploiDuTemps::Classe ? code : QString();
    d.edt->MatriculeEnseignant = type == TypeEmploiDuTemps::Enseignant ? code : QString();
    d.edt->ID_Salle = type == TypeEmploiDuTemps::Salle ? code.toInt() : 0;
    // Preparer loads the year's data into the report. composer must come after it, because it lays
    // out the bands from what was loaded.
    d.edt->Preparer(kAnnee);
    d.doc().composer();
    return d;
}

QStringList semaine(std::initializer_list<std::pair<int, QString>> jours) {
    // Starts from seven empty strings. Each pair then overwrites one day by index, so {{1, "x"}}
    // gives "", "x" and five more empty strings. An empty list gives an all-empty week.
    QStringList textes(7);
    for (const auto& [jour, texte] : jours)
        textes[jour] = texte;
    return textes;
}

// A workbook read back: its sheet names, and the cells of a sheet by
// reference ("B5") with the text or number they hold.
struct Classeur {
    QStringList feuilles;
    // One hash per sheet, in the same order as feuilles, so the same index finds a sheet's name
    // and its cells.
    QList<QHash<QString, QString>> cellules;

    // unzip -p writes the archive entry to standard output. If the tool or the entry is missing,
    // the result is empty and the XML readers below find nothing.
    static QByteArray extraire(const QString& fichier, const QString& entree) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), fichier, entree});
        unzip.waitForFinished();
        return unzip.readAllStandardOutput();
    }

    explicit Classeur(const QString& fichier) {
        QStringList partagees;
        // Shared strings are numbered by position, starting at 0. IncludeChildElements joins the
        // text of rich-text runs inside an si element into one string.
        QXmlStreamReader s(extraire(fichier, "xl/sharedStrings.xml"));
        while (!s.atEnd())
            if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("si"))
                partagees.append(s.readElementText(QXmlStreamReader::IncludeChildElements));
        // Sheet names are collected in the order the workbook lists them.
        QXmlStreamReader w(extraire(fichier, "xl/workbook.xml"));
        while (!w.atEnd())
            if (w.readNext() == QXmlStreamReader::StartElement && w.name() == QLatin1String("sheet"))
                feuilles.append(w.attributes().value("name").toString());
        // Sheet parts are read as sheet1.xml, sheet2.xml and so on, matched by position to the
        // names collected above.
        for (int i = 1; i <= feuilles.size(); ++i) {
            QHash<QString, QString> feuille;
            QXmlStreamReader x(extraire(fichier, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i)));
            QString ref, type;
            while (!x.atEnd()) {
                x.readNext();
                // The reference and type of the last opened c element stay in effect until its v
                // element is read.
                if (x.isStartElement() && x.name() == QLatin1String("c")) {
                    ref = x.attributes().value("r").toString();
                    type = x.attributes().value("t").toString();
                } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
                    const QString v = x.readElementText();
                    // A type of "s" means the value is an index into the shared strings. For
                    // example, a B5 cell whose v holds 3 gets partagees[3]. Any other value, such
                    // as the number 1, is kept as its text. A cell with no v element is not
                    // recorded.
                    feuille.insert(ref, type == QLatin1String("s") ? partagees.value(v.toInt()) : v);
                }
            }
            cellules.append(feuille);
        }
    }
};

// The start and end times hold libical's basic form, such as "20320908T110000".
struct Evenement {
    QString resume, lieu, description, debut, fin;
};

// The events of an iCalendar text, parsed by libical, ordered by start.
QList<Evenement> evenements(const QString& texte) {
    QList<Evenement> liste;
    // Text that libical cannot parse gives an empty list, so a size check fails instead of the
    // test crashing.
    icalcomponent* cal = icalparser_parse_string(texte.toUtf8().constData());
    if (!cal)
        return liste;
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        Evenement ev;
        ev.resume = QString::fromUtf8(icalcomponent_get_summary(e));
        ev.lieu = QString::fromUtf8(icalcomponent_get_location(e));
        ev.description = QString::fromUtf8(icalcomponent_get_description(e));
        // Every string is copied into a QString before the calendar is freed below.
        ev.debut = QString::fromLatin1(icaltime_as_ical_string(icalcomponent_get_dtstart(e)));
        ev.fin = QString::fromLatin1(icaltime_as_ical_string(icalcomponent_get_dtend(e)));
        liste.append(ev);
    }
    icalcomponent_free(cal);
    // The basic time form puts the most significant field first, so comparing it as text sorts
    // events by time. Wednesday 20320908 therefore comes before Monday 20320913.
    std::sort(liste.begin(), liste.end(), [](const Evenement& a, const Evenement& b) { return a.debut < b.debut; });
    return liste;
}

QString sansBlancs(QString texte) {
    // Removes every white-space character, line breaks included. Both the PDF text and the
    // expected strings go through this, so a wrap inside a cell cannot break a match.
    texte.remove(QRegularExpression(QStringLiteral("\\s")));
    return texte;
}

// The text of every page, without white space: a cell's text wraps where
// its column ends.
QString textePdf(const QString& fichier) {
    // A file that cannot be loaded gives "<illisible>", so any contains check against it fails.
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(fichier);
    if (!pdf)
        return QStringLiteral("<illisible>");
    QString texte;
    for (int i = 0; i < pdf->numPages(); ++i)
        texte += pdf->page(i)->text(QRectF()) + QStringLiteral("\f");
    return sansBlancs(texte);
}

int pagesPdf(const QString& fichier) {
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(fichier);
    // -1 is never a real page count, so a missing or unreadable file fails every page-count
    // comparison.
    return pdf ? pdf->numPages() : -1;
}

}  // namespace

// Needed for QTest::addColumn and QFETCH to carry the schedule type in the data-driven tests.
Q_DECLARE_METATYPE(TypeEmploiDuTemps)

class TestImpression : public Banc {
    Q_OBJECT

public:
    TestImpression() : Banc(kAnnee) {}

private slots:
    // This runs once before the test slots. The year opens without access options, is then
    // registered as active with its dates, and the session opens on it. The school is seeded next,
    // and remettre supplies the configuration row that semerEcole does not write.
    void initTestCase() {
        ouvrirAnnee(kAnnee, {.acces = Ouverture::Aucun});
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active, date_debut, date_fin) VALUES "
                                    "('2032/2033', '1', '2032-09-08', '2033-06-30')"));
        testdb::openSession(kAnnee);
        semerEcole();
        remettre();
    }
    // Runs after each test and after each data row. Clearing the modal handler matters because the
    // handlers capture test locals by reference, and those locals no longer exist once the test
    // returns.
    void cleanup() {
        remettre();
        setModalHandler({});
    }

    void classe() {
        // 6A has the grouped mathematics course on Monday slot 1 and history on Tuesday slot 2.
        // Its withdrawn course on Monday slot 5 must not appear.
        const Document d = imprimer(TypeEmploiDuTemps::Classe, "6A");
        // The school's bilingual header.
        QCOMPARE(d.texte("QRLabelRepublique"), QString("REPUBLIQUE DU CAMEROUN"));
        QCOMPARE(d.texte("QRLabelPaixTravailPatrie"), QString("Paix-Travail-Patrie"));
        QCOMPARE(d.texte("QRLabelMinistere"), QString("MINISTERE DES ENSEIGNEMENTS SECONDAIRES"));
        QCOMPARE(d.texte("QRLabelRepublic"), QString("REPUBLIC OF CAMEROON"));
        QCOMPARE(d.texte("QRLabelPeaceWorkFatherland"), QString("Peace-Work-Fatherland"));
        QCOMPARE(d.texte("QRLabelMinistry"), QString("MINISTRY OF SECONDARY EDUCATION"));
        QCOMPARE(d.texte("QRLabelNomFr"), QString("Lycée de Test"));
        QCOMPARE(d.texte("QRLabelNomEn"), QString("Test High School"));
        QCOMPARE(d.texte("QRLabelDeviseFr"), QString("Travail"));
        QCOMPARE(d.texte("QRLabelDeviseEn"), QString("Work"));
        QCOMPARE(d.texte("QRLabelAdresseFr"), QString("B.P. 12 Tél. 222 Yaoundé"));
        QCOMPARE(d.texte("QRLabelAdresseEn"), QString("PO Box 12 Phone 222 Yaoundé"));
        QCOMPARE(d.texte("QRLabelAnneeFr"), QString("Année scolaire: 2032/2033"));
        QCOMPARE(d.texte("QRLabelAnneeEn"), QString("Academic year: 2032/2033"));
        QCOMPARE(d.texte("QRLabelTitre"), QString("Emploi du Temps"));
        // The subject, the legend, no teacher lines; the subject stands
        // where the function line would.
        QCOMPARE(d.texte("QRLabelEnseignant"), QString("Classe : 6A - Sixième A"));
        QCOMPARE(d.texte("QRLabelDetails"), QString("Détails: Matière - Salle - Enseignant"));
        // These teacher-only labels must all read empty in a class schedule.
        for (const char* vide : {"QRLabelMatriculeStatut", "QRLabelFonction", "QRLabelAncienneté", "QRLabelGrade",
                                 "QRLabelTelephone", "QRLabelNombreHeuresFaites", "QRLabelClassesTenues"})
            QVERIFY2(d.texte(QString::fromUtf8(vide)).isEmpty(), vide);
        const BandeImprimee* entete = d.doc().bandesImprimees(TypeBande::EnTetePage).first();
        // The class line shares the top edge of the function label, the line a teacher's schedule
        // would use.
        QCOMPARE(entete->element("QRLabelEnseignant")->rect.top(), entete->element("QRLabelFonction")->rect.top());
        // Titles, lines, counts, total, signature, footer.
        const BandeImprimee* titres = d.doc().bandesImprimees(TypeBande::EnTeteColonnes).first();
        QStringList entetes;
        for (const ElementImprime& e : titres->elements)
            entetes.append(e.texte);
        QCOMPARE(entetes, (QStringList{"Horaires", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"}));
        // Ten rows, one per slot, the break row included.
        QCOMPARE(d.doc().bandesImprimees(TypeBande::Detail).size(), 10);
        // A class cell reads subject-room with no spaces around the hyphen, then the teacher on a
        // second line. Teacher and room cells use " - " instead.
        QCOMPARE(d.jours(0), semaine({{0, "Mathématiques-S1\nM. Mballa Jean"}}));
        QCOMPARE(d.jours(1), semaine({{1, "Histoire-S1\nMme Ngo Awa"}}));
        QCOMPARE(d.jours(4), semaine({}));  // the withdrawn course
        // One course on Monday and one on Tuesday give 1 and 1. The total below is therefore 2.
        QCOMPARE(d.nbh(), (QStringList{"1", "1", "", "", "", "", ""}));
        QCOMPARE(d.texte("QRLabelNombreHeuresDues"), QString("2 heures de cours par semaine"));
        QCOMPARE(d.texte("QRLabelLeProviseur"), QString("Le Proviseur"));
        // Only the start of the footer is fixed; anything after it is not checked.
        QVERIFY(d.texte("QRLabelPiedPage").startsWith("VELMIS Horalinea 2019"));
        QCOMPARE(d.texte("QRSysData2"), QString("Page 1 / 1"));
        QCOMPARE(d.doc().pages().size(), 1);
        // Sizes are in tenths of a millimetre, so 2100 × 2970 is A4 portrait.
        QCOMPARE(d.doc().pages().first().taille, QSizeF(2100, 2970));
    }

    void enseignant() {
        // T1 teaches course 10 (6A and 6B together, Monday slot 1) and course 12 (5A, Wednesday
        // slot 4). Grade 1 gives 18 hours due, and remettre's entry date gives one year of
        // seniority.
        const Document d = imprimer(TypeEmploiDuTemps::Enseignant, "T1");
        QCOMPARE(d.texte("QRLabelEnseignant"), QString("Enseignant : M. Mballa Jean"));
        QCOMPARE(d.texte("QRLabelDetails"), QString("Détails: Matière - Salle - Liste des classes"));
        QCOMPARE(d.texte("QRLabelMatriculeStatut"), QString("Statut : Fonctionnaire - Matricule : 123-A"));
        QCOMPARE(d.texte("QRLabelFonction"), QString("Fonction : Enseignant"));
        QCOMPARE(d.texte("QRLabelGrade"), QString("Grade : PLEG"));
        QCOMPARE(d.texte("QRLabelAncienneté"), QString("Ancienneté : 1 an"));
        QCOMPARE(d.texte("QRLabelTelephone"), QString("Tél. : 699 00 11"));
        QCOMPARE(d.texte("QRLabelNombreHeuresDues"), QString("Nombre d'heures dues : 18"));
        // The grouped course shows both classes.
        QCOMPARE(d.jours(0), semaine({{0, "Mathématiques - S1\n6A, 6B"}}));
        QCOMPARE(d.jours(3), semaine({{2, "Mathématiques - Labo\n5A"}}));
        QCOMPARE(d.jours(1), semaine({}));
        QCOMPARE(d.nbh(), (QStringList{"1", "", "1", "", "", "", ""}));
        // Hours done count courses, not class-lessons. Course 10 carries two class-lessons yet
        // counts once, so 1 + 1 gives 2.
        QCOMPARE(d.texte("QRLabelNombreHeuresFaites"), QString("Nombre d'heures faites : 2"));
        // Classes are listed in the order of their courses: the two from Monday's course, then 5A.
        QCOMPARE(d.texte("QRLabelClassesTenues"), QString("Classes tenues : 6A, 6B, 5A"));
    }

    // Days stored by other workstations or tools in another spelling land
    // in the same columns and count the same.
    void joursEcritsAutrement() {
        // The guard puts the usual spellings back even when a failing QCOMPARE returns early from
        // the test.
        const auto remettreJours = qScopeGuard([] {
            testdb::exec(QStringLiteral("UPDATE %1 SET jour = CASE id WHEN 10 THEN 'Lundi' WHEN 12 THEN 'Mercredi' "
                                        "ELSE jour END").arg(T("cours")));
        });
        // Lowercase, a leading space, an accent and uppercase. All of them must still land in the
        // Monday and Wednesday columns and be counted.
        testdb::exec(QStringLiteral("UPDATE %1 SET jour = CASE id WHEN 10 THEN 'lundi' WHEN 12 THEN ' MÉRCREDI' ELSE "
                                    "jour END").arg(T("cours")));
        const Document d = imprimer(TypeEmploiDuTemps::Enseignant, "T1");
        QCOMPARE(d.jours(0), semaine({{0, "Mathématiques - S1\n6A, 6B"}}));
        QCOMPARE(d.jours(3), semaine({{2, "Mathématiques - Labo\n5A"}}));
        QCOMPARE(d.nbh(), (QStringList{"1", "", "1", "", "", "", ""}));
        QCOMPARE(d.texte("QRLabelNombreHeuresFaites"), QString("Nombre d'heures faites : 2"));
    }

    // No status, function, grade, date of entry or phone.
    void enseignantSansFiche() {
        // T2 has a NULL phone, grade, function and entry date, and an empty status.
        const Document d = imprimer(TypeEmploiDuTemps::Enseignant, "T2");
        QCOMPARE(d.texte("QRLabelEnseignant"), QString("Enseignant : Mme Ngo Awa"));
        QCOMPARE(d.texte("QRLabelMatriculeStatut"), QString());
        // With no function, the function line still prints, with "Aucune". With no status, the
        // status line stays empty.
        QCOMPARE(d.texte("QRLabelFonction"), QString("Fonction : Aucune"));
        QCOMPARE(d.texte("QRLabelGrade"), QString());
        QCOMPARE(d.texte("QRLabelAncienneté"), QString("Ancienneté : "));
        QCOMPARE(d.texte("QRLabelTelephone"), QString("Tél. : "));
        // With no grade, the hours due are 22, the same figure heuresDues gets for grade 3.
        QCOMPARE(d.texte("QRLabelNombreHeuresDues"), QString("Nombre d'heures dues : 22"));
        QCOMPARE(d.jours(1), semaine({{1, "Histoire - S1\n6A"}}));
        QCOMPARE(d.texte("QRLabelClassesTenues"), QString("Classes tenues : 6A"));
    }

    void salle() {
        // Room 1 hosts courses 10 and 11, and the withdrawn course 13, which must not show.
        const Document d = imprimer(TypeEmploiDuTemps::Salle, "1");
        QCOMPARE(d.texte("QRLabelEnseignant"), QString("Salle : S1"));
        QCOMPARE(d.texte("QRLabelDetails"), QString("Détails:  Matière - Enseignant - Liste des Classes"));
        QCOMPARE(d.texte("QRLabelFonction"), QString());
        // A room cell gives the subject and the teacher, then the classes on a second line.
        QCOMPARE(d.jours(0), semaine({{0, "Mathématiques - M. Mballa Jean\n6A, 6B"}}));
        QCOMPARE(d.jours(1), semaine({{1, "Histoire - Mme Ngo Awa\n6A"}}));
        QCOMPARE(d.nbh(), (QStringList{"1", "1", "", "", "", "", ""}));
        // A room reuses the hours-due label for its weekly total and leaves the hours-done label
        // empty.
        QCOMPARE(d.texte("QRLabelNombreHeuresDues"), QString("2 heures de cours par semaine"));
        QCOMPARE(d.texte("QRLabelNombreHeuresFaites"), QString());
        QCOMPARE(d.texte("QRLabelClassesTenues"), QString());
    }

    // Every slot row with empty days, no count, no total; the break row in
    // gray with its times.
    void classeSansCoursEtPause() {
        // 6C has no class-lesson, so no course can reach it.
        const Document d = imprimer(TypeEmploiDuTemps::Classe, "6C");
        const QList<const BandeImprimee*> lignes = d.doc().bandesImprimees(TypeBande::Detail);
        QCOMPARE(lignes.size(), 10);
        for (int i = 0; i < lignes.size(); ++i)
            QCOMPARE(d.jours(i), semaine({}));
        // A day without a course shows an empty count, not 0.
        QCOMPARE(d.nbh(), QStringList(7, QString()));
        QCOMPARE(d.texte("QRLabelNombreHeuresDues"), QString());
        // Row index 2 is the third slot, the break. It keeps its times and is painted gray, both
        // the whole band and the time cell.
        QCOMPARE(lignes[2]->texte("PlageHoraireQRLabel"), QString("10:00 - 10:55"));
        QCOMPARE(lignes[2]->fond, QColor(192, 192, 192));
        QCOMPARE(lignes[2]->element("PlageHoraireQRLabel")->fond, QColor(192, 192, 192));
        QCOMPARE(lignes[1]->texte("PlageHoraireQRLabel"), QString("09:00 - 09:55"));
        // Ordinary slot rows stay white.
        QCOMPARE(lignes[1]->fond, QColor(Qt::white));
    }

    // A Sunday course counts like any other day, in its column and in the
    // week's total.
    void dimancheCompte_data() {
        // The type and code pick the schedule. The cell is the expected Sunday text on slot 2, and
        // the last two columns name the label that carries the weekly total and its text.
        QTest::addColumn<TypeEmploiDuTemps>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cellule");
        QTest::addColumn<QStringList>("nbh");
        QTest::addColumn<QString>("totalLabel");
        QTest::addColumn<QString>("total");
        // 6A gains Sunday on top of Monday and Tuesday, so 1 + 1 + 1 gives 3.
        QTest::newRow("class") << TypeEmploiDuTemps::Classe << "6A" << "Mathématiques-S1\nM. Mballa Jean"
                               << QStringList{"1", "1", "", "", "", "", "1"} << "QRLabelNombreHeuresDues"
                               << "3 heures de cours par semaine";
        // Only class-lesson 1 (6A) is linked to the Sunday course, so the teacher's cell lists 6A
        // alone. T1's week becomes Monday, Wednesday and Sunday.
        QTest::newRow("teacher") << TypeEmploiDuTemps::Enseignant << "T1" << "Mathématiques - S1\n6A"
                                 << QStringList{"1", "", "1", "", "", "", "1"} << "QRLabelNombreHeuresFaites"
                                 << "Nombre d'heures faites : 3";
        QTest::newRow("room") << TypeEmploiDuTemps::Salle << "1" << "Mathématiques - M. Mballa Jean\n6A"
                              << QStringList{"1", "1", "", "", "", "", "1"} << "QRLabelNombreHeuresDues"
                              << "3 heures de cours par semaine";
    }
    void dimancheCompte() {
        QFETCH(TypeEmploiDuTemps, type);
        QFETCH(QString, code);
        QFETCH(QString, cellule);
        QFETCH(QStringList, nbh);
        QFETCH(QString, totalLabel);
        QFETCH(QString, total);
        // Id 20 lies within remettre's cleanup range, so this course and its link are removed
        // after each row. It uses slot 2 in room 1 on Sunday.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, idheure, jour, id_salle, valide) VALUES (20, 2, 'Dimanche', 1, '1')")
                         .arg(T("cours")));
        // Links class-lesson 1, 6A mathematics with T1 in room 1, to the new course.
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (1, 20)").arg(T("classe_lecon_cours")));
        const Document d = imprimer(type, code);
        // Row 1 is slot 2, and the last of the seven day texts is Sunday.
        QCOMPARE(d.jours(1).last(), cellule);
        QCOMPARE(d.nbh(), nbh);
        QCOMPARE(d.texte(totalLabel), total);
    }

    void heuresDues_data() {
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("affichees");
        QTest::addColumn<QString>("attendu");
        // Grade 1 gives 18 hours, grade 2 gives 20 and any other grade gives 22. heure_du_edt at
        // '0' leaves the label empty whatever the grade.
        QTest::newRow("PLEG") << 1 << "1" << "Nombre d'heures dues : 18";
        QTest::newRow("PLEG, not printed") << 1 << "0" << "";
        QTest::newRow("PCEG") << 2 << "1" << "Nombre d'heures dues : 20";
        QTest::newRow("another grade") << 3 << "1" << "Nombre d'heures dues : 22";
    }
    void heuresDues() {
        QFETCH(int, grade);
        QFETCH(QString, affichees);
        QFETCH(QString, attendu);
        // remettre puts grade 1 and the configuration row back after each row.
        testdb::exec(QStringLiteral("UPDATE %1 SET id_grade = %2 WHERE mat = 'T1'").arg(T("personnel")).arg(grade));
        testdb::exec(QStringLiteral("UPDATE %1 SET heure_du_edt = '%2'").arg(T("configuration"), affichees));
        QCOMPARE(imprimer(TypeEmploiDuTemps::Enseignant, "T1").texte("QRLabelNombreHeuresDues"), attendu);
    }

    void anciennete_data() {
        QTest::addColumn<int>("ans");  // years before the server's year; -1 for no date
        QTest::addColumn<QString>("attendu");
        // One row per case: the same year gives "Aucune", one year gives the singular "an",
        // several give "ans", and no date leaves the value empty.
        QTest::newRow("this year") << 0 << "Ancienneté : Aucune";
        QTest::newRow("last year") << 1 << "Ancienneté : 1 an";
        QTest::newRow("seven years") << 7 << "Ancienneté : 7 ans";
        QTest::newRow("no date") << -1 << "Ancienneté : ";
    }
    void anciennete() {
        QFETCH(int, ans);
        QFETCH(QString, attendu);
        // MAKEDATE(year, 1) is 1 January of that year. An ans of 7 therefore gives 1 January seven
        // years before the server's current year, and -1 stores NULL.
        testdb::exec(QStringLiteral("UPDATE %1 SET date_entree_administration = %2 WHERE mat = 'T1'")
                         .arg(T("personnel"), ans < 0 ? QStringLiteral("NULL")
                                                      : QStringLiteral("MAKEDATE(YEAR(CURDATE()) - %1, 1)").arg(ans)));
        QCOMPARE(imprimer(TypeEmploiDuTemps::Enseignant, "T1").texte("QRLabelAncienneté"), attendu);
    }

    // Without a configuration row the header keeps its design texts.
    void sansConfiguration() {
        // No configuration row at all. remettre writes it again after the test.
        testdb::exec(QStringLiteral("DELETE FROM %1").arg(T("configuration")));
        const Document d = imprimer(TypeEmploiDuTemps::Enseignant, "T1");
        QCOMPARE(d.texte("QRLabelNomFr"), QString("NOM DE L'ETABLISSEMENT"));
        QCOMPARE(d.texte("QRLabelAnneeFr"), QString("Année scolaire: "));
        QCOMPARE(d.texte("QRLabelLeProviseur"), QString("Le Proviseur"));
        // Without the configuration row, the hours-due line is not printed even for a graded
        // teacher.
        QCOMPARE(d.texte("QRLabelNombreHeuresDues"), QString());
        // The week itself does not depend on the configuration.
        QCOMPARE(d.jours(0), semaine({{0, "Mathématiques - S1\n6A, 6B"}}));
    }

    // Twelve slots: one taller page, rows × detail + header + summary +
    // footer + Add_Height.
    void douzeCreneaux() {
        // Slots 11 and 12 are not breaks. remettre deletes them again.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, debut, fin, pause) VALUES (11, '18:00', '18:55', '0'), "
                                    "(12, '19:00', '19:55', '0')")
                         .arg(T("heures")));
        const Document d = imprimer(TypeEmploiDuTemps::Classe, "6A");
        QCOMPARE(d.doc().pages().size(), 1);
        QCOMPARE(d.doc().bandesImprimees(TypeBande::Detail).size(), 12);
        // 12 × 160 + 720 + 300 + 60 + 150 = 3150 tenths of a millimetre, or 315 mm. This is taller
        // than A4's 297 mm, yet it still makes one page.
        QCOMPARE(d.doc().pages().first().taille.height(), 12 * 160 + 720 + 300 + 60 + 150.0);
        QCOMPARE(d.doc().bandesImprimees(TypeBande::Resume).size(), 1);
    }

    // The page set-up the user chooses in the preview is kept: turned to
    // landscape, the page keeps the A4 width across and the landscape
    // orientation, on the printer as in the PDF saved from the preview;
    // a week of more than ten slots only grows the page's height (it
    // became a 297 x 297 page); the week spreads across the page. Turned back, the paper is A4 portrait again.
    void paysageGardeLaLargeur_data() {
        QTest::addColumn<int>("creneaux");
        QTest::addColumn<double>("hauteur");  // mm
        QTest::newRow("ten slots: A4 landscape") << 10 << 210.0;
        // The same 3150 tenths give 315 mm, the height the twelve-slot page keeps in landscape.
        QTest::newRow("twelve slots: one taller page") << 12 << (12 * 160 + 720 + 300 + 60 + 150) / 10.0;
    }
    void paysageGardeLaLargeur() {
        QFETCH(int, creneaux);
        QFETCH(double, hauteur);
        // Only the twelve-slot row adds the extra slots. remettre removes them after the row.
        if (creneaux == 12)
            testdb::exec(QStringLiteral("INSERT INTO %1 (id, debut, fin, pause) VALUES (11, '18:00', '18:55', '0'), "
                                        "(12, '19:00', '19:55', '0')")
                             .arg(T("heures")));
        ScriptedServices services;
        QTemporaryDir dossier;
        // The file dialogs answer in queue order. The first PDF export saves into the temporary
        // folder; the second targets a subfolder that does not exist.
        services.dialogs().fileNames.enqueue(dossier.filePath("paysage.pdf"));
        services.dialogs().fileNames.enqueue(dossier.filePath("absent/paysage.pdf"));
        QPageLayout paysage, portrait;
        // Called in place of running the modal preview. It works the preview's controls and
        // returns 1 as the dialog's result.
        setModalHandler([&](QDialog& d) {
            auto* apercu = qobject_cast<QPrintPreviewDialog*>(&d);
            auto* vue = d.findChild<QPrintPreviewWidget*>();
            vue->updatePreview();
            vue->setLandscapeOrientation();  // the preview's landscape button
            // The layout is captured right after the switch to landscape, before either export.
            paysage = apercu->printer()->pageLayout();
            d.findChild<QAction*>(kActionExporterPdf)->trigger();
            d.findChild<QAction*>(kActionExporterPdf)->trigger();  // into a folder that is not there
            // Switching back to portrait shows whether the paper goes back to A4 or keeps the
            // taller height.
            vue->setPortraitOrientation();
            portrait = apercu->printer()->pageLayout();
            return 1;
        });
        OuvrirEmploiDuTempsClasse("6A");

        QCOMPARE(paysage.orientation(), QPageLayout::Landscape);
        // toSize rounds to whole millimetres, so 297 × 315 matches whatever small fraction the
        // page layout carries.
        QCOMPARE(paysage.fullRect(QPageLayout::Millimeter).size().toSize(), QSizeF(297, hauteur).toSize());
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(dossier.filePath("paysage.pdf"));
        QVERIFY(pdf);
        const QSizeF points = pdf->page(0)->pageSizeF();
        // Poppler gives sizes in points, and 1 point is 25.4 / 72 mm. A 297 mm width is about 842
        // points.
        QCOMPARE(qRound(points.width() / 72 * 25.4), 297);
        QCOMPARE(qRound(points.height() / 72 * 25.4), qRound(hauteur));
        // A landscape A4 page holds the ten-slot week on two pages. The taller page holds twelve
        // slots on one.
        QCOMPARE(pdf->numPages(), creneaux == 12 ? 1 : 2);
        // The week spreads across the landscape page: the last day's column
        // ends by the right margin instead of where the portrait page ended.
        double finDimanche = 0;
        // The centre of the "Dimanche" heading, converted to millimetres, must land between 260
        // and 287 mm. That is past the 210 mm a portrait page would end at and inside the 297 mm
        // landscape width.
        for (const auto& boite : pdf->page(0)->textList())
            if (boite->text() == QStringLiteral("Dimanche"))
                finDimanche = boite->boundingBox().center().x() / 72 * 25.4;
        QVERIFY2(finDimanche > 260 && finDimanche < 287, qPrintable(QString::number(finDimanche)));
        QCOMPARE(portrait.orientation(), QPageLayout::Portrait);
        QCOMPARE(portrait.fullRect(QPageLayout::Millimeter).size().toSize(),
                 QSizeF(210, creneaux == 12 ? hauteur : 297).toSize());

        // The failed save says once that an error occurred.
        const QList<ScriptedDialogs::Box> boites = services.dialogs().take();
        QCOMPARE(boites.last().kind, QStringLiteral("error"));
        // The phrase must appear exactly once, and the message must name the path that failed.
        QCOMPARE(boites.last().text.count(QStringLiteral("Une erreur est survenue")), 1);
        QVERIFY2(boites.last().text.contains(dossier.filePath("absent/paysage.pdf")), qPrintable(boites.last().text));
    }

    // A document reads its week in a fixed number of statements, however
    // many courses it shows.
    void instructions_data() {
        QTest::addColumn<TypeEmploiDuTemps>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("attendu");
        // The expected counts stay the same whether 6A with its courses or 6C without any is
        // loaded. The teacher load uses one more statement than the class and room loads.
        QTest::newRow("class with courses") << TypeEmploiDuTemps::Classe << "6A" << 4;
        QTest::newRow("class without course") << TypeEmploiDuTemps::Classe << "6C" << 4;
        QTest::newRow("teacher") << TypeEmploiDuTemps::Enseignant << "T1" << 5;
        QTest::newRow("room") << TypeEmploiDuTemps::Salle << "1" << 4;
    }
    void instructions() {
        QFETCH(TypeEmploiDuTemps, type);
        QFETCH(QString, code);
        QFETCH(int, attendu);
        TAPDataModule& dm = TAPDataModule::instance();
        // The difference between the two counter readings is taken, so statements run by earlier
        // tests do not count.
        const quint64 avant = dm.statementCount();
        ChargerEmploiDuTemps(type, code, kAnnee);
        QCOMPARE(int(dm.statementCount() - avant), attendu);
    }

    void codesInconnus_data() {
        QTest::addColumn<TypeEmploiDuTemps>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("class") << TypeEmploiDuTemps::Classe << "6Z" << "Aucune classe n'a le code « 6Z ».";
        QTest::newRow("teacher") << TypeEmploiDuTemps::Enseignant << "X9" << "Aucun enseignant n'a le matricule « X9 ».";
        QTest::newRow("room") << TypeEmploiDuTemps::Salle << "99" << "Aucune salle n'a l'identifiant « 99 ».";
        // A non-numeric room code is reported with the code as given, not with a converted number.
        QTest::newRow("room, not a number") << TypeEmploiDuTemps::Salle << "S1" << "Aucune salle n'a l'identifiant « S1 ».";
    }
    void codesInconnus() {
        QFETCH(TypeEmploiDuTemps, type);
        QFETCH(QString, code);
        QFETCH(QString, message);
        try {
            ChargerEmploiDuTemps(type, code, kAnnee);
            // Reached only if loading does not throw. An unknown code must raise AppError with the
            // exact message.
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), message);
        }
    }

    // What the choosers call: the modal preview (maximized for a teacher)
    // with its exports; an unknown code shows an error and opens nothing.
    void ouvrir() {
        ScriptedServices services;
        QTemporaryDir dossier;
        bool maximise = false;
        QString titre;
        // The ICS path is queued before the workbook path, in the same order the handler triggers
        // the two exports.
        services.dialogs().fileNames.enqueue(dossier.filePath("t1.ics"));
        services.dialogs().fileNames.enqueue(dossier.filePath("t1.xlsx"));
        setModalHandler([&](QDialog& d) {
            maximise = d.windowState().testFlag(Qt::WindowMaximized);
            titre = d.windowTitle();
            d.findChild<QAction*>("ActionExporterICalendar")->trigger();
            d.findChild<QAction*>("ActionExporterClasseur")->trigger();
            // The result is 1 only when the dialog really is a print preview, so any other dialog
            // that reached the handler would return 0.
            return qobject_cast<QPrintPreviewDialog*>(&d) ? 1 : 0;
        });
        OuvrirEmploiDuTempsEnseignant("T1");
        // The preview is maximized for a teacher's schedule.
        QVERIFY(maximise);
        QCOMPARE(titre, QString("VELMIS Horalinea 2019 - Enseignant : M. Mballa Jean"));
        QCOMPARE(evenements(QString::fromUtf8([&] {
                                QFile f(dossier.filePath("t1.ics"));
                                f.open(QIODevice::ReadOnly);
                                return f.readAll();
                            }()))
                     .size(),
                 2);
        // The single sheet is named from the teacher's name and matricule.
        QCOMPARE(Classeur(dossier.filePath("t1.xlsx")).feuilles, QStringList{"Mballa Jean T1"});
        // Each successful export plays the success sound once.
        QCOMPARE(services.sounds().played, (QStringList{kSonSucces, kSonSucces}));
        // Clears the boxes recorded by the exports, so the check below sees only the error box.
        services.dialogs().take();

        int ouvertures = 0;
        // Counts how many dialogs open. An unknown code must open none.
        setModalHandler([&](QDialog&) { return ++ouvertures; });
        OuvrirEmploiDuTempsClasse("6Z");
        QCOMPARE(ouvertures, 0);
        QCOMPARE(services.dialogs().take(),
                 (QList<ScriptedDialogs::Box>{
                     {"error", "Une erreur est survenue. Opération annulée.\r\nAucune classe n'a le code « 6Z »."}}));
        QCOMPARE(services.sounds().played.last(), kSonEchec);
    }

    void pdf() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("6A.pdf");
        // The output format comes from the file's extension. Here .pdf writes the printed
        // document.
        ExporterEmploiDuTemps(TypeEmploiDuTemps::Classe, "6A", kAnnee, chemin);
        const QString texte = textePdf(chemin);
        // Cell text wraps inside its column, so the subject is matched only up to its hyphen and
        // the teacher separately. All expected texts are compared after removing white space.
        for (const char* attendu : {"REPUBLIQUE DU CAMEROUN", "REPUBLIC OF CAMEROON", "Lycée de Test", "Emploi du Temps",
                                    "Classe : 6A - Sixième A", "Horaires", "Mathématiques-", "Mballa Jean",
                                    "2 heures de cours par semaine", "Le Proviseur", "Page 1 / 1"})
            QVERIFY2(texte.contains(sansBlancs(QString::fromUtf8(attendu))), attendu);
        QCOMPARE(pagesPdf(chemin), 1);
    }

    // Weekly events from the first day of the year that falls on the
    // course's day to the year's last day, with room, teacher and classes.
    void icalendar() {
        // The events are built from the loaded schedule and the year's calendar together.
        const EmploiDuTemps t1 = ChargerEmploiDuTemps(TypeEmploiDuTemps::Enseignant, "T1", kAnnee);
        const CalendrierExport annee = ChargerCalendrierExport(kAnnee);
        // The start date comes from the annee_scolaire row inserted in initTestCase.
        QCOMPARE(annee.debut, QDate(2032, 9, 8));
        const QString texte = TexteICalendar(t1, annee);
        const QList<Evenement> liste = evenements(texte);
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].resume, QString("Mathématiques"));
        QCOMPARE(liste[0].lieu, QString("Labo"));
        // Slot 4 starts at 11:00 and runs to 11:55. The year begins on a Wednesday, so the
        // Wednesday course starts on its first day.
        QCOMPARE(liste[0].debut, QString("20320908T110000"));  // Wednesday, the year's first day
        QCOMPARE(liste[0].fin, QString("20320908T115500"));
        QCOMPARE(liste[0].description, QString("Enseignant : M. Mballa Jean\nClasse : 5A"));
        // Monday slot 1 at 08:00 starts on 13 September, the first Monday on or after the 8th.
        QCOMPARE(liste[1].debut, QString("20320913T080000"));  // the first Monday
        QCOMPARE(liste[1].lieu, QString("S1"));
        // The grouped course lists both classes under a plural "Classes", while a single class
        // takes "Classe".
        QCOMPARE(liste[1].description, QString("Enseignant : M. Mballa Jean\nClasses : 6A, 6B"));
        // The last Wednesday's course, 29 June 2033 at 11:00 in Douala (UTC+1).
        QVERIFY(texte.contains("RRULE:FREQ=WEEKLY;UNTIL=20330629T100000Z"));

        const EmploiDuTemps s1 = ChargerEmploiDuTemps(TypeEmploiDuTemps::Classe, "6A", kAnnee);
        // 6A's Monday mathematics and Tuesday history make two events, and the withdrawn course
        // adds none. Sorted by start, Tuesday's history comes second.
        const QList<Evenement> classe = evenements(TexteICalendar(s1, annee));
        QCOMPARE(classe.size(), 2);
        QCOMPARE(classe[1].description, QString("Enseignant : Mme Ngo Awa\nClasse : 6A"));
    }

    void classeur() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("6A.xlsx");
        ExporterEmploiDuTemps(TypeEmploiDuTemps::Classe, "6A", kAnnee, chemin);
        const Classeur c(chemin);
        // The single sheet is named after the class code.
        QCOMPARE(c.feuilles, QStringList{"Classe 6A"});
        const QHash<QString, QString>& f = c.cellules.first();
        // Rows follow the printed document: the subject on row 2, the headings on row 4 from A to
        // H, the ten slots on rows 5 to 14, the counts on row 15 and the weekly total on row 17.
        QCOMPARE(f.value("A2"), QString("Classe : 6A - Sixième A"));
        QCOMPARE(f.value("A4"), QString("Horaires"));
        QCOMPARE(f.value("H4"), QString("Dimanche"));
        QCOMPARE(f.value("A5"), QString("08:00 - 08:55"));
        // B is Monday and row 5 is slot 1. C6 is Tuesday on slot 2.
        QCOMPARE(f.value("B5"), QString("Mathématiques-S1\nM. Mballa Jean"));
        QCOMPARE(f.value("C6"), QString("Histoire-S1\nMme Ngo Awa"));
        QCOMPARE(f.value("A15"), QString("Heures"));
        // Monday's count of 1.
        QCOMPARE(f.value("B15"), QString("1"));
        QCOMPARE(f.value("A17"), QString("2 heures de cours par semaine"));

        // An extension outside the supported formats throws AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, ExporterEmploiDuTemps(TypeEmploiDuTemps::Classe, "6A", kAnnee,
                                                                 dossier.filePath("6A.odt")));
        // A folder that does not exist also throws AppError rather than writing elsewhere.
        QVERIFY_THROWS_EXCEPTION(AppError, ExporterEmploiDuTemps(TypeEmploiDuTemps::Classe, "6A", kAnnee,
                                                                 dossier.filePath("absent/6A.xlsx")));
    }

    // Every schedule into a folder; names made of codes stay inside it.
    void toutExporter() {
        // The codes hold a path segment, a slash, and an underscore that collides with the slash
        // once it is replaced. remettre deletes these classes again.
        testdb::exec(QStringLiteral("INSERT INTO %1 (code, lib, niv) VALUES ('../6Z', 'Piège', '6E'), "
                                    "('6/A', 'Barre', '6E'), ('6_A', 'Souligné', '6E')")
                         .arg(T("classe")));
        QTemporaryDir racine;
        const QString dossier = racine.filePath("edt");
        QList<int> etapes;
        const BilanExport bilan = ExporterTousLesEmploisDuTemps(
            kAnnee, dossier, [&](int fait, int total, const QString&) { etapes.append(total - fait); });
        // Four seeded classes plus three added make 7 classes, with 2 teachers and 2 rooms.
        QCOMPARE(bilan.emplois, 7 + 2 + 2);
        QCOMPARE(etapes.last(), 0);
        // The first call reports 26 steps remaining, 11 schedules × 2 + 4. The last call reports
        // none.
        QCOMPARE(etapes.first(), 11 * 2 + 4);
        // Dots and slashes in a code become underscores: "../6Z" gives "Classe_" followed by
        // "___6Z". "6/A" and "6_A" both give "6_A", so one of the two files takes the suffix "_2".
        for (const char* f : {"classes/Classe_6A.pdf", "classes/Classe_6A.ics", "classes/Classe____6Z.pdf",
                              "classes/Classe_6_A.pdf", "classes/Classe_6_A_2.pdf", "enseignants/Enseignant_T1.ics",
                              "salles/Salle_2_Labo.pdf", "Emplois du temps des classes.pdf", "Emplois du temps.xlsx"})
            QVERIFY2(QFile::exists(dossier + "/" + f), f);
        // Nothing was written beside the target folder, so no name reached outside it.
        QCOMPARE(QDir(racine.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"edt"});
        // The folder holds three subfolders, three combined PDFs and the workbook.
        QCOMPARE(QDir(dossier).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 3 + 3 + 1);
        // Each class has a PDF and an ICS file.
        QCOMPARE(QDir(dossier + "/classes").entryList(QDir::Files).size(), 7 * 2);
        // The combined class document has one page per class, seven in all.
        QCOMPARE(pagesPdf(dossier + "/Emplois du temps des classes.pdf"), 7);
        QCOMPARE(pagesPdf(dossier + "/Emplois du temps des enseignants.pdf"), 2);
        QVERIFY(textePdf(dossier + "/Emplois du temps des salles.pdf").contains(sansBlancs("Salle : Labo")));
        const Classeur c(dossier + "/Emplois du temps.xlsx");
        QCOMPARE(c.feuilles.size(), 11);
        // In a sheet name, only the slash of "../6Z" is replaced; the dots stay.
        QVERIFY(c.feuilles.contains("Classe .._6Z"));
        // B5 of room S1's sheet is Monday slot 1, the grouped course.
        QCOMPARE(c.cellules[c.feuilles.indexOf("Salle S1")].value("B5"), QString("Mathématiques - M. Mballa Jean\n6A, 6B"));
    }

    // horalinea-export with the program's settings file: the active year
    // or --annee, a clear message for an unknown code.
    void ligneDeCommande() {
        const OutilLigneDeCommande outil;
        // The account is active and holds the permission to print schedules. Its password reaches
        // the tool only on standard input.
        OutilLigneDeCommande::ajouterCompte(kAnnee, "imprimeur", "secret", true, {"HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS"});
        // Every run logs in as that account and answers the password prompt on standard input.
        // Standard error is handed back only when the caller asks for it.
        auto lancer = [&outil](const QStringList& arguments, QString* erreurs = nullptr) {
            const OutilLigneDeCommande::Sortie s = outil.lancer(
                QStringLiteral("horalinea-export"), QStringList{"--login", "imprimeur"} + arguments, "secret\n");
            if (erreurs)
                *erreurs = s.erreurs;
            return s.code;
        };
        // Without --annee the tool uses the active year, which initTestCase set. The .pdf
        // extension selects the PDF output.
        QCOMPARE(lancer({"--salle", "2", "-o", outil.chemin("labo.pdf")}), 0);
        QVERIFY(textePdf(outil.chemin("labo.pdf")).contains(sansBlancs("Salle : Labo")));
        QCOMPARE(lancer({"--enseignant", "T2", "--annee", kAnnee, "-o", outil.chemin("t2.ics")}), 0);
        QVERIFY(QFile::exists(outil.chemin("t2.ics")));

        QString erreurs;
        // An unknown class code exits with status 1 and quotes the AppError message after "Erreur
        // : ".
        QCOMPARE(lancer({"--classe", "6Z", "-o", outil.chemin("x.pdf")}, &erreurs), 1);
        QVERIFY2(erreurs.contains("Erreur : Aucune classe n'a le code « 6Z »."), qPrintable(erreurs));
        // A year that does not exist also exits with status 1, and the message names that year.
        QCOMPARE(lancer({"--classe", "6A", "--annee", "1999/2000", "-o", outil.chemin("x.pdf")}, &erreurs), 1);
        QVERIFY2(erreurs.contains("1999/2000"), qPrintable(erreurs));
        // Leaving out -o exits with status 2.
        QCOMPARE(lancer({"--classe", "6A"}, &erreurs), 2);
        // None of the failed runs wrote the x.pdf file.
        QVERIFY(!QFile::exists(outil.chemin("x.pdf")));
    }

    // Only an account that may print schedules exports them; the refusals
    // are the login window's, and the password is never an argument.
    void ligneDeCommandeRefuseLeCompte() {
        const OutilLigneDeCommande outil;
        const QString imprimer = QStringLiteral("HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS");
        OutilLigneDeCommande::ajouterCompte(kAnnee, "imprimeur", "secret", true, {imprimer});
        OutilLigneDeCommande::ajouterCompte(kAnnee, "suspendu", "secret", false, {imprimer});
        OutilLigneDeCommande::ajouterCompte(kAnnee, "sansdroit", "secret", true, {"HORA_LINEA_PROGRAMMER_COURS"});
        const QString pdf = outil.chemin("refus.pdf");
        // Each case gives the arguments, the standard input, whether the year is marked active and
        // the text standard error must contain. The last case passes the password as an argument
        // with empty input, and the message must name that option.
        const OutilLigneDeCommande::Refus cas[] = {
            {{"--login", "imprimeur"}, "mauvais\n", true, "Nom d'utilisateur ou mot de passe incorrect..."},
            {{"--login", "suspendu"}, "secret\n", true, "Votre compte n'est pas actif."},
            {{"--login", "sansdroit"}, "secret\n", true, "Vous n'êtes pas autorisé à imprimer les emplois du temps."},
            {{}, "secret\n", true, "Indiquez le login avec --login"},
            {{"--login", "imprimeur"}, "secret\n", false,
             "Vous n'êtes pas autorisé à vous connecter pour  l'année scolaire " + kAnnee},
            {{"--login", "imprimeur", "--mot-de-passe", "secret"}, "", true, "mot-de-passe"},
        };
        for (const auto& c : cas) {
            // The active flag is set for every case, so each case sees the year state its own
            // entry asks for.
            OutilLigneDeCommande::marquerActive(kAnnee, c.anneeActive);
            const OutilLigneDeCommande::Sortie s = outil.lancer(
                QStringLiteral("horalinea-export"), c.arguments + QStringList{"--annee", kAnnee, "--salle", "2", "-o", pdf},
                c.entree);
            const QString quoi = c.arguments.join(' ') + " : " + s.erreurs;
            QVERIFY2(s.code != 0, qPrintable(quoi));
            QVERIFY2(s.erreurs.contains(c.message), qPrintable(quoi));
            // A refused run must not leave the PDF behind.
            QVERIFY2(!QFile::exists(pdf), qPrintable(quoi));
        }
        // Marks the year active again, as initTestCase left it.
        OutilLigneDeCommande::marquerActive(kAnnee, true);
    }
};

// Creates the application and runs the slots in declaration order, with initTestCase first and
// cleanup after each test.
QTEST_MAIN(TestImpression)
#include "tst_impression.moc"
