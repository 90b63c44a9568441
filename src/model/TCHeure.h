#pragma once

#include <QList>
#include <QTime>

// A time slot of the school day (table heures); a break when Pause is set.
class TCHeure {
public:
    TCHeure() = default;
    TCHeure(int Id, const QTime& Debut, const QTime& Fin, bool Pause)
        : m_id(Id), m_debut(Debut), m_fin(Fin), m_pause(Pause) {}

    int GetId() const { return m_id; }
    const QTime& GetDebut() const { return m_debut; }
    const QTime& GetFin() const { return m_fin; }
    bool IsPause() const { return m_pause; }

    // Every slot of the day in the order of its id, which is the order of
    // the rows of every week grid. Throws DbError.
    static QList<TCHeure> Liste();

private:
    int m_id = 0;
    QTime m_debut;
    QTime m_fin;
    bool m_pause = false;
};
