#pragma once

#include "data/EnteteDocument.h"
#include "model/TCHeure.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// Whose week a printed schedule shows; the values are those of the
// document's AppelEDT field.
enum class TypeEmploiDuTemps { Classe = 0, Enseignant = 1, Salle = 2 };

// The school's lines of the `configuration` row that the schedules print.
struct EtablissementEDT {
    QByteArray logo;
    QString nomFr, nomEn, deviseFr, deviseEn, boitePostale, prefixeQualiteResponsable, qualiteResponsable, telephone,
        ville;
    bool heureDuEdt = false;  // print the hours a teacher owes
};

// The school's lines, or none without a configuration row; with
// `avecHeureDue`, also whether a teacher's hours due are printed. Throws DbError.
std::optional<EtablissementEDT> LireEtablissementEDT(bool avecHeureDue);
// The bilingual header of a printed document from those lines and the year.
EnteteDocument EnteteEtablissement(const EtablissementEDT& e, const QString& annee);
// The head of school's title, above the signature.
QString LeProviseur(const EtablissementEDT& e);
// The weekly hours a teacher owes, the one rule of every document: the
// grade's weekly volume when the grades window gives one, otherwise by the
// grade's code, "PCEG" 20, "PLEG" 18, any other 22.
int NombreHeuresDues(const QString& codeGrade, int volumeGrade);

// Whom the schedule is for. A class: code and label; a room: id and name;
// a teacher: the staff record's lines.
struct SujetEDT {
    QString code;     // class code, teacher's matricule, room id in decimal
    QString libelle;  // class label, room name
    // Teacher only.
    QString civilite, nom, prenom, statut, matriculeProfessionnel, telephone, codeGrade;
    int volumeGrade = 0;                     // the grade's weekly hours; 0 when not given
    std::optional<QString> fonction;         // none: no function
    std::optional<int> anneeEntree;          // year of entry into the administration
    int anneeServeur = 0;                    // the database server's current year
};

// What one cell of the week shows: a current course (valide '1') at that
// day and slot. `present` is false for an empty cell.
struct CoursEDT {
    bool present = false;
    QString intitule;    // lesson title
    QString salle;       // room name
    QString enseignant;  // civility abbreviation, surname, first names
    QStringList classes; // class codes
};

struct LigneEDT {
    TCHeure heure;
    std::array<CoursEDT, 7> jours;  // Monday to Sunday
};

// The week of a class, a teacher or a room as its printed schedule, its
// calendar and its sheet show it.
struct EmploiDuTemps {
    TypeEmploiDuTemps type = TypeEmploiDuTemps::Classe;
    QString annee;                               // school year code
    std::optional<EtablissementEDT> etablissement;  // none without a configuration row
    SujetEDT sujet;
    QList<LigneEDT> lignes;                      // one per slot of `heures`, in id order
    std::array<int, 7> heuresParJour{};          // distinct slots with a current course
    QStringList classesTenues;                   // teacher: every class allocated to them

    int total() const;
    // Number of cells that show a course.
    int cellulesOccupees() const;
};

// The week of one class (code), teacher (matricule) or room (id in decimal),
// read in at most five statements whatever the number of courses: school
// lines, subject, slots, the week's course rows, and for a teacher the
// classes held. Throws AppError with a French message when no class, staff
// member or room has that code, DbError on a failure.
EmploiDuTemps ChargerEmploiDuTemps(TypeEmploiDuTemps type, const QString& code, const QString& annee);

// Every class, every teacher (staff with at least one lesson allocation) and
// every room of the school, in that order (classes by level order and
// code, teachers by name, rooms by name), read in eight statements in all.
QList<EmploiDuTemps> ChargerTousLesEmploisDuTemps(const QString& annee);

// The cell text of the printed schedule and of the sheet: class: "title-room"
// and the teacher; teacher: "title - room" and the classes; room:
// "title - teacher" and the classes; the two parts on two lines.
QString TexteCellule(TypeEmploiDuTemps type, const CoursEDT& cours);

// The subject line of the printed schedule, which also names its calendar
// and its sheet: "Classe : 6A - Sixième A", "Enseignant : M. Nom Prénoms",
// "Salle : S1".
QString TitreEmploiDuTemps(const EmploiDuTemps& edt);

// The year's first and last days (from the installation database's school
// year row); 1 September and 30 June of the code's years when they are not
// filled in. Throws AppError for an unknown year.
std::pair<QDate, QDate> BornesAnneeScolaire(const QString& annee);
// The same bounds, and the server's date read in the same statement.
struct BornesAnnee {
    QDate debut, fin, aujourdhui;
};
BornesAnnee LireBornesAnnee(const QString& annee);
