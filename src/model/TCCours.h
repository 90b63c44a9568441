#pragma once

#include "model/TCClasseLecon.h"
#include "model/TCHeure.h"
#include "model/TCSalle.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// A course: one time slot, on one day, in one room (table cours), given to
// one or more class allocations at once (table classe_lecon_cours). All the
// allocations of a course share lesson and teacher; the first one stands for
// them. Id is -1 for a course placed in a grid and not stored yet.
class TCCours {
public:
    TCCours() = default;
    TCCours(int Id, const QString& Jour, const TCSalle& Salle, const TCHeure& PlageHoraire,
            QList<TCClasseLecon> ListeClasseLecons);

    int GetId() const { return m_id; }
    const QString& GetJour() const { return m_jour; }
    const TCSalle& GetSalle() const { return m_salle; }
    const TCHeure& GetPlageHoraire() const { return m_plageHoraire; }
    const QList<TCClasseLecon>& GetListeClasseLecons() const { return m_listeClasseLecons; }

    // Lesson code and teacher matricule of the first allocation (empty when
    // the course has none).
    QString CodeLecon() const;
    QString MatriculeEnseignant() const;

    // Same lesson, teacher and room, and the same allocations (class, lesson
    // and teacher) in any order. Slot and day are not compared.
    bool egale(const TCCours& UnCour) const;

    // True when a lesson-log entry covers the course.
    static bool IsLinkToEnseignement(int Id, const QString& Annee);
    // The courses among `Ids` that a lesson-log entry covers, in one statement.
    static QSet<int> IdsLiesAEnseignement(const QList<int>& Ids, const QString& Annee);

    // The allocations of a stored course, by class code and lesson title,
    // each with its class, lesson, teacher and the course's room (valid or
    // not).
    static QList<TCClasseLecon> findListeClasseLecons(int Id, const QString& Annee);
    // The same for many courses in one statement, keyed by course id; a
    // course without allocation has no entry.
    static QHash<int, QList<TCClasseLecon>> findListeClasseLecons(const QList<int>& Ids, const QString& Annee);

    // Class codes of the course in list order, joined by ", ".
    static QString getListeCLasses(const TCCours& unCours);

    // The current courses (valide '1') held in a room, or taught by a
    // teacher, each with its slot, room and allocations: two statements
    // whatever the number of courses. Ordered by id.
    static QList<TCCours> findCoursDeLaSalle(int IdSalle, const QString& Annee);
    static QList<TCCours> findCoursDeLEnseignant(const QString& Matricule, const QString& Annee);

private:
    int m_id = -1;
    QString m_jour;
    TCSalle m_salle;
    TCHeure m_plageHoraire;
    QList<TCClasseLecon> m_listeClasseLecons;
};
