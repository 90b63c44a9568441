/*
 * Imports a FET timetable file into the current year's tables. The XML is first read whole into a
 * tree of `Noeud`; `Import` then walks it in a fixed order: week, names, student sets, activities,
 * the choice of classes, constraints. Each step fills tables that later steps index by position or
 * by name. After `verifierAnnee` has checked that the year may take the import, `ecrire` inserts
 * every row inside one transaction, which is committed only when the options ask to apply.
 * `RapportImportFet` gathers counts, remarks and what was left out, and `texte` renders it as
 * lines; the progress callback may cancel at several points by throwing.
 */
#include "model/ImportFet.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/TJournal.h"
#include "model/Jours.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// The file as a tree of elements: FET's lists nest a few levels deep and
// name things by text, which a tree reads more plainly than a stream.
struct Noeud {
    // The element's local name.
    QString nom;
    // All character data directly inside the element, whitespace between child elements included;
    // readers go through `valeur`, which trims it.
    QString texte;
    // Children in file order, owned by their parent, so the whole tree lives as long as its root.
    std::vector<std::unique_ptr<Noeud>> enfants;

    // Linear scan that returns the first child with that name, or null when there is none; later
    // children of the same name are reached only through `tous`.
    const Noeud* enfant(QLatin1String n) const {
        for (const auto& e : enfants)
            if (e->nom == n)
                return e.get();
        return nullptr;
    }
    // A missing child and an empty one both give an empty string, so callers such as `vrai` treat
    // absence as "use the default".
    QString valeur(QLatin1String n) const {
        const Noeud* e = enfant(n);
        return e ? e->texte.trimmed() : QString();
    }
    // Pointers into the tree, in file order; they stay valid only while the owning root is alive.
    std::vector<const Noeud*> tous(QLatin1String n) const {
        std::vector<const Noeud*> r;
        for (const auto& e : enfants)
            if (e->nom == n)
                r.push_back(e.get());
        return r;
    }
};

// Throws AppError when the file cannot be opened, is not well-formed XML, or has no single top
// element named `fet`.
std::unique_ptr<Noeud> lireArbre(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Impossible de lire le fichier « %1 » : %2")
                           .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
    QXmlStreamReader x(&fichier);
    // The root is a nameless sentinel whose only child should be the document element; `Import`
    // later reaches that element as `racine->enfants.front()`.
    auto racine = std::make_unique<Noeud>();
    // The path of open elements from the sentinel down; the top of the stack takes new children
    // and text.
    std::vector<Noeud*> pile{racine.get()};
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            auto n = std::make_unique<Noeud>();
            n->nom = x.name().toString();
            Noeud* p = n.get();
            // The node is moved into its parent's list before its raw pointer goes on the stack;
            // the heap object does not move, so `p` stays valid.
            pile.back()->enfants.push_back(std::move(n));
            pile.push_back(p);
        } else if (x.isEndElement()) {
            // Each end element closes the most recent start; the reader reports an error rather
            // than deliver unbalanced tags.
            pile.pop_back();
        } else if (x.isCharacters() && pile.size() > 1) {
            pile.back()->texte += x.text();
        }
    }
    // `atEnd()` also becomes true when the reader stops on an error, so the error is checked only
    // after the loop.
    if (x.hasError())
        throw AppError(QStringLiteral("Le fichier « %1 » n'est pas un fichier FET lisible (ligne %2 : %3).")
                           .arg(QDir::toNativeSeparators(chemin))
                           .arg(x.lineNumber())
                           .arg(x.errorString()));
    // For example, a well-formed file whose top element is `timetable` is refused here.
    if (racine->enfants.size() != 1 || racine->enfants.front()->nom != QLatin1String("fet"))
        throw AppError(QStringLiteral("Le fichier « %1 » n'est pas un fichier FET.").arg(QDir::toNativeSeparators(chemin)));
    return racine;
}

// Only the exact, case-sensitive texts "true", "yes" and "1" are true, so "True" reads as false;
// an empty or missing value gives `defaut`.
bool vrai(const QString& texte, bool defaut) {
    if (texte.isEmpty())
        return defaut;
    return texte == QLatin1String("true") || texte == QLatin1String("yes") || texte == QLatin1String("1");
}

// A code of at most `max` characters, unique among `pris` as the server
// compares them (case and accents aside): the name itself when it fits,
// else its letters and digits, numbered on a clash.
QString codeUnique(const QString& nom, int max, QSet<QString>& pris, bool garderLeNom) {
    // Comparison key: compatibility decomposition, combining marks removed, upper case. "Élève"
    // and "eleve" both give "ELEVE", so they clash.
    const auto cle = [](const QString& c) {
        QString k = c.normalized(QString::NormalizationForm_KD);
        k.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
        return k.toUpper();
    };
    QString base = nom.trimmed();
    // A kept name must be non-empty and fit `max`. Otherwise the key is stripped to A–Z, digits,
    // '_' and '-', then cut to `max`; a name with none of these becomes "X".
    if (!garderLeNom || base.size() > max || base.isEmpty()) {
        QString k = cle(base);
        k.remove(QRegularExpression(QStringLiteral("[^A-Z0-9_-]")));
        base = k.isEmpty() ? QStringLiteral("X") : k.left(max);
    }
    QString code = base;
    // The suffix replaces the tail so the code stays within `max`. With max 20 and base
    // "ABCDEFGHIJKLMNOPQRST" taken, the next try is "ABCDEFGHIJKLMNOPQRS2", then "…S3", until the
    // key is free.
    for (int n = 2; pris.contains(cle(code)); ++n) {
        const QString suffixe = QString::number(n);
        code = base.left(max - int(suffixe.size())) + suffixe;
    }
    // The key, not the code, is recorded, so later calls with the same set see the clash whatever
    // the case or accents.
    pris.insert(cle(code));
    return code;
}

// FET's hour names are often "08:00-08:45" or "13.30 - 14.30": their
// times when every hour gives them in order, else regular made-up times.
struct Plage {
    QTime debut, fin;
};
QList<Plage> plages(const QStringList& noms, bool* inventees) {
    // Two times of the form h:mm, h.mm or hHmm, separated by at least one non-digit.
    static const QRegularExpression deux(QStringLiteral("(\\d{1,2})\\s*[:.hH]\\s*(\\d{2})\\D+(\\d{1,2})\\s*[:.hH]\\s*(\\d{2})"));
    QList<Plage> r;
    bool ok = true;
    for (const QString& nom : noms) {
        const auto m = deux.match(nom);
        const QTime d(m.captured(1).toInt(), m.captured(2).toInt()), f(m.captured(3).toInt(), m.captured(4).toInt());
        // The first hour that fails stops the parse, and then every hour gets made-up times. A
        // failure is a name with no two times, an invalid time, an end not after its start, or a
        // start before the previous end.
        if (!m.hasMatch() || !d.isValid() || !f.isValid() || f <= d || (!r.isEmpty() && d < r.last().fin)) {
            ok = false;
            break;
        }
        r.append({d, f});
    }
    *inventees = !ok;
    if (ok)
        return r;
    r.clear();
    // Slot step in minutes: 15 hours shared over the hours, kept between 5 and 60. For 8 hours,
    // 900/8 = 112 → 60; for 20 hours, 45; for 200 hours, 4 → 5.
    const int pas = std::max(5, std::min(60, 15 * 60 / std::max<int>(1, int(noms.size()))));
    QTime t(7, 0);
    for (int i = 0; i < noms.size(); ++i) {
        // Each slot lasts the step minus min(5, step/6). A 60-minute step gives 07:00–07:55,
        // 08:00–08:55; 45 gives 40-minute slots; 5 gives 5-minute slots with no gap.
        r.append({t, t.addSecs(qint64(pas - std::min(5, pas / 6)) * 60)});
        t = t.addSecs(qint64(pas) * 60);
    }
    return r;
}

// A students set of FET: a year (0), a group (1) or a subgroup (2).
struct Ensemble {
    // A name seen again under another year or group keeps its first entry, so its level and year
    // come from where it first appeared.
    QString nom;
    // 0 year, 1 group, 2 subgroup; `choisirClasses` compares these levels.
    int niveau = 0;
    int annee = 0;  // index of its year
    // FET's Number_of_Students; 0 when absent or not a number.
    int effectif = 0;
    // Names of its groups (for a year) or subgroups (for a group).
    QStringList enfants;
};

// One FET lesson: an activity and its sub-activities (same group id).
struct LeconFet {
    // The activity group id, or the activity's own id when it has no group; also the key of
    // `ecartes` and the base of the grouping number.
    int id = 0;
    // Taken from the first activity of the group only; later sub-activities add nothing here.
    QStringList enseignants, ensembles;
    QString matiere;
    // Parallel lists, one entry per sub-activity: its FET id and its duration in hours.
    QList<int> ids, durees;
};

class Import {
public:
    // Members are initialised in declaration order: `racine` must precede `fet`, which refers into
    // it. `o` is held by reference and must outlive the object. Reading errors throw before any
    // database access.
    Import(const QString& chemin, const OptionsImportFet& o) : o(o), racine(lireArbre(chemin)), fet(*racine->enfants.front()) {}

    RapportImportFet executer();

private:
    const OptionsImportFet& o;
    std::unique_ptr<Noeud> racine;
    const Noeud& fet;
    // The report, filled step by step and returned by `executer`.
    RapportImportFet r;

    // A day or hour is known everywhere by its index here. Day j is written as `NomJour(j + 1)`;
    // hour h becomes `idHeure.at(h)`.
    QStringList jours, heures;
    QList<Plage> horaires;
    QSet<int> pausesToujours;                // hours that are a break every day
    QSet<QPair<int, int>> pausesCertainsJours;  // (day, hour)
    QStringList enseignants, matieres;
    // A room of FET; capacity 0 means unknown and is written as NULL.
    struct Salle {
        QString nom;
        int capacite = 0;
    };
    QList<Salle> salles;
    // Name → index in `salles`, `enseignants` and `matieres`; the first entry with a name wins.
    QHash<QString, int> salleDe, enseignantDe, matiereDe;
    QList<QString> annees;                  // names of the years, in order
    // Years, groups and subgroups in one table, so a name resolves whatever its level.
    QHash<QString, Ensemble> ensembles;     // by name
    QStringList classes;                    // names of the sets that are classes, in order
    QSet<QString> estClasse;
    // One entry per lesson (activity group), in order of first appearance.
    QList<LeconFet> lecons;
    // Every active activity id, sub-activities included, maps to its lesson's index.
    QHash<int, int> leconDeActivite;        // activity id -> index in lecons
    QHash<int, int> dureeDeActivite;
    // A QMap, so the report lists activities by increasing id.
    QMap<int, QStringList> ecartes;         // lesson id -> what was left out
    // Kind of constraint → how many were left out; sorted by kind for the report.
    QMap<QString, int> contraintesEcartees;
    QHash<int, int> salleDeLecon;           // lesson index -> room index
    QHash<QString, int> salleDeClasse;      // home room of a class
    QHash<QString, int> salleDeMatiere, salleDeEnseignant;
    // A lesson's fixed start: lesson index, day index, starting hour index, length in hours, and
    // the FET activity it came from.
    struct Verrou {
        int lecon = 0, jour = 0, heure = 0, duree = 1, activite = 0;
    };
    QList<Verrou> verrous;
    // A std::set removes duplicates and gives a stable writing order. The char is 'E' for a
    // teacher name or 'C' for a class name, followed by day and hour indices.
    std::set<std::tuple<QChar, QString, int, int>> indisponibles;  // type, name, day, hour

    // With no callback, progress is never checked. A callback returning false aborts with an
    // AppError; thrown before `executer` commits, it keeps nothing.
    void avancer(int pourcent) {
        if (o.progression && !o.progression(pourcent))
            throw AppError(QStringLiteral("Import annulé : rien n'a été écrit."));
    }
    void ecarterContrainte(const QString& type) { ++contraintesEcartees[type]; }
    // Keyed by the lesson's FET id, not its index; the same reason is listed once per lesson.
    void ecarter(int lecon, const QString& quoi) {
        QStringList& l = ecartes[lecons.at(lecon).id];
        if (!l.contains(quoi))
            l.append(quoi);
    }

    void lireSemaine();
    void lireNoms();
    void lireEleves();
    void lireActivites();
    void choisirClasses();
    QStringList classesDe(const QString& ensemble, bool* plusFin = nullptr) const;
    void lireContraintes();
    void verifierAnnee(int* heuresExistantes);
    void ecrire(int heuresExistantes);
};

// A missing Days_List or Hours_List reads as empty and ends the import below.
void Import::lireSemaine() {
    for (const Noeud* j : fet.enfant(QLatin1String("Days_List")) ? fet.enfant(QLatin1String("Days_List"))->tous(QLatin1String("Day"))
                                                                 : std::vector<const Noeud*>{})
        jours.append(j->valeur(QLatin1String("Name")));
    for (const Noeud* h : fet.enfant(QLatin1String("Hours_List")) ? fet.enfant(QLatin1String("Hours_List"))->tous(QLatin1String("Hour"))
                                                                  : std::vector<const Noeud*>{})
        heures.append(h->valeur(QLatin1String("Name")));
    // Both lists are required, since every later time refers to a day and an hour index.
    if (jours.isEmpty() || heures.isEmpty())
        throw AppError(QStringLiteral("Le fichier FET ne définit aucun jour ou aucune heure."));
    // The school week has at most `kNomsJours.size()` named days, and day index j is written with
    // `NomJour(j + 1)`.
    if (jours.size() > kNomsJours.size())
        throw AppError(QStringLiteral("La semaine du fichier FET a %1 jours ; une semaine de l'établissement en a au plus %2.")
                           .arg(jours.size())
                           .arg(kNomsJours.size()));
    bool inventees = false;
    // FET's hour names give the slots' start and end times, or regular times when they cannot.
    horaires = plages(heures, &inventees);
    if (inventees)
        r.remarques << QStringLiteral("Les noms des heures de FET ne donnent pas d'horaires croissants : les plages "
                                      "horaires reçoivent des horaires réguliers à partir de 07:00, dans l'ordre des heures.");
    // The remark names the days as the school names them (the first n of `kNomsJours`), not as FET
    // spells them.
    if (jours.size() != 6)
        r.remarques << QStringLiteral("La semaine compte %1 jour(s) : %2.")
                           .arg(jours.size())
                           .arg(kNomsJours.mid(0, jours.size()).join(QStringLiteral(", ")));
}

// For each list, names that are empty or already seen are skipped, so the first entry wins.
void Import::lireNoms() {
    const auto liste = [&](const char* balise, const char* element) {
        const Noeud* l = fet.enfant(QLatin1String(balise));
        return l ? l->tous(QLatin1String(element)) : std::vector<const Noeud*>{};
    };
    for (const Noeud* e : liste("Teachers_List", "Teacher")) {
        const QString nom = e->valeur(QLatin1String("Name"));
        if (!nom.isEmpty() && !enseignantDe.contains(nom)) {
            enseignantDe.insert(nom, int(enseignants.size()));
            enseignants.append(nom);
        }
    }
    for (const Noeud* e : liste("Subjects_List", "Subject")) {
        const QString nom = e->valeur(QLatin1String("Name"));
        if (!nom.isEmpty() && !matiereDe.contains(nom)) {
            matiereDe.insert(nom, int(matieres.size()));
            matieres.append(nom);
        }
    }
    for (const Noeud* e : liste("Rooms_List", "Room")) {
        const QString nom = e->valeur(QLatin1String("Name"));
        if (nom.isEmpty() || salleDe.contains(nom))
            continue;
        // Virtual rooms are counted by kind in the report and get no row or index, so constraints
        // naming them resolve to no room.
        if (vrai(e->valeur(QLatin1String("Virtual")), false)) {
            ecarterContrainte(QStringLiteral("salle virtuelle (salles réelles regroupées)"));
            continue;
        }
        salleDe.insert(nom, int(salles.size()));
        // For example, 35 → 35; 0, missing or 60000 → 0, and 0 is written as NULL.
        const int capacite = e->valeur(QLatin1String("Capacity")).toInt();
        // FET's "no limit" is a large number: no capacity known.
        salles.append({nom, capacite > 0 && capacite < 30000 ? capacite : 0});
    }
}

// No Students_List means no sets, so no classes and every lesson is reported without classes.
void Import::lireEleves() {
    const Noeud* l = fet.enfant(QLatin1String("Students_List"));
    if (!l)
        return;
    for (const Noeud* y : l->tous(QLatin1String("Year"))) {
        const QString an = y->valeur(QLatin1String("Name"));
        // A year whose name is empty or already used by any set is skipped with all its groups.
        if (an.isEmpty() || ensembles.contains(an))
            continue;
        const int ia = int(annees.size());
        annees.append(an);
        // Built locally and inserted only after its groups, so no entry is held across inserts.
        Ensemble ey{an, 0, ia, y->valeur(QLatin1String("Number_of_Students")).toInt(), {}};
        for (const Noeud* g : y->tous(QLatin1String("Group"))) {
            const QString gn = g->valeur(QLatin1String("Name"));
            if (gn.isEmpty())
                continue;
            ey.enfants.append(gn);
            // No reference into the table is kept across an insert, which
            // may move its items.
            Ensemble eg = ensembles.value(gn);
            // An empty name means the group is new; a group already met under another year keeps
            // its entry and gains these subgroups.
            if (eg.nom.isEmpty())
                eg = {gn, 1, ia, g->valeur(QLatin1String("Number_of_Students")).toInt(), {}};
            for (const Noeud* s : g->tous(QLatin1String("Subgroup"))) {
                const QString sn = s->valeur(QLatin1String("Name"));
                if (sn.isEmpty())
                    continue;
                if (!eg.enfants.contains(sn))
                    eg.enfants.append(sn);
                // A subgroup met before keeps its first entry and year.
                if (!ensembles.contains(sn))
                    ensembles.insert(sn, {sn, 2, ia, s->valeur(QLatin1String("Number_of_Students")).toInt(), {}});
            }
            // The group is written back (new or updated) after its subgroups.
            ensembles.insert(gn, eg);
        }
        ensembles.insert(an, ey);
    }
}

// No Activities_List leaves no lessons, and nothing is allocated.
void Import::lireActivites() {
    const Noeud* l = fet.enfant(QLatin1String("Activities_List"));
    if (!l)
        return;
    QHash<int, int> leconDeGroupe;
    for (const Noeud* a : l->tous(QLatin1String("Activity"))) {
        const int id = a->valeur(QLatin1String("Id")).toInt();
        // Inactive activities are counted for the report and do not join a lesson, so their
        // constraints find no lesson.
        if (!vrai(a->valeur(QLatin1String("Active")), true)) {
            ++r.inactives;
            continue;
        }
        ++r.activites;
        const int groupe = a->valeur(QLatin1String("Activity_Group_Id")).toInt();
        // Activities 12, 13 and 14, all with group id 12, make one lesson of id 12. A group id of
        // 0 or a missing one makes the activity its own lesson.
        const int cle = groupe != 0 ? groupe : id;
        auto it = leconDeGroupe.constFind(cle);
        if (it == leconDeGroupe.constEnd()) {
            LeconFet lecon;
            lecon.id = cle;
            for (const Noeud* t : a->tous(QLatin1String("Teacher")))
                lecon.enseignants.append(t->texte.trimmed());
            lecon.matiere = a->valeur(QLatin1String("Subject"));
            for (const Noeud* s : a->tous(QLatin1String("Students")))
                lecon.ensembles.append(s->texte.trimmed());
            it = leconDeGroupe.insert(cle, int(lecons.size()));
            lecons.append(lecon);
        }
        // A missing, zero or negative duration counts as one hour.
        const int duree = std::max(1, a->valeur(QLatin1String("Duration")).toInt());
        lecons[*it].ids.append(id);
        lecons[*it].durees.append(duree);
        // Every sub-activity maps to the lesson, so constraints naming any of them reach it.
        leconDeActivite.insert(id, *it);
        dureeDeActivite.insert(id, duree);
    }
}

// Year by year, the classes are the finest sets its activities name; when
// groups are named and share subgroups (groups of two divisions, such as
// languages and options), the subgroups, where no two classes overlap.
void Import::choisirClasses() {
    // Per year, the finest level any lesson names: 0 year, 1 group, 2 subgroup.
    QList<int> finesse(annees.size(), 0);
    QSet<QString> nommes;
    for (const LeconFet& l : std::as_const(lecons))
        for (const QString& e : l.ensembles)
            if (ensembles.contains(e)) {
                const Ensemble& x = ensembles.value(e);
                finesse[x.annee] = std::max(finesse[x.annee], x.niveau);
                nommes.insert(e);
            }
    for (int ia = 0; ia < annees.size(); ++ia) {
        const Ensemble& an = ensembles.value(annees.at(ia));
        // A subgroup seen under two groups means the groups cross (for example divisions A and B
        // against languages L1 and L2, sharing A-L1). Only subgroups then split the year without
        // overlap.
        if (finesse[ia] == 1) {
            QSet<QString> vus;
            for (const QString& g : an.enfants) {
                const QStringList sousGroupes = ensembles.value(g).enfants;
                for (const QString& s : sousGroupes) {
                    if (vus.contains(s))
                        finesse[ia] = 2;
                    vus.insert(s);
                }
            }
        }
        QStringList liste;
        // With only the year named, or a year without groups, the year itself is one class.
        if (finesse[ia] == 0 || an.enfants.isEmpty())
            liste.append(an.nom);
        else
            for (const QString& g : an.enfants) {
                const Ensemble& eg = ensembles.value(g);
                // At level 1 each group is a class; at level 2 each group's subgroups are classes,
                // or the group itself when it has none.
                if (finesse[ia] == 1 || eg.enfants.isEmpty())
                    liste.append(g);
                else
                    liste.append(eg.enfants);
            }
        // A subgroup listed under several groups becomes one class, in order of first appearance.
        for (const QString& c : std::as_const(liste))
            if (!estClasse.contains(c)) {
                estClasse.insert(c);
                classes.append(c);
            }
    }
}

// The classes a set reaches: itself, or the classes below it. A set finer
// than its year's classes reaches none (`plusFin` says so).
QStringList Import::classesDe(const QString& nom, bool* plusFin) const {
    // Recursion down the sets: a class answers itself, and any other set answers the distinct
    // classes reached through its children.
    if (estClasse.contains(nom))
        return {nom};
    const auto it = ensembles.constFind(nom);
    // An unknown name reaches nothing and does not set `plusFin`, so callers can tell "unknown"
    // from "finer".
    if (it == ensembles.constEnd())
        return {};
    QStringList r;
    for (const QString& e : it->enfants)
        for (const QString& c : classesDe(e, plusFin))
            if (!r.contains(c))
                r.append(c);
    // A known set with no class below it is finer than the classes, such as a subgroup when the
    // groups are the classes. The flag can also be raised by a set met during the recursion.
    if (r.isEmpty() && plusFin)
        *plusFin = true;
    return r;
}

void Import::lireContraintes() {
    // Day and hour names become indices; false when either is not in the week, and the constraint
    // or time is then skipped.
    const auto moment = [&](const Noeud* n, const char* jour, const char* heure, int* j, int* h) {
        *j = int(jours.indexOf(n->valeur(QLatin1String(jour))));
        *h = int(heures.indexOf(n->valeur(QLatin1String(heure))));
        return *j >= 0 && *h >= 0;
    };
    // Weight_Percentage, 0 when missing; only 100 is taken as binding below.
    const auto poids = [](const Noeud* n) { return n->valeur(QLatin1String("Weight_Percentage")).toDouble(); };
    const auto activitesDe = [&](const Noeud* n) {
        QList<int> ids;
        for (const auto& e : n->enfants)
            if (e->nom == QLatin1String("Activity_Id"))
                ids.append(e->texte.trimmed().toInt());
        return ids;
    };
    // A constraint we do not model: listed with each lesson it names, or
    // by its kind when it names none.
    const auto ecarterNoeud = [&](const Noeud* n, const QString& pourquoi = {}) {
        const QString quoi = pourquoi.isEmpty() ? n->nom : n->nom + QStringLiteral(" (") + pourquoi + QLatin1Char(')');
        // The constraint is listed under each lesson its activity ids reach. With none, it is
        // counted by kind.
        const QList<int> ids = activitesDe(n);
        bool nomme = false;
        for (int id : ids)
            if (leconDeActivite.contains(id)) {
                ecarter(leconDeActivite.value(id), quoi);
                nomme = true;
            }
        if (!nomme)
            ecarterContrainte(quoi);
    };

    if (const Noeud* l = fet.enfant(QLatin1String("Time_Constraints_List")))
        for (const auto& c : l->enfants) {
            const Noeud* n = c.get();
            // Inactive constraints are skipped, as is the basic constraint that every FET file
            // carries.
            if (!vrai(n->valeur(QLatin1String("Active")), true) || n->nom == QLatin1String("ConstraintBasicCompulsoryTime"))
                continue;
            if (n->nom == QLatin1String("ConstraintBreakTimes") && poids(n) >= 100) {
                // For each hour, how many days this constraint newly breaks.
                QHash<int, int> parHeure;
                for (const Noeud* b : n->tous(QLatin1String("Break_Time"))) {
                    int j = 0, h = 0;
                    if (moment(b, "Day", "Hour", &j, &h) && !pausesCertainsJours.contains({j, h})) {
                        pausesCertainsJours.insert({j, h});
                        ++parHeure[h];
                    }
                }
                // An hour that is a break on every day (count equal to the number of days) becomes
                // a slot marked as a pause. Other breaks become class unavailabilities in
                // `executer`.
                for (auto it = parHeure.cbegin(); it != parHeure.cend(); ++it)
                    if (it.value() == jours.size())
                        pausesToujours.insert(it.key());
            } else if ((n->nom == QLatin1String("ConstraintTeacherNotAvailableTimes") ||
                        n->nom == QLatin1String("ConstraintStudentsSetNotAvailableTimes")) &&
                       poids(n) >= 100) {
                // A teacher's name must be one read from Teachers_List. A students set resolves to
                // classes, and one finer than the classes drops the whole constraint.
                const bool enseignant = n->nom == QLatin1String("ConstraintTeacherNotAvailableTimes");
                QStringList qui;
                if (enseignant) {
                    const QString e = n->valeur(QLatin1String("Teacher"));
                    if (enseignantDe.contains(e))
                        qui.append(e);
                } else {
                    bool plusFin = false;
                    qui = classesDe(n->valeur(QLatin1String("Students")), &plusFin);
                    if (plusFin) {
                        ecarterContrainte(n->nom + QStringLiteral(" (ensemble plus fin que les classes)"));
                        continue;
                    }
                }
                if (qui.isEmpty()) {
                    ecarterContrainte(n->nom + QStringLiteral(" (nom inconnu)"));
                    continue;
                }
                // Each class reached gets every listed time, so a constraint on a year marks all
                // its classes.
                for (const Noeud* t : n->tous(QLatin1String("Not_Available_Time"))) {
                    int j = 0, h = 0;
                    if (moment(t, "Day", "Hour", &j, &h))
                        for (const QString& x : std::as_const(qui))
                            indisponibles.insert({enseignant ? QLatin1Char('E') : QLatin1Char('C'), x, j, h});
                }
            } else if (n->nom == QLatin1String("ConstraintActivityPreferredStartingTime") && poids(n) >= 100) {
                // A constraint on an inactive or unknown activity is skipped without a note.
                const int id = n->valeur(QLatin1String("Activity_Id")).toInt();
                int j = 0, h = 0;
                if (!leconDeActivite.contains(id))
                    continue;
                const int duree = dureeDeActivite.value(id, 1);
                // Both day and hour must be given and the block must fit in the day. With 8 hours,
                // a 2-hour block preferred at index 7 gives 7 + 2 > 8 and is set aside.
                if (!moment(n, "Preferred_Day", "Preferred_Hour", &j, &h) || h + duree > heures.size()) {
                    ecarterNoeud(n, QStringLiteral("jour ou heure seul"));
                    continue;
                }
                // One lock per sub-activity, with that sub-activity's own duration.
                verrous.append({leconDeActivite.value(id), j, h, duree, id});
            } else {
                // Any other kind, or a firm kind below 100 %, is set aside; the reason shows the
                // weight, such as "souhait à 80 %".
                ecarterNoeud(n, poids(n) < 100 ? QStringLiteral("souhait à %1 %").arg(poids(n)) : QString());
            }
        }

    if (const Noeud* l = fet.enfant(QLatin1String("Space_Constraints_List")))
        for (const auto& c : l->enfants) {
            const Noeud* n = c.get();
            if (!vrai(n->valeur(QLatin1String("Active")), true) || n->nom == QLatin1String("ConstraintBasicCompulsorySpace"))
                continue;
            // The usual room of our allocations is a wish, as these are in
            // FET whatever their weight.
            const int salle = salleDe.value(n->valeur(QLatin1String("Room")), -1);
            if (n->nom == QLatin1String("ConstraintActivityPreferredRoom") && salle >= 0) {
                const int id = n->valeur(QLatin1String("Activity_Id")).toInt();
                // The first preferred room met for a lesson is kept.
                if (leconDeActivite.contains(id) && !salleDeLecon.contains(leconDeActivite.value(id)))
                    salleDeLecon.insert(leconDeActivite.value(id), salle);
            } else if (n->nom == QLatin1String("ConstraintStudentsSetHomeRoom") && salle >= 0) {
                // Each class reached keeps its first home room.
                for (const QString& cl : classesDe(n->valeur(QLatin1String("Students"))))
                    if (!salleDeClasse.contains(cl))
                        salleDeClasse.insert(cl, salle);
            } else if (n->nom == QLatin1String("ConstraintSubjectPreferredRoom") && salle >= 0) {
                // For subjects and teachers, a later constraint replaces an earlier one.
                salleDeMatiere.insert(n->valeur(QLatin1String("Subject")), salle);
            } else if (n->nom == QLatin1String("ConstraintTeacherHomeRoom") && salle >= 0) {
                salleDeEnseignant.insert(n->valeur(QLatin1String("Teacher")), salle);
            } else {
                ecarterNoeud(n);
            }
        }
}

// The tables an import fills, and whether they already hold rows.
void Import::verifierAnnee(int* heuresExistantes) {
    // One row with the number of rows in each table the import writes.
    const SqlRows lignes = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM heures) AS heures, (SELECT COUNT(*) FROM salle) AS salles, "
                       "(SELECT COUNT(*) FROM classe) AS classes, (SELECT COUNT(*) FROM lecon) AS lecons, "
                       "(SELECT COUNT(*) FROM classe_lecon) AS allocations, (SELECT COUNT(*) FROM cours) AS cours, "
                       "(SELECT COUNT(*) FROM personnel) AS personnel, (SELECT COUNT(*) FROM indisponibilite) AS indisponibilites"));
    const SqlRow& l = lignes.first();
    *heuresExistantes = l.integer(QStringLiteral("heures"));
    QStringList pleins;
    for (const auto& [colonne, libelle] : {std::pair{"heures", "plages horaires"}, {"salles", "salles"}, {"classes", "classes"},
                                           {"lecons", "leçons"}, {"allocations", "leçons attribuées"}, {"cours", "cours"},
                                           {"personnel", "personnel"}, {"indisponibilites", "indisponibilités"}}) {
        const int n = l.integer(QString::fromLatin1(colonne));
        if (n > 0)
            pleins << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(libelle));
    }
    if (pleins.isEmpty())
        return;
    // A non-empty year is refused unless the options allow adding to it; the message lists what it
    // already holds.
    if (!o.anneeNonVide)
        throw AppError(QStringLiteral("L'année n'est pas vide (%1) : l'import est refusé. Importez dans une année vide, "
                                      "ou demandez expressément d'ajouter à cette année.")
                           .arg(pleins.join(QStringLiteral(", "))));
    // FET hour h is written as the h-th existing slot by id, so both counts must be equal.
    if (*heuresExistantes > 0 && *heuresExistantes != heures.size())
        throw AppError(QStringLiteral("L'année a %1 plages horaires et le fichier FET %2 heures : l'import est refusé.")
                           .arg(*heuresExistantes)
                           .arg(heures.size()));
}

// Runs inside `executer`'s transaction; any throw leaves the block before the commit.
void Import::ecrire(int heuresExistantes) {
    TAPDataModule& dm = TAPDataModule::instance();
    const auto inserer = [&](const QString& sql, const SqlParams& p) { return dm.insert(Connexion::Annee, sql, p); };
    const auto executer = [&](const QString& sql, const SqlParams& p) { dm.execute(Connexion::Annee, sql, p); };
    // Keys of the codes already in a table, so new codes cannot clash with them ignoring case and
    // accents; the returned codes are discarded.
    const auto codesPris = [&](const QString& sql) {
        QSet<QString> pris;
        for (const SqlRow& l : dm.select(Connexion::Annee, sql))
            codeUnique(l.text(QStringLiteral("code")), 100, pris, true);
        return pris;
    };

    // Days and slots.
    if (dm.select(Connexion::Annee, QStringLiteral("SELECT COUNT(*) AS n FROM jours_semaine")).first().integer(QStringLiteral("n")) == 0)
        for (int j = 0; j < jours.size(); ++j)
            executer(QStringLiteral("INSERT INTO jours_semaine (numero, nom) VALUES (:numero, :nom)"),
                     {{QStringLiteral("numero"), j + 1}, {QStringLiteral("nom"), NomJour(j + 1)}});
    QList<int> idHeure;
    // With existing slots, FET hour h becomes the h-th slot by id, and FET's times and breaks are
    // not written.
    if (heuresExistantes > 0) {
        for (const SqlRow& l : dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM heures ORDER BY id")))
            idHeure.append(l.integer(QStringLiteral("id")));
    } else {
        for (int h = 0; h < heures.size(); ++h)
            idHeure.append(int(inserer(QStringLiteral("INSERT INTO heures (debut, fin, pause) VALUES (:debut, :fin, :pause)"),
                                       {{QStringLiteral("debut"), horaires.at(h).debut},
                                        {QStringLiteral("fin"), horaires.at(h).fin},
                                        {QStringLiteral("pause"), pausesToujours.contains(h) ? QStringLiteral("1")
                                                                                             : QStringLiteral("0")}})));
    }
    // Progress values climb 10, 20, 40, 50, 50–85, 90, 100 through the import.
    avancer(20);

    // What a class and a teacher need: a language, a level, a function
    // and a grade (the lists join them).
    const SqlRows langues = dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM langue ORDER BY id LIMIT 1"));
    // The first language by id is reused, or "FR" is created; every class refers to it.
    const qlonglong langue = langues.isEmpty()
                                 ? inserer(QStringLiteral("INSERT INTO langue (code, libelle) VALUES (:code, :libelle)"),
                                           {{QStringLiteral("code"), QStringLiteral("FR")},
                                            {QStringLiteral("libelle"), QStringLiteral("Français")}})
                                 : langues.first().id(QStringLiteral("id"));
    const SqlRows fonctions =
        dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM fonction WHERE code = :code"), {{QStringLiteral("code"), QStringLiteral("ENS")}});
    // The teaching function with code ENS is reused, or created; every imported teacher gets it.
    const qlonglong fonction = fonctions.isEmpty()
                                   ? inserer(QStringLiteral("INSERT INTO fonction (code, nom) VALUES (:code, :nom)"),
                                             {{QStringLiteral("code"), QStringLiteral("ENS")},
                                              {QStringLiteral("nom"), QStringLiteral("Enseignant")}})
                                   : fonctions.first().id(QStringLiteral("id"));
    const SqlRows grades = dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM grade ORDER BY id LIMIT 1"));
    // The first grade by id is reused, or one is created with a weekly volume of 0; every imported
    // teacher gets it.
    const qlonglong grade =
        grades.isEmpty() ? inserer(QStringLiteral("INSERT INTO grade (code, intitule, volume_horaire_hebdomadaire) "
                                                  "VALUES (:code, :intitule, 0)"),
                                   {{QStringLiteral("code"), QStringLiteral("FET")},
                                    {QStringLiteral("intitule"), QStringLiteral("Enseignant (importé de FET)")}})
                         : grades.first().id(QStringLiteral("id"));

    QSet<QString> niveauxPris = codesPris(QStringLiteral("SELECT code FROM niveau"));
    QHash<int, QString> niveauDe;
    for (int ia = 0; ia < annees.size(); ++ia) {
        // The level code is the year's name when it fits 20 characters and is free; `ordre`
        // follows the file's order from 1.
        const QString code = codeUnique(annees.at(ia), 20, niveauxPris, true);
        executer(QStringLiteral("INSERT INTO niveau (code, nom, ordre) VALUES (:code, :nom, :ordre)"),
                 {{QStringLiteral("code"), code}, {QStringLiteral("nom"), annees.at(ia).left(100)}, {QStringLiteral("ordre"), ia + 1}});
        niveauDe.insert(ia, code);
    }
    r.niveaux = int(annees.size());

    // Parallel to `salles`, so a room index gives its new id.
    QList<qlonglong> idSalle;
    for (const Salle& s : std::as_const(salles))
        idSalle.append(inserer(QStringLiteral("INSERT INTO salle (nom, capacite) VALUES (:nom, :capacite)"),
                               {{QStringLiteral("nom"), s.nom.left(100)},
                                {QStringLiteral("capacite"), s.capacite > 0 ? QVariant(s.capacite) : QVariant(QMetaType(QMetaType::Int))}}));

    QSet<QString> leconsPrises = codesPris(QStringLiteral("SELECT code FROM lecon"));
    QStringList codeLecon;
    for (const QString& m : std::as_const(matieres)) {
        // Lesson codes never keep the raw name: "Mathématiques" becomes "MATHEMATIQUES", cut to 20
        // characters and numbered on a clash.
        const QString code = codeUnique(m, 20, leconsPrises, false);
        executer(QStringLiteral("INSERT INTO lecon (code, intitule) VALUES (:code, :intitule)"),
                 {{QStringLiteral("code"), code}, {QStringLiteral("intitule"), m.left(150)}});
        codeLecon.append(code);
    }

    QSet<QString> matriculesPris = codesPris(QStringLiteral("SELECT mat AS code FROM personne"));
    QStringList matricule;
    for (int e = 0; e < enseignants.size(); ++e) {
        QString mat;
        // The numbering starts at the teacher's position and skips taken matricules. If FET0003
        // exists, the third teacher gets FET0004, and the fourth tries FET0004 then FET0005.
        for (int n = e + 1; mat.isEmpty() || matriculesPris.contains(mat); ++n)
            mat = QStringLiteral("FET%1").arg(n, 4, 10, QLatin1Char('0'));
        matriculesPris.insert(mat);
        executer(QStringLiteral("INSERT INTO personne (mat, nom, typ) VALUES (:mat, :nom, :typ)"),
                 {{QStringLiteral("mat"), mat}, {QStringLiteral("nom"), enseignants.at(e).left(100)},
                  {QStringLiteral("typ"), QStringLiteral("personnel")}});
        executer(QStringLiteral("INSERT INTO personnel (mat, id_fonction, id_grade) VALUES (:mat, :fonction, :grade)"),
                 {{QStringLiteral("mat"), mat}, {QStringLiteral("fonction"), fonction}, {QStringLiteral("grade"), grade}});
        matricule.append(mat);
    }
    avancer(40);

    QSet<QString> classesPrises = codesPris(QStringLiteral("SELECT code FROM classe"));
    QHash<QString, QString> codeClasse;
    for (const QString& c : std::as_const(classes)) {
        // A class gets its year's level, its size or NULL, and the room of a home-room constraint
        // or NULL.
        const Ensemble& e = ensembles.value(c);
        const QString code = codeUnique(c, 20, classesPrises, true);
        const int salle = salleDeClasse.value(c, -1);
        executer(QStringLiteral("INSERT INTO classe (code, lib, niv, id_langue, effectif, id_salle) "
                                "VALUES (:code, :lib, :niv, :langue, :effectif, :salle)"),
                 {{QStringLiteral("code"), code}, {QStringLiteral("lib"), c.left(100)},
                  {QStringLiteral("niv"), niveauDe.value(e.annee)}, {QStringLiteral("langue"), langue},
                  {QStringLiteral("effectif"), e.effectif > 0 ? QVariant(e.effectif) : QVariant(QMetaType(QMetaType::Int))},
                  {QStringLiteral("salle"), salle >= 0 ? QVariant(idSalle.at(salle)) : QVariant(QMetaType(QMetaType::Int))}});
        codeClasse.insert(c, code);
    }
    avancer(50);

    // One allocation per class of each lesson; a lesson of several classes
    // carries a grouping number of its own (its FET id past the year's).
    const qlonglong dejaGroupes =
        dm.select(Connexion::Annee, QStringLiteral("SELECT COALESCE(MAX(regroupement), 0) AS n FROM classe_lecon"))
            .first()
            .id(QStringLiteral("n"));
    QHash<int, QList<qlonglong>> allocationsDeLecon;
    QHash<int, int> salleRetenue;  // lesson -> its usual room, for its fixed hours too
    for (int i = 0; i < lecons.size(); ++i) {
        // Progress is checked every 64 lessons, from 50 toward 85.
        if (i % 64 == 0)
            avancer(50 + 35 * i / int(lecons.size()));
        const LeconFet& l = lecons.at(i);
        QStringList cl;
        bool plusFin = false;
        // The distinct classes of all the lesson's sets; a lesson with none gets no allocation,
        // and `executer` has already reported it.
        for (const QString& e : l.ensembles)
            for (const QString& c : classesDe(e, &plusFin))
                if (!cl.contains(c))
                    cl.append(c);
        if (cl.isEmpty())
            continue;
        // Only the first known teacher is allocated; the others are reported in `executer`.
        int enseignant = -1;
        for (const QString& t : l.enseignants)
            if (enseignantDe.contains(t) && enseignant < 0)
                enseignant = enseignantDe.value(t);
        // Room order: the activity's preferred room, then the subject's, then the class's home
        // room (single class only), then the teacher's.
        int salle = salleDeLecon.value(i, -1);
        if (salle < 0)
            salle = salleDeMatiere.value(l.matiere, -1);
        if (salle < 0 && cl.size() == 1)
            salle = salleDeClasse.value(cl.first(), -1);
        if (salle < 0 && enseignant >= 0)
            salle = salleDeEnseignant.value(enseignants.at(enseignant), -1);
        salleRetenue.insert(i, salle);
        int volume = 0;
        QStringList blocs;
        bool enBlocs = false;
        // Durations [2, 1, 1] give a weekly volume of 4, a split "2+1+1" and one multi-hour block.
        // All-single durations leave the split NULL.
        for (int d : l.durees) {
            volume += d;
            blocs.append(QString::number(d));
            enBlocs = enBlocs || d > 1;
            r.blocs += d > 1;
        }
        r.heuresHebdomadaires += volume;
        r.leconsPartagees += cl.size() > 1;
        // Each class gets its own allocation with the same subject, teacher, volume and room. The
        // grouping number is set only when the lesson spans several classes.
        for (const QString& c : std::as_const(cl)) {
            allocationsDeLecon[i].append(inserer(
                QStringLiteral("INSERT INTO classe_lecon (code_classe, code_lecon, matricule_enseignant, "
                               "volume_horaire_hebdomadaire, id_salle, decoupage, regroupement) "
                               "VALUES (:classe, :lecon, :enseignant, :volume, :salle, :decoupage, :regroupement)"),
                {{QStringLiteral("classe"), codeClasse.value(c)},
                 {QStringLiteral("lecon"), codeLecon.at(matiereDe.value(l.matiere))},
                 {QStringLiteral("enseignant"), enseignant >= 0 ? QVariant(matricule.at(enseignant)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("volume"), volume},
                 {QStringLiteral("salle"), salle >= 0 ? QVariant(idSalle.at(salle)) : QVariant(QMetaType(QMetaType::Int))},
                 {QStringLiteral("decoupage"), enBlocs ? QVariant(blocs.join(QLatin1Char('+'))) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("regroupement"),
                  cl.size() > 1 ? QVariant(dejaGroupes + l.id) : QVariant(QMetaType(QMetaType::Int))}}));
            ++r.allocations;
        }
    }

    // Fixed moments: one course per hour of the block, for every class of
    // the lesson, in its usual room.
    for (const Verrou& v : std::as_const(verrous)) {
        const QList<qlonglong> allocations = allocationsDeLecon.value(v.lecon);
        // A lesson that got no allocation, because no class was reached, gets no course.
        if (allocations.isEmpty())
            continue;
        const int salle = salleRetenue.value(v.lecon, -1);
        for (int h = v.heure; h < v.heure + v.duree; ++h) {
            const qlonglong cours = inserer(
                QStringLiteral("INSERT INTO cours (idheure, jour, id_salle, valide) VALUES (:heure, :jour, :salle, '1')"),
                {{QStringLiteral("heure"), idHeure.at(h)},
                 {QStringLiteral("jour"), NomJour(v.jour + 1)},
                 {QStringLiteral("salle"), salle >= 0 ? QVariant(idSalle.at(salle)) : QVariant(QMetaType(QMetaType::Int))}});
            for (qlonglong a : allocations)
                executer(QStringLiteral("INSERT INTO classe_lecon_cours (id_classe_lecon, id_cours) VALUES (:allocation, :cours)"),
                         {{QStringLiteral("allocation"), a}, {QStringLiteral("cours"), cours}});
            ++r.heuresVerrouillees;
        }
    }
    avancer(90);

    // Teacher names here all passed the `enseignantDe` check in `lireContraintes`; class names
    // come from `classes`, so both lookups find a code.
    for (const auto& [type, nom, jour, heure] : indisponibles) {
        const QString code = type == QLatin1Char('E') ? matricule.at(enseignantDe.value(nom)) : codeClasse.value(nom);
        executer(QStringLiteral("INSERT INTO indisponibilite (type, code, jour, idheure) VALUES (:type, :code, :jour, :heure)"),
                 {{QStringLiteral("type"), QString(type)}, {QStringLiteral("code"), code},
                  {QStringLiteral("jour"), NomJour(jour + 1)}, {QStringLiteral("heure"), idHeure.at(heure)}});
    }
}

// The read steps must run in this order: classes need the sets and the lessons, and constraints
// need the days, hours, lessons and classes.
RapportImportFet Import::executer() {
    QElapsedTimer chrono;
    chrono.start();
    lireSemaine();
    lireNoms();
    lireEleves();
    lireActivites();
    choisirClasses();
    lireContraintes();
    avancer(10);

    // Breaks on some days only: no class has a course then.
    int pausesPartielles = 0;
    // A break on some days only does not mark its slot as a pause; instead every class is
    // unavailable at that day and hour.
    for (const auto& [j, h] : std::as_const(pausesCertainsJours))
        if (!pausesToujours.contains(h)) {
            ++pausesPartielles;
            for (const QString& c : std::as_const(classes))
                indisponibles.insert({QLatin1Char('C'), c, j, h});
        }
    if (pausesPartielles > 0)
        r.remarques << QStringLiteral("%1 pause(s) de certains jours seulement : les classes sont indisponibles à ces moments.")
                           .arg(pausesPartielles);

    // What each lesson loses on the way.
    for (int i = 0; i < lecons.size(); ++i) {
        const LeconFet& l = lecons.at(i);
        bool premier = true;
        // Every unknown teacher is reported, and every known teacher after the first, matching the
        // single teacher `ecrire` allocates.
        for (const QString& t : l.enseignants) {
            if (!enseignantDe.contains(t))
                ecarter(i, QStringLiteral("enseignant inconnu « %1 »").arg(t));
            else if (!premier)
                ecarter(i, QStringLiteral("enseignant de plus « %1 »").arg(t));
            else
                premier = false;
        }
        // A subject used only by activities is added here, and an empty one shows as "Sans
        // matière". `ecrire` needs this, because it looks up every lesson's subject in
        // `matiereDe`.
        if (!matiereDe.contains(l.matiere)) {
            matiereDe.insert(l.matiere, int(matieres.size()));
            matieres.append(l.matiere.isEmpty() ? QStringLiteral("Sans matière") : l.matiere);
        }
        bool plusFin = false;
        int n = 0;
        for (const QString& e : l.ensembles)
            n += int(classesDe(e, &plusFin).size());
        // Only zero matters: the lesson then gets no allocation in `ecrire`.
        if (n == 0)
            ecarter(i, l.ensembles.isEmpty() ? QStringLiteral("aucun élève : activité non reprise")
                                             : QStringLiteral("aucune classe pour « %1 » : activité non reprise")
                                                   .arg(l.ensembles.join(QStringLiteral(", "))));
    }

    int heuresExistantes = 0;
    // The check comes after all reading, so a refusal still reports a file read in full while
    // writing nothing.
    verifierAnnee(&heuresExistantes);

    r.jours = int(jours.size());
    r.heures = int(heures.size());
    r.pauses = int(pausesToujours.size());
    r.enseignants = int(enseignants.size());
    // Lessons here are subjects, those added for activities included; each becomes one lesson row.
    r.lecons = int(matieres.size());
    r.salles = int(salles.size());
    r.classes = int(classes.size());
    r.indisponibilites = int(indisponibles.size());
    for (auto it = contraintesEcartees.cbegin(); it != contraintesEcartees.cend(); ++it)
        r.contraintesEcartees << QStringLiteral("%1 : %2").arg(it.key()).arg(it.value());
    // Maps the FET ids that key `ecartes` back to lesson indices for the report.
    QHash<int, int> indiceDeLecon;
    for (int i = 0; i < lecons.size(); ++i)
        indiceDeLecon.insert(lecons.at(i).id, i);
    for (auto it = ecartes.cbegin(); it != ecartes.cend(); ++it) {
        const LeconFet& l = lecons.at(indiceDeLecon.value(it.key()));
        r.ecartesParActivite << QStringLiteral("Activité %1 (%2 ; %3) : %4")
                                    .arg(it.key())
                                    .arg(l.matiere, l.ensembles.join(QStringLiteral(", ")), it.value().join(QStringLiteral(" ; ")));
    }

    {
        // The writes and the journal entry are in one transaction. A throw from `ecrire`, the
        // journal or the progress callback leaves the block uncommitted.
        TransactionGuard transaction;
        ecrire(heuresExistantes);
        TJournal::UpdateJournal(o.login,
                                QStringLiteral("[%1] Import d'un fichier FET : %2 classes, %3 leçons attribuées")
                                    .arg(o.login)
                                    .arg(r.classes)
                                    .arg(r.allocations),
                                TJournal::DomaineElementsDeBase, TJournal::OperationAjout);
        // A trial writes everything as the import would, then takes it back:
        // the report says what the server would hold, refusals included.
        if (o.appliquer) {
            // Only an applied import commits; `ecrit` then tells the report it was saved.
            transaction.commit();
            r.ecrit = true;
        }
    }
    // Final progress; the time measured includes reading and writing.
    avancer(100);
    r.millisecondes = chrono.elapsed();
    return r;
}

}  // namespace

// One line per figure, then, when non-empty, remarks, constraints set aside by kind, and lessons
// with what they lost, each after a blank line.
QString RapportImportFet::texte(const QString& chemin, const QString& annee) const {
    QStringList l;
    l << QStringLiteral("Import de « %1 » dans l'année %2 : %3.")
             .arg(QDir::toNativeSeparators(chemin), annee,
                  ecrit ? QStringLiteral("enregistré") : QStringLiteral("essai, rien n'a été enregistré"));
    l << QStringLiteral("Jours : %1 ; plages horaires : %2 dont %3 pause(s).").arg(jours).arg(heures).arg(pauses);
    l << QStringLiteral("Enseignants : %1 ; leçons : %2 ; salles : %3 ; niveaux : %4 ; classes : %5.")
             .arg(enseignants)
             .arg(lecons)
             .arg(salles)
             .arg(niveaux)
             .arg(classes);
    l << QStringLiteral("Activités FET : %1 (%2 inactive(s) non reprise(s)) ; leçons attribuées : %3, dont %4 leçon(s) "
                        "partagée(s) par plusieurs classes ; %5 heures par semaine, %6 bloc(s) de plusieurs heures.")
             .arg(activites)
             .arg(inactives)
             .arg(allocations)
             .arg(leconsPartagees)
             .arg(heuresHebdomadaires)
             .arg(blocs);
    l << QStringLiteral("Heures de cours à un moment fixé : %1 ; indisponibilités : %2.").arg(heuresVerrouillees).arg(indisponibilites);
    // Seconds with one decimal, such as 1234 ms → "1.2".
    l << QStringLiteral("Durée : %1 s.").arg(double(millisecondes) / 1000.0, 0, 'f', 1);
    if (!remarques.isEmpty())
        l << QString() << QStringLiteral("Remarques :") << remarques;
    if (!contraintesEcartees.isEmpty())
        l << QString() << QStringLiteral("Contraintes non reprises (par type) :") << contraintesEcartees;
    if (!ecartesParActivite.isEmpty())
        l << QString() << QStringLiteral("Non repris, par activité (%1) :").arg(ecartesParActivite.size()) << ecartesParActivite;
    return l.join(QLatin1Char('\n'));
}

// The file is read while the temporary `Import` is built, so file errors throw before any database
// call.
RapportImportFet ImporterFet(const QString& chemin, const OptionsImportFet& options) {
    return Import(chemin, options).executer();
}
