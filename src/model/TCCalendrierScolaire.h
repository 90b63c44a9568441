#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A holiday or a closure of the school year (table conges_scolaires): a
// named range of days, both ends included.
struct TCConge {
    int Id = 0;
    QString Nom;
    QDate PremierJour;
    QDate DernierJour;
    QString Nature;  // one of TCCalendrierScolaire::Natures()

    bool Contient(const QDate& jour) const { return jour >= PremierJour && jour <= DernierJour; }
    bool Chevauche(const QDate& debut, const QDate& fin) const { return PremierJour <= fin && DernierJour >= debut; }
};

// The school calendar of one year: the first and last day of classes, the
// weekdays the school works and its holidays and closures. A year whose
// calendar was never filled in has none (Defini() is false): every day is
// then a school day, as before calendars existed.
class TCCalendrierScolaire {
public:
    // Seven "1"/"0", Monday first: the week grids' Monday to Saturday.
    static inline const QString kJoursParDefaut = QStringLiteral("1111110");

    TCCalendrierScolaire() = default;
    TCCalendrierScolaire(const QDate& PremierJour, const QDate& DernierJour, const QString& JoursDeClasse,
                         const QList<TCConge>& Conges);

    // The year's calendar as stored. Throws AppError naming the missing
    // tables (and the script that adds them) on a year database made before
    // calendars existed.
    static TCCalendrierScolaire Charger(const QString& Annee);
    // "Vacances", "Jour férié", "Fermeture".
    static const QStringList& Natures();

    bool Defini() const { return m_premierJour.isValid(); }
    const QDate& PremierJour() const { return m_premierJour; }
    const QDate& DernierJour() const { return m_dernierJour; }
    const QString& JoursDeClasse() const { return m_jours; }
    const QList<TCConge>& Conges() const { return m_conges; }

    // Whether the school works on that weekday (1 Monday .. 7 Sunday).
    bool JourOuvre(int JourDeLaSemaine) const;
    // The holiday or closure holding the day, if any.
    const TCConge* CongeDu(const QDate& jour) const;
    // Empty when the day is a school day; otherwise why not, in a sentence
    // for the user ("Le 25/12/2026 tombe pendant « Congés de Noël ».").
    QString RaisonHorsClasse(const QDate& jour) const;
    bool EstJourDeClasse(const QDate& jour) const;
    // The school days from debut to fin, both included, in order.
    QList<QDate> JoursDeClasseEntre(const QDate& debut, const QDate& fin) const;
    // The holidays and closures sharing at least a day with the period.
    QList<TCConge> CongesEntre(const QDate& debut, const QDate& fin) const;

private:
    QDate m_premierJour;
    QDate m_dernierJour;
    QString m_jours = kJoursParDefaut;
    QList<TCConge> m_conges;  // by first day
};
