/*
 * Writes a placement problem as a FET XML file. An Ecrivain is built on the loaded placement and
 * an output device. Its constructor (nommer) gives every day, hour, class, room, teacher and
 * subject a unique name, since FET knows items only by name. ecrire then turns allocations and
 * current courses into activities and emits, in a fixed order, the lists, the activities, the
 * rooms and the time and space constraints. Activities, their ids and the room capacities are
 * member state built once by construireActivites. The returned BilanFet gives each activity's
 * allocation and duration, and ExporterFet routes the output through a QSaveFile.
 */
#include "model/ExportFet.h"

#include "data/Errors.h"
#include "model/Jours.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>

namespace {

// FET knows teachers, subjects, students and rooms by their names alone:
// each must be present and unique. A missing name takes `parDefaut`; a name
// met again takes a number.
QStringList nomsUniques(const QStringList& noms, const QString& parDefaut) {
    // Order and length are kept, so index i of the result names item i of the input. Example:
    // {"A", " A ", "", ""} with default "Classe" gives "A", "A (2)", "Classe", "Classe (2)". Names
    // are compared as written, case included.
    QStringList resultat;
    QSet<QString> pris;
    for (const QString& brut : noms) {
        const QString base = brut.trimmed().isEmpty() ? parDefaut : brut.trimmed();
        QString nom = base;
        for (int n = 2; pris.contains(nom); ++n)
            nom = QStringLiteral("%1 (%2)").arg(base).arg(n);
        pris.insert(nom);
        resultat.append(nom);
    }
    return resultat;
}

// How strongly FET keeps an hour in its usual room: a wish, not a rule.
constexpr int kPoidsSalleHabituelle = 90;

// A FET capacity must be given; an unknown one is FET's own "no limit".
int capaciteFet(int capacite) {
    return capacite > 0 ? capacite : 30000;
}

// FET refuses a room smaller than the activity's students, where the school
// itself puts them; the room then takes the largest number the school seats
// in it. The declared capacity stays when it is unknown (no limit) or larger.
int capaciteUtile(int declaree, int placee) {
    // Examples: declared 25 with 32 seated gives 32, and declared 25 with 20 seated gives 25.
    // Declared 0 stays 0, and capaciteFet later turns it into no limit.
    return declaree > 0 && placee > declaree ? placee : declaree;
}

// One FET activity. duree is its length in periods, and total is the hours of its allocation, the
// same on each of its pieces. groupe ties the pieces of one allocation together through the id of
// the first piece.
struct Activite {
    int id = 0;
    int duree = 1;
    int groupe = 0;  // id of the first of its hours, 0 when alone
    int total = 1;
    QStringList enseignants;
    QString matiere;
    QStringList classes;
};

class Ecrivain {
public:
    // Naming runs here, so the name lists exist before ecrire is called. The writer only writes to
    // sortie; the caller keeps the device open.
    Ecrivain(const PlacementCharge& charge, QIODevice* sortie) : m_charge(charge), m_p(charge.probleme), m_x(sortie) {
        m_x.setAutoFormatting(true);
        m_x.setAutoFormattingIndent(1);
        nommer();
    }

    BilanFet ecrire(const QString& etablissement) {
        // This must come first, because it fills the activities, the capacities and the counts
        // that the lists below and the bilan use. It appends to members, so each Ecrivain serves
        // one call.
        construireActivites();
        m_x.writeStartDocument();
        m_x.writeStartElement(QStringLiteral("fet"));
        m_x.writeAttribute(QStringLiteral("version"), QStringLiteral("6.0.0"));
        m_x.writeTextElement(QStringLiteral("Mode"), QStringLiteral("Official"));
        m_x.writeTextElement(QStringLiteral("Institution_Name"), etablissement);
        m_x.writeTextElement(QStringLiteral("Comments"), QStringLiteral("Exporté par Horalinea"));
        liste(QStringLiteral("Days_List"), QStringLiteral("Number_of_Days"), QStringLiteral("Day"), m_jours);
        liste(QStringLiteral("Hours_List"), QStringLiteral("Number_of_Hours"), QStringLiteral("Hour"), m_heures);
        liste(QStringLiteral("Subjects_List"), {}, QStringLiteral("Subject"), m_matieres);
        m_x.writeEmptyElement(QStringLiteral("Activity_Tags_List"));
        liste(QStringLiteral("Teachers_List"), {}, QStringLiteral("Teacher"), enseignantsNommes());
        eleves();
        activites();
        m_x.writeEmptyElement(QStringLiteral("Buildings_List"));
        salles();
        contraintesDeTemps();
        contraintesDEspace();
        m_x.writeEndElement();
        m_x.writeEndDocument();
        // QXmlStreamWriter records a failed device write, and the error is checked once, after the
        // whole document is written.
        if (m_x.hasError())
            throw AppError(QStringLiteral("L'écriture du fichier FET a échoué."));
        return m_bilan;
    }

private:
    void nommer() {
        for (int j = 0; j < m_p.nbJours; ++j)
            m_jours.append(kNomsJours.at(j));
        QStringList heures;
        // Grid rows are numbered from 1, hence ligne - 1. An hour is named by its range, for
        // instance "08:00-09:00".
        for (int ligne : m_charge.lignes) {
            const TCHeure& h = m_charge.grille.at(ligne - 1);
            heures.append(h.GetDebut().toString(QStringLiteral("HH:mm")) + QLatin1Char('-') +
                          h.GetFin().toString(QStringLiteral("HH:mm")));
        }
        m_heures = nomsUniques(heures, QStringLiteral("Heure"));
        m_classes = nomsUniques(m_p.classes, QStringLiteral("Classe"));
        m_salles.clear();
        QStringList salles;
        for (const auto& s : m_p.salles)
            salles.append(s.nom);
        m_salles = nomsUniques(salles, QStringLiteral("Salle"));

        // A teacher without a name is no teacher: the hour goes to FET
        // without one (an allocation with no teacher has none to name).
        for (int e = 0; e < m_p.enseignants.size(); ++e)
            if (m_p.enseignants.at(e).trimmed().isEmpty())
                m_sansEnseignant.insert(e);
        m_enseignants = nomsUniques(m_p.enseignants, QStringLiteral("Enseignant"));

        // One subject per lesson, by its title.
        QHash<QString, int> matiereDe;
        QStringList intitules;
        // Allocations are walked by the problem's count, but their lessons are read from the
        // loaded ones, so both lists must line up index for index.
        for (int i = 0; i < m_p.allocations.size(); ++i) {
            const auto& lecon = m_charge.allocations.at(i).getLecon();
            // All allocations without a lesson share the empty code, and so share one subject.
            const QString code = lecon ? lecon->GetCode() : QString();
            auto it = matiereDe.constFind(code);
            if (it == matiereDe.constEnd()) {
                it = matiereDe.insert(code, int(intitules.size()));
                // The subject takes the title of the first allocation met with its code, or the
                // code itself when that title is blank.
                intitules.append(m_p.allocations.at(i).lecon.trimmed().isEmpty() ? code : m_p.allocations.at(i).lecon);
            }
            // m_matiereDeAllocation[i] is the subject index of allocation i.
            m_matiereDeAllocation.append(*it);
        }
        m_matieres = nomsUniques(intitules, QStringLiteral("Leçon"));
    }

    // Negative indexes, nameless teachers and repeats are left out, so the list may come back
    // empty.
    QStringList enseignantsDe(const QList<int>& indices) const {
        QStringList noms;
        for (int e : indices)
            if (e >= 0 && !m_sansEnseignant.contains(e) && !noms.contains(m_enseignants.at(e)))
                noms.append(m_enseignants.at(e));
        return noms;
    }

    void occuper(int salle, const QList<int>& classes) {
        int eleves = 0;
        // Unknown class sizes count as 0. Example: a room declared for 30 that holds classes of 18
        // and 16 is raised to 34.
        for (int c : classes)
            eleves += m_p.effectifs.value(c, 0);
        m_capacites[salle] = capaciteUtile(m_capacites.at(salle), eleves);
    }

    void construireActivites() {
        // One entry per room, in room order, added before occuper indexes them.
        for (const auto& s : m_p.salles)
            m_capacites.append(s.capacite);
        int id = 1;
        for (int i = 0; i < m_p.allocations.size(); ++i) {
            const auto& a = m_p.allocations.at(i);
            // Its blocks as the placement takes them, else hour by hour.
            QList<int> durees;
            int somme = 0;
            for (int d : a.blocs)
                somme += d >= 1 && d <= m_p.nbPeriodes ? d : a.heures + 1;
            // Example with 3 hours, 3 in total and at least two periods: blocks {2,1} give two
            // activities of 2 and 1. Blocks {2,2} sum to 4 and give three activities of 1. An
            // allocation with 0 hours gives none.
            if (!a.blocs.isEmpty() && somme == a.heures && a.heures == a.heuresTotal)
                durees = a.blocs;
            else
                durees = QList<int>(a.heures, 1);
            QList<int> ids;
            const int premier = id;
            for (int h = 0; h < durees.size(); ++h) {
                Activite act;
                act.id = id++;
                act.duree = durees.at(h);
                // A single piece stays ungrouped, and only allocations of two or more pieces enter
                // m_parAllocation.
                act.groupe = durees.size() > 1 ? premier : 0;
                act.total = a.heures;
                act.enseignants = enseignantsDe({a.enseignant});
                act.matiere = m_matieres.at(m_matiereDeAllocation.at(i));
                act.classes = {m_classes.at(a.classe)};
                for (int c : a.autresClasses)
                    act.classes.append(m_classes.at(c));
                ids.append(act.id);
                m_activites.append(act);
                m_bilan.allocationDeActivite.append(i);
                m_bilan.dureeDeActivite.append(act.duree);
                // Every piece of an allocation that has a room records it as its usual room and
                // raises that room's capacity.
                if (a.salle >= 0) {
                    m_sallesHabituelles.append({act.id, a.salle});
                    occuper(a.salle, QList<int>{a.classe} + a.autresClasses);
                }
            }
            if (ids.size() > 1)
                m_parAllocation.append(ids);
        }
        // Current courses become one-period activities after all allocations, so their ids follow.
        // m_verrous keeps them in the order of m_p.verrous, which later code pairs with it by
        // index.
        for (const auto& v : m_p.verrous) {
            Activite act;
            act.id = id++;
            act.enseignants = enseignantsDe(v.enseignants);
            // A course without an allocation takes the first subject, or "Leçon" when there is
            // none.
            act.matiere = v.allocations.isEmpty() ? m_matieres.value(0, QStringLiteral("Leçon"))
                                                   : m_matieres.at(m_matiereDeAllocation.at(v.allocations.first()));
            for (int c : v.classes)
                if (!act.classes.contains(m_classes.at(c)))
                    act.classes.append(m_classes.at(c));
            if (v.salle >= 0)
                occuper(v.salle, v.classes);
            m_verrous.append(act.id);
            m_activites.append(act);
            // -1 marks a current course in the bilan's per-activity lists.
            m_bilan.allocationDeActivite.append(-1);
            m_bilan.dureeDeActivite.append(1);
        }
        // Only named teachers are counted, matching the Teachers_List that is written.
        m_bilan.enseignants = int(m_enseignants.size() - m_sansEnseignant.size());
        m_bilan.matieres = int(m_matieres.size());
        m_bilan.classes = int(m_classes.size());
        m_bilan.salles = int(m_salles.size());
        m_bilan.activites = int(m_activites.size());
        m_bilan.verrouillees = int(m_verrous.size());
        m_bilan.nomsJours = m_jours;
        m_bilan.nomsHeures = m_heures;
        m_bilan.nomsSalles = m_salles;
    }

    // A list of FET named items; `nombre`, when given, is the element that
    // states how many there are.
    void liste(const QString& balise, const QString& nombre, const QString& element, const QStringList& noms) {
        m_x.writeStartElement(balise);
        if (!nombre.isEmpty())
            m_x.writeTextElement(nombre, QString::number(noms.size()));
        for (const QString& nom : noms) {
            m_x.writeStartElement(element);
            m_x.writeTextElement(QStringLiteral("Name"), nom);
            m_x.writeEndElement();
        }
        m_x.writeEndElement();
    }

    // Nameless teachers are left out, as enseignantsDe never names them, so every Teacher an
    // activity cites is in this list.
    QStringList enseignantsNommes() const {
        QStringList noms;
        for (int e = 0; e < m_enseignants.size(); ++e)
            if (!m_sansEnseignant.contains(e))
                noms.append(m_enseignants.at(e));
        return noms;
    }

    // Each class is a year of FET with no groups.
    void eleves() {
        m_x.writeStartElement(QStringLiteral("Students_List"));
        for (int c = 0; c < m_classes.size(); ++c) {
            m_x.writeStartElement(QStringLiteral("Year"));
            m_x.writeTextElement(QStringLiteral("Name"), m_classes.at(c));
            // An unknown class size goes out as 0.
            m_x.writeTextElement(QStringLiteral("Number_of_Students"), QString::number(m_p.effectifs.value(c, 0)));
            m_x.writeEndElement();
        }
        m_x.writeEndElement();
    }

    void activites() {
        m_x.writeStartElement(QStringLiteral("Activities_List"));
        for (const Activite& a : m_activites) {
            m_x.writeStartElement(QStringLiteral("Activity"));
            // One Teacher element is written per name, and an activity may have none.
            for (const QString& e : a.enseignants)
                m_x.writeTextElement(QStringLiteral("Teacher"), e);
            m_x.writeTextElement(QStringLiteral("Subject"), a.matiere);
            for (const QString& c : a.classes)
                m_x.writeTextElement(QStringLiteral("Students"), c);
            m_x.writeTextElement(QStringLiteral("Duration"), QString::number(a.duree));
            m_x.writeTextElement(QStringLiteral("Total_Duration"), QString::number(a.total));
            m_x.writeTextElement(QStringLiteral("Id"), QString::number(a.id));
            m_x.writeTextElement(QStringLiteral("Activity_Group_Id"), QString::number(a.groupe));
            m_x.writeTextElement(QStringLiteral("Active"), QStringLiteral("true"));
            m_x.writeEndElement();
        }
        m_x.writeEndElement();
    }

    void salles() {
        m_x.writeStartElement(QStringLiteral("Rooms_List"));
        // Rooms go out in problem order, so their names match the indexes used by the room
        // constraints below.
        for (int s = 0; s < m_salles.size(); ++s) {
            m_x.writeStartElement(QStringLiteral("Room"));
            m_x.writeTextElement(QStringLiteral("Name"), m_salles.at(s));
            m_x.writeTextElement(QStringLiteral("Building"), QString());
            // This is the capacity raised by occuper, with unknown capacities turned into no
            // limit.
            m_x.writeTextElement(QStringLiteral("Capacity"), QString::number(capaciteFet(m_capacites.at(s))));
            m_x.writeTextElement(QStringLiteral("Virtual"), QStringLiteral("false"));
            m_x.writeEndElement();
        }
        m_x.writeEndElement();
    }

    // Each constraint opens with debutContrainte and must be closed by finContrainte, which adds
    // its Active flag.
    void debutContrainte(const QString& type, int poids) {
        m_x.writeStartElement(type);
        m_x.writeTextElement(QStringLiteral("Weight_Percentage"), QString::number(poids));
    }
    void finContrainte() {
        m_x.writeTextElement(QStringLiteral("Active"), QStringLiteral("true"));
        m_x.writeEndElement();
    }

    void contraintesDeTemps() {
        m_x.writeStartElement(QStringLiteral("Time_Constraints_List"));
        debutContrainte(QStringLiteral("ConstraintBasicCompulsoryTime"), 100);
        finContrainte();
        // A lesson's hours on different days, as the placement spreads
        // them; two on one day go together. A goal, not a rule: a lesson
        // with more hours than days keeps no such constraint.
        for (const QList<int>& ids : std::as_const(m_parAllocation)) {
            // Six pieces cannot fall on six different days of a five-day week, so such an
            // allocation gets no constraint.
            if (ids.size() > m_p.nbJours)
                continue;
            debutContrainte(QStringLiteral("ConstraintMinDaysBetweenActivities"), 95);
            m_x.writeTextElement(QStringLiteral("Consecutive_If_Same_Day"), QStringLiteral("true"));
            m_x.writeTextElement(QStringLiteral("Number_of_Activities"), QString::number(ids.size()));
            for (int id : ids)
                m_x.writeTextElement(QStringLiteral("Activity_Id"), QString::number(id));
            m_x.writeTextElement(QStringLiteral("MinDays"), QStringLiteral("1"));
            finContrainte();
        }
        // The moments a teacher or a class is not available, one
        // constraint each.
        QMap<int, QList<std::pair<int, int>>> parEnseignant, parClasse;
        for (const auto& i : m_p.indisponibilites) {
            // Moments outside the named days and hours are dropped.
            if (i.jour < 0 || i.jour >= m_jours.size() || i.periode < 0 || i.periode >= m_heures.size())
                continue;
            // One moment may count for both a teacher and a class. A nameless teacher, unknown to
            // FET, is skipped. The QMap keeps the constraints in index order.
            if (i.enseignant >= 0 && !m_sansEnseignant.contains(i.enseignant))
                parEnseignant[i.enseignant].append({i.jour, i.periode});
            if (i.classe >= 0)
                parClasse[i.classe].append({i.jour, i.periode});
        }
        const auto indisponible = [&](const QString& type, const QString& qui, const QString& nom,
                                      const QList<std::pair<int, int>>& moments) {
            debutContrainte(type, 100);
            m_x.writeTextElement(qui, nom);
            m_x.writeTextElement(QStringLiteral("Number_of_Not_Available_Times"), QString::number(moments.size()));
            for (const auto& [jour, heure] : moments) {
                m_x.writeStartElement(QStringLiteral("Not_Available_Time"));
                m_x.writeTextElement(QStringLiteral("Day"), m_jours.at(jour));
                m_x.writeTextElement(QStringLiteral("Hour"), m_heures.at(heure));
                m_x.writeEndElement();
            }
            finContrainte();
        };
        for (auto it = parEnseignant.cbegin(); it != parEnseignant.cend(); ++it)
            indisponible(QStringLiteral("ConstraintTeacherNotAvailableTimes"), QStringLiteral("Teacher"),
                         m_enseignants.at(it.key()), it.value());
        for (auto it = parClasse.cbegin(); it != parClasse.cend(); ++it)
            indisponible(QStringLiteral("ConstraintStudentsSetNotAvailableTimes"), QStringLiteral("Students"),
                         m_classes.at(it.key()), it.value());
        // FET's hours leave the breaks out, so it sees no break between
        // two periods: a block starts only where it crosses none.
        for (const Activite& a : std::as_const(m_activites)) {
            if (a.duree < 2)
                continue;
            QList<int> debuts;
            // A start h is kept when each of the duree - 1 passages from period h + i to the next
            // is unbroken; missing entries count as unbroken. Example: five hours with a break
            // after index 1 and duree 2 keep starts 0, 2 and 3.
            for (int h = 0; h + a.duree <= m_heures.size(); ++h) {
                bool suivies = true;
                for (int i = 0; i + 1 < a.duree; ++i)
                    suivies = suivies && m_p.suiviDeLaSuivante.value(h + i, true);
                if (suivies)
                    debuts.append(h);
            }
            debutContrainte(QStringLiteral("ConstraintActivityPreferredStartingTimes"), 100);
            m_x.writeTextElement(QStringLiteral("Activity_Id"), QString::number(a.id));
            m_x.writeTextElement(QStringLiteral("Number_of_Preferred_Starting_Times"),
                                 QString::number(debuts.size() * m_jours.size()));
            for (const QString& jour : std::as_const(m_jours))
                for (int h : debuts) {
                    m_x.writeStartElement(QStringLiteral("Preferred_Starting_Time"));
                    m_x.writeTextElement(QStringLiteral("Preferred_Starting_Day"), jour);
                    m_x.writeTextElement(QStringLiteral("Preferred_Starting_Hour"), m_heures.at(h));
                    m_x.writeEndElement();
                }
            finContrainte();
        }
        // The current courses stay where they are.
        for (int i = 0; i < m_verrous.size(); ++i) {
            // Index i pairs the course in m_p.verrous with its activity id. Its day and period
            // must lie within the named ones.
            const auto& v = m_p.verrous.at(i);
            debutContrainte(QStringLiteral("ConstraintActivityPreferredStartingTime"), 100);
            m_x.writeTextElement(QStringLiteral("Activity_Id"), QString::number(m_verrous.at(i)));
            m_x.writeTextElement(QStringLiteral("Preferred_Day"), m_jours.at(v.jour));
            m_x.writeTextElement(QStringLiteral("Preferred_Hour"), m_heures.at(v.periode));
            m_x.writeTextElement(QStringLiteral("Permanently_Locked"), QStringLiteral("true"));
            finContrainte();
        }
        m_x.writeEndElement();
    }

    // A current course keeps its room; an hour to place prefers its usual
    // room but may take any room that seats its class, as the placement's
    // own rule does.
    void salle(int activite, int salle, bool verrouillee) {
        // A current course gets weight 100 and a permanent lock; any other activity gets
        // kPoidsSalleHabituelle and no lock.
        debutContrainte(QStringLiteral("ConstraintActivityPreferredRoom"), verrouillee ? 100 : kPoidsSalleHabituelle);
        m_x.writeTextElement(QStringLiteral("Activity_Id"), QString::number(activite));
        m_x.writeTextElement(QStringLiteral("Room"), m_salles.at(salle));
        m_x.writeTextElement(QStringLiteral("Permanently_Locked"), verrouillee ? QStringLiteral("true") : QStringLiteral("false"));
        finContrainte();
    }

    void contraintesDEspace() {
        m_x.writeStartElement(QStringLiteral("Space_Constraints_List"));
        debutContrainte(QStringLiteral("ConstraintBasicCompulsorySpace"), 100);
        finContrainte();
        // FET gives a room only to an activity that some constraint sends to
        // rooms: each class has every room as a home room, FET checking that
        // it seats the class. (FET knows no "preferred rooms" of a students
        // set: it would skip such a constraint and leave those hours roomless.)
        for (const QString& classe : std::as_const(m_classes)) {
            debutContrainte(QStringLiteral("ConstraintStudentsSetHomeRooms"), 100);
            m_x.writeTextElement(QStringLiteral("Students"), classe);
            m_x.writeTextElement(QStringLiteral("Number_of_Preferred_Rooms"), QString::number(m_salles.size()));
            for (const QString& nom : std::as_const(m_salles))
                m_x.writeTextElement(QStringLiteral("Preferred_Room"), nom);
            finContrainte();
        }
        // Home rooms hold only the activities of one students set: a lesson
        // shared by several classes is sent to the rooms itself (FET
        // checking that one seats them all).
        QSet<int> avecSalle;
        for (const auto& [activite, s] : std::as_const(m_sallesHabituelles))
            avecSalle.insert(activite);
        for (const Activite& a : std::as_const(m_activites)) {
            // Skipped here are single-class activities, which are left to home rooms, activities
            // already given a usual room, and current courses.
            if (a.classes.size() < 2 || avecSalle.contains(a.id) || m_verrous.contains(a.id))
                continue;
            debutContrainte(QStringLiteral("ConstraintActivityPreferredRooms"), 100);
            m_x.writeTextElement(QStringLiteral("Activity_Id"), QString::number(a.id));
            m_x.writeTextElement(QStringLiteral("Number_of_Preferred_Rooms"), QString::number(m_salles.size()));
            for (const QString& nom : std::as_const(m_salles))
                m_x.writeTextElement(QStringLiteral("Preferred_Room"), nom);
            finContrainte();
        }
        // Usual rooms are written first as wishes, then the rooms of current courses that have
        // one, locked.
        for (const auto& [activite, s] : std::as_const(m_sallesHabituelles))
            salle(activite, s, false);
        for (int i = 0; i < m_verrous.size(); ++i)
            if (m_p.verrous.at(i).salle >= 0)
                salle(m_verrous.at(i), m_p.verrous.at(i).salle, true);
        m_x.writeEndElement();
    }

    // These are references to the caller's placement, so an Ecrivain must not outlive it.
    const PlacementCharge& m_charge;
    const PlacementProbleme& m_p;
    QXmlStreamWriter m_x;
    // The names are indexed like the problem's items: m_heures[p] names period p, m_classes[c]
    // names class c, and so on.
    QStringList m_jours, m_heures, m_classes, m_salles, m_enseignants, m_matieres;
    QSet<int> m_sansEnseignant;
    QList<int> m_matiereDeAllocation;
    QList<Activite> m_activites;
    // The activity ids of each allocation split into two or more pieces.
    QList<QList<int>> m_parAllocation;
    QList<std::pair<int, int>> m_sallesHabituelles;  // activity id, room
    QList<int> m_verrous;                            // activity id of each current course
    QList<int> m_capacites;                          // of each room, as FET gets it
    BilanFet m_bilan;
};

}  // namespace

BilanFet EcrireFet(const PlacementCharge& charge, const QString& nomEtablissement, QIODevice* sortie) {
    // A temporary Ecrivain writes straight to sortie, which stays open afterwards.
    return Ecrivain(charge, sortie).ecrire(nomEtablissement);
}

BilanFet ExporterFet(const PlacementCharge& charge, const QString& nomEtablissement, const QString& chemin) {
    // QSaveFile writes beside chemin and replaces it only on commit. When EcrireFet throws, the
    // file is destroyed uncommitted and any existing file at chemin is left as it was.
    QSaveFile fichier(chemin);
    const auto echec = [&]() {
        // errorString is read when the error is built, so the message reflects the step that
        // failed.
        return AppError(QStringLiteral("Impossible d'écrire le fichier « %1 » : %2")
                            .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
    };
    if (!fichier.open(QIODevice::WriteOnly))
        throw echec();
    const BilanFet bilan = EcrireFet(charge, nomEtablissement, &fichier);
    if (!fichier.commit())
        throw echec();
    return bilan;
}
