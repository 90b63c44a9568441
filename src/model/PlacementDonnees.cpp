/*
 * Builds the automatic timetabling problem from the year database and turns its result back into
 * courses. ChargerPlacement reads days, non-break slots, rooms, allocations with shared lessons
 * and blocks, current courses as fixed placements, and unavailabilities into index-based data.
 * CoursProposes maps each placement back to a TCCours through PlacementCharge's lists (grille,
 * lignes, salles, allocations, partages), which must stay aligned with the problem's indices.
 * ConflitsProposition and CoursEnConflit check proposals against stored courses.
 * AppliquerProposition writes them room by room in one transaction, RetirerProposition removes
 * them, and RapportPlacement describes the outcome.
 */
#include "model/PlacementDonnees.h"

#include "data/APDataModule.h"
#include "data/FormatsAffichage.h"
#include "data/ListesSql.h"
#include "data/TJournal.h"
#include "model/Chevauchements.h"
#include "model/EnregistrerEmploiDuTemps.h"
#include "model/Jours.h"
#include "model/OccupationsCours.h"
#include "model/TableSemaine.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace {

// Returns the index of `cle` in `liste`, appending `libelle` on first sight. A key met again keeps
// its first label, so a teacher met first among the allocations is labelled by full name, and one
// met only among the courses by matricule.
int indice(QHash<QString, int>& index, QStringList& liste, const QString& cle, const QString& libelle) {
    const auto it = index.constFind(cle);
    if (it != index.constEnd())
        return *it;
    liste.append(libelle);
    // insert returns an iterator to the new entry, whose value is the position just appended.
    return index.insert(cle, int(liste.size()) - 1).value();
}

QString debut(const TCCours& c) {
    return TexteHeure(c.GetPlageHoraire().GetDebut());
}

// The day goes through CleJour, so a stored "lundi" and a proposed "Lundi" give the same key, for
// example "lundi|12|3".
QString cleCellule(const QString& jour, int idHeure, int idSalle) {
    return CleJour(jour) + QLatin1Char('|') + QString::number(idHeure) + QLatin1Char('|') + QString::number(idSalle);
}

// The grid row of a course: its slot's place among every slot.
int ligneDe(const TCCours& c, const QList<TCHeure>& grille) {
    // Rows are 1-based and count breaks too, since `grille` holds every slot.
    for (int i = 0; i < grille.size(); ++i)
        if (grille.at(i).GetId() == c.GetPlageHoraire().GetId())
            return i + 1;
    throw AppError(QStringLiteral("Plage horaire inconnue : ") + debut(c));
}

// One week table per room, as the room grid holds it.
QMap<int, TTableSemaine> parSalle(const QList<TCCours>& cours, const QList<TCHeure>& grille) {
    QMap<int, TTableSemaine> tables;
    for (const TCCours& c : cours)
        tables[c.GetSalle().GetId()].insert(CleGrille(ligneDe(c, grille), NumeroJour(c.GetJour())), c);
    return tables;
}

}  // namespace

PlacementCharge ChargerPlacement(const QString& annee) {
    TAPDataModule& dm = TAPDataModule::instance();
    PlacementCharge charge;
    PlacementProbleme& p = charge.probleme;
    // The school's days when it names them (a week brought from FET may
    // have five), else Monday to Saturday.
    // A year made before that table was added has no such days.
    int joursNommes = 0;
    try {
        // COUNT(*) yields one row even on an empty table, so first() has a row to read. Any
        // DbError leaves the count at 0.
        joursNommes = dm.select(Connexion::Annee, QStringLiteral("SELECT COUNT(*) AS n FROM jours_semaine"))
                          .first()
                          .integer(QStringLiteral("n"));
    } catch (const DbError&) {
    }
    // 5 named days give 5, 9 give 7, and none gives 6.
    p.nbJours = joursNommes > 0 ? std::min(joursNommes, 7) : 6;

    charge.grille = TCHeure::Liste();
    QHash<int, int> periodeDe;
    // charge.lignes maps a problem period (0-based, breaks skipped) to its 1-based grid row.
    // periodeDe maps a slot id to that period.
    for (int i = 0; i < charge.grille.size(); ++i) {
        const TCHeure& h = charge.grille.at(i);
        if (h.IsPause())
            continue;
        // Two periods follow each other when no break stands between them.
        if (!charge.lignes.isEmpty())
            p.suiviDeLaSuivante.append(charge.lignes.last() == i);
        periodeDe.insert(h.GetId(), int(charge.lignes.size()));
        charge.lignes.append(i + 1);
    }
    p.nbPeriodes = int(charge.lignes.size());
    // The last period has no next one, so the list ends with false and holds one entry per period.
    p.suiviDeLaSuivante.append(false);

    charge.salles = TCSalle::Liste(annee);
    QHash<int, int> salleDe;
    for (const TCSalle& s : charge.salles) {
        // A room's problem index is its position in charge.salles; a.salle and the placements use
        // it to find the TCSalle.
        salleDe.insert(s.GetId(), int(p.salles.size()));
        p.salles.append({s.GetId(), s.GetNom(), s.GetNombreDePlace()});
    }

    QHash<QString, int> classes, enseignants;
    QHash<int, int> allocationDe;
    // A year made before allocations could be taught together or in
    // blocks has neither column.
    const bool avecRegroupement =
        dm.select(Connexion::Annee,
                  QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                 "AND TABLE_NAME = 'classe_lecon' AND COLUMN_NAME IN ('regroupement', 'decoupage')"))
            .first()
            .integer(QStringLiteral("n")) == 2;
    QHash<int, int> premiereDuGroupe;  // grouping number -> allocation that holds the shared lesson
    const SqlRows lignes = dm.select(
        Connexion::Annee,
        QStringLiteral("SELECT CL.id, CL.code_classe, CL.code_lecon, CL.matricule_enseignant, ") +
            (avecRegroupement ? QStringLiteral("CL.regroupement, CL.decoupage, ")
                              : QStringLiteral("NULL AS regroupement, NULL AS decoupage, ")) +
            QStringLiteral("CL.volume_horaire_hebdomadaire AS volume, CL.id_salle, C.lib, C.effectif, L.intitule, "
                       "E.civilite, P.nom, P.pnom FROM classe_lecon CL INNER JOIN classe C ON C.code = CL.code_classe "
                       "INNER JOIN lecon L ON L.code = CL.code_lecon LEFT JOIN personnel E ON E.mat = "
                       "CL.matricule_enseignant LEFT JOIN personne P ON P.mat = CL.matricule_enseignant "
                       "ORDER BY CL.code_classe, CL.code_lecon, CL.id"));
    for (const SqlRow& r : lignes) {
        const QString code = r.text(QStringLiteral("code_classe"));
        const QString matricule = r.text(QStringLiteral("matricule_enseignant"));
        TCEnseignant enseignant(matricule, r.text(QStringLiteral("nom")), r.text(QStringLiteral("pnom")), {}, {}, {},
                                {}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt,
                                r.text(QStringLiteral("civilite")));
        // Comparing the class count before and after tells whether this row brought a new class.
        // Only then is its effectif appended, keeping p.effectifs aligned with p.classes.
        const int nbAvant = int(p.classes.size());
        PlacementProbleme::Allocation a;
        a.id = r.integer(QStringLiteral("id"));
        a.classe = indice(classes, p.classes, code, code);
        if (p.classes.size() > nbAvant)
            p.effectifs.append(r.integer(QStringLiteral("effectif")));
        // Hours with no teacher named wait on nobody's week: each stands
        // alone, not behind one shared blank teacher.
        a.enseignant = matricule.trimmed().isEmpty()
                           ? -1
                           : indice(enseignants, p.enseignants, matricule,
                                    NomCompletEnseignant(TCClasseLecon(0, std::nullopt, std::nullopt, enseignant,
                                                                       std::nullopt)));
        a.lecon = r.text(QStringLiteral("intitule"));
        // A volume typed by hand or by another tool (2,000,000,000 hours)
        // would make the search allocate for every hour: set aside, said.
        const qlonglong volume = r.id(QStringLiteral("volume"));
        if (volume < 0 || volume > kVolumeHebdomadaireMax) {
            charge.avertissements << QStringLiteral("- %1, %2 : %3 heure(s) par semaine, hors des limites (0 à %4) ; "
                                                    "aucune heure n'est placée pour cette leçon.")
                                         .arg(code, a.lecon)
                                         .arg(volume)
                                         .arg(kVolumeHebdomadaireMax);
            a.heuresTotal = 0;
        } else {
            a.heuresTotal = int(volume);
        }
        // a.heures starts at the full volume; each current course of the allocation takes one hour
        // from it below.
        a.heures = a.heuresTotal;
        // Blocks of consecutive hours ("2+1+1"), kept when they add up to
        // the weekly volume and each fits in a day.
        const QString decoupage = r.text(QStringLiteral("decoupage")).trimmed();
        if (!decoupage.isEmpty()) {
            // With 4 hours a week and 8 periods, "2+1+1" gives blocs 2, 1, 1 and is kept. "2+x" or
            // "3+2" fail the check and leave blocs empty.
            int somme = 0;
            bool ok = true;
            for (const QString& morceau : decoupage.split(QLatin1Char('+'))) {
                bool nombre = false;
                const int d = morceau.trimmed().toInt(&nombre);
                ok = ok && nombre && d >= 1 && d <= p.nbPeriodes;
                a.blocs.append(d);
                somme += d;
            }
            if (!ok || somme != a.heuresTotal) {
                charge.avertissements << QStringLiteral("- %1, %2 : découpage « %3 » incohérent avec %4 heure(s) par "
                                                        "semaine ; les heures sont placées une à une.")
                                             .arg(code, a.lecon, decoupage)
                                             .arg(a.heuresTotal);
                a.blocs.clear();
            }
        }
        const int idSalle = r.isNull(QStringLiteral("id_salle")) ? -1 : r.integer(QStringLiteral("id_salle"));
        // A null or unknown room id gives -1: no usual room.
        a.salle = salleDe.value(idSalle, -1);
        std::optional<TCSalle> salle;
        if (a.salle >= 0)
            salle = charge.salles.at(a.salle);
        const TCClasseLecon allocation(a.id, TCClasse(code, r.text(QStringLiteral("lib"))),
                                       TCLecon(r.text(QStringLiteral("code_lecon")), a.lecon), enseignant, salle);
        // The next classes of a shared lesson join the first one's hours.
        if (!r.isNull(QStringLiteral("regroupement"))) {
            // The first allocation with a grouping number becomes its holder. A later one joins
            // only with the same teacher index (two -1 included), the same lesson code, and a
            // class that is neither the holder's nor already joined. Otherwise it stays an
            // allocation of its own, with its own hours.
            const int groupe = r.integer(QStringLiteral("regroupement"));
            const auto it = premiereDuGroupe.constFind(groupe);
            if (it == premiereDuGroupe.constEnd()) {
                premiereDuGroupe.insert(groupe, int(p.allocations.size()));
            } else {
                PlacementProbleme::Allocation& premiere = p.allocations[*it];
                const TCClasseLecon& sienne = charge.allocations.at(*it);
                if (premiere.enseignant == a.enseignant && sienne.getLecon() &&
                    sienne.getLecon()->GetCode() == r.text(QStringLiteral("code_lecon")) && premiere.classe != a.classe &&
                    !premiere.autresClasses.contains(a.classe)) {
                    premiere.autresClasses.append(a.classe);
                    // A joined row adds its class to the holder's problem entry and its
                    // TCClasseLecon to partages at the holder's index, then skips the appends
                    // below. p.allocations, charge.allocations and charge.partages thus keep one
                    // entry each per holder or lone allocation, and allocationDe sends the joined
                    // id to its holder.
                    charge.partages[*it].append(allocation);
                    allocationDe.insert(a.id, *it);
                    continue;
                }
            }
        }
        allocationDe.insert(a.id, int(p.allocations.size()));
        p.allocations.append(a);
        charge.allocations.append(allocation);
        charge.partages.append(QList<TCClasseLecon>());
    }

    // The current courses stay where they are and count for their
    // allocations' hours.
    const SqlRows cours = dm.select(
        Connexion::Annee,
        QStringLiteral("SELECT C.id, C.jour, C.idheure, C.id_salle, CLC.id_classe_lecon, CL.code_classe, "
                       "CL.matricule_enseignant FROM cours C INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id "
                       "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon WHERE C.valide = '1' ORDER BY C.id"));
    QMap<int, PlacementProbleme::Verrou> verrous;
    for (const SqlRow& r : cours) {
        const int id = r.integer(QStringLiteral("id"));
        // NumeroJourStocke gives 0 for text that is no day, hence -1 here. Such a course is
        // skipped, as is one on a day beyond nbJours or on a slot that is a break or unknown.
        const int jour = NumeroJourStocke(r.text(QStringLiteral("jour"))) - 1;
        const auto periode = periodeDe.constFind(r.integer(QStringLiteral("idheure")));
        if (jour < 0 || jour >= p.nbJours || periode == periodeDe.constEnd())
            continue;
        // A course with several classes returns one row per class with the same id. Each row adds
        // its class and teacher to the one Verrou. An allocation, joined ones included through
        // allocationDe, loses one hour per course at most, and never goes below 0.
        PlacementProbleme::Verrou& v = verrous[id];
        v.jour = jour;
        v.periode = *periode;
        v.salle = salleDe.value(r.integer(QStringLiteral("id_salle")), -1);
        const QString code = r.text(QStringLiteral("code_classe"));
        const QString matricule = r.text(QStringLiteral("matricule_enseignant"));
        v.classes.append(indice(classes, p.classes, code, code));
        // A class met only here has no effectif yet, so 0 is appended to keep p.effectifs aligned
        // with p.classes.
        while (p.effectifs.size() < p.classes.size())
            p.effectifs.append(0);
        if (!matricule.trimmed().isEmpty())
            v.enseignants.append(indice(enseignants, p.enseignants, matricule, matricule));
        const int a = allocationDe.value(r.integer(QStringLiteral("id_classe_lecon")), -1);
        if (a >= 0 && !v.allocations.contains(a)) {
            v.allocations.append(a);
            p.allocations[a].heures = std::max(0, p.allocations.at(a).heures - 1);
        }
    }
    // QMap keeps the verrous in ascending course id.
    p.verrous = verrous.values();

    // The moments a class or a teacher of the problem is not available (a
    // year made before that table was added has none).
    SqlRows indisponibles;
    try {
        indisponibles = dm.select(Connexion::Annee,
                                  QStringLiteral("SELECT type, code, jour, idheure FROM indisponibilite ORDER BY id"));
    } catch (const DbError&) {
    }
    for (const SqlRow& r : indisponibles) {
        const int jour = NumeroJourStocke(r.text(QStringLiteral("jour"))) - 1;
        const auto periode = periodeDe.constFind(r.integer(QStringLiteral("idheure")));
        if (jour < 0 || jour >= p.nbJours || periode == periodeDe.constEnd())
            continue;
        PlacementProbleme::Indisponibilite i;
        i.jour = jour;
        i.periode = *periode;
        const QString code = r.text(QStringLiteral("code"));
        // A code that no class or teacher of the problem carries maps to -1.
        if (r.text(QStringLiteral("type")) == QLatin1String("C"))
            i.classe = classes.value(code, -1);
        else if (r.text(QStringLiteral("type")) == QLatin1String("E") && !code.trimmed().isEmpty())
            i.enseignant = enseignants.value(code, -1);
        if (i.classe >= 0 || i.enseignant >= 0)
            p.indisponibilites.append(i);
    }
    return charge;
}

// Each placement becomes an unsaved course with id -1. Its day is number x.jour + 1 by name; its
// room and slot come through the index lists ChargerPlacement built. Its allocation comes first,
// followed by the classes that joined it.
QList<TCCours> CoursProposes(const PlacementCharge& charge, const PlacementResultat& resultat) {
    QList<TCCours> cours;
    for (const PlacementPose& x : resultat.poses)
        cours.append(TCCours(-1, NomJour(x.jour + 1), charge.salles.at(x.salle),
                             charge.grille.at(charge.lignes.at(x.periode) - 1),
                             QList<TCClasseLecon>{charge.allocations.at(x.allocation)} + charge.partages.value(x.allocation)));
    return cours;
}

namespace {

// The proposal's courses as the save's re-check takes them, and every
// course they meet: the current ones at their moments and each other.
std::pair<QList<CoursAEcrire>, QList<OccupationCours>> AVerifier(const QList<TCCours>& cours) {
    QStringList jours, classes, matricules;
    QList<int> heures, salles;
    QList<CoursAEcrire> aEcrire;
    QList<OccupationCours> proposees;
    for (int i = 0; i < cours.size(); ++i) {
        const TCCours& c = cours.at(i);
        const TCClasseLecon& cl = c.GetListeClasseLecons().first();
        jours.append(c.GetJour());
        heures.append(c.GetPlageHoraire().GetId());
        salles.append(c.GetSalle().GetId());
        classes.append(cl.CodeClasse());
        matricules.append(cl.MatriculeEnseignant());
        // Each proposed course takes an id of its own below -1.
        const int id = -2 - i;
        CoursAEcrire e;
        e.idCours = id;
        e.cellule = {0, NumeroJour(c.GetJour()), c.GetJour(), c.GetPlageHoraire().GetId(), debut(c)};
        e.salle = c.GetSalle();
        e.allocations = c.GetListeClasseLecons();
        e.nomEnseignant = NomCompletEnseignant(cl);
        aEcrire.append(e);
        const TCEnseignant& ens = *cl.getEnseignant();
        proposees.append({id, c.GetJour(), c.GetPlageHoraire().GetId(), c.GetSalle().GetId(), c.GetSalle().GetNom(),
                          cl.CodeClasse(), cl.getLecon() ? cl.getLecon()->GetIntitule() : QString(),
                          cl.MatriculeEnseignant(), ens.GetNom(), ens.GetPrenom()});
    }
    // No loop turn runs on an empty list, so this returns two empty lists without any query.
    if (cours.isEmpty())
        return {};
    jours.removeDuplicates();
    classes.removeDuplicates();
    matricules.removeDuplicates();
    QList<OccupationCours> occupations = LireOccupations(jours, heures, classes, matricules, salles);
    // The proposed rows are added to the stored ones, so proposals are checked against each other
    // too.
    occupations.append(proposees);
    return {aEcrire, occupations};
}

}  // namespace

QString ConflitsProposition(const QList<TCCours>& cours) {
    const auto [aEcrire, occupations] = AVerifier(cours);
    return ConflitsAEcrire(aEcrire, {}, occupations);
}

int CoursEnConflit(const QList<TCCours>& cours) {
    const auto [aEcrire, occupations] = AVerifier(cours);
    // The count is the number of conflict blocks, not of conflicting rows.
    return int(BlocsConflitsAEcrire(aEcrire, {}, occupations).size());
}

QList<TCCours> AppliquerProposition(const QList<TCCours>& cours, const QList<TCHeure>& grille, const QString& login) {
    if (cours.isEmpty())
        return {};
    // Every room's write, the id read-back and the journal line are committed together at
    // commit().
    TransactionGuard transaction;
    const QMap<int, TTableSemaine> tables = parSalle(cours, grille);
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        EnregistrerEmploiDuTemps({}, *it, int(grille.size()), 6, grille);

    // Each written cell holds exactly one current course: its new id.
    QList<int> idsSalles = tables.keys();
    QHash<QString, int> ids;
    // The read-back runs inside the same transaction, so it sees the rows just written.
    const SqlRows lignes = TAPDataModule::instance().select(
        Connexion::Annee, QStringLiteral("SELECT id, jour, idheure, id_salle FROM cours WHERE valide = '1' AND id_salle IN ") +
                              ListeIdsSql(idsSalles));
    for (const SqlRow& r : lignes)
        ids.insert(cleCellule(r.text(QStringLiteral("jour")), r.integer(QStringLiteral("idheure")),
                              r.integer(QStringLiteral("id_salle"))),
                   r.integer(QStringLiteral("id")));
    QList<TCCours> ecrits;
    // A course whose cell is not found in the read-back keeps id -1.
    for (const TCCours& c : cours)
        ecrits.append(TCCours(ids.value(cleCellule(c.GetJour(), c.GetPlageHoraire().GetId(), c.GetSalle().GetId()), -1),
                              c.GetJour(), c.GetSalle(), c.GetPlageHoraire(), c.GetListeClasseLecons()));
    TJournal::UpdateJournal(login,
                            QStringLiteral("[") + login + QStringLiteral("] Placement automatique de ") +
                                QString::number(cours.size()) + QStringLiteral(" heure(s) de cours"),
                            TJournal::DomaineElementsDeBase, TJournal::OperationAjout);
    transaction.commit();
    return ecrits;
}

void RetirerProposition(const QList<TCCours>& ecrits, const QList<TCHeure>& grille, const QString& login) {
    if (ecrits.isEmpty())
        return;
    TransactionGuard transaction;
    // `ecrits` is meant to be the list AppliquerProposition returned, whose courses carry their
    // written ids.
    const QMap<int, TTableSemaine> tables = parSalle(ecrits, grille);
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        EnregistrerEmploiDuTemps(*it, {}, int(grille.size()), 6, grille);
    TJournal::UpdateJournal(login,
                            QStringLiteral("[") + login + QStringLiteral("] Retrait du placement automatique de ") +
                                QString::number(ecrits.size()) + QStringLiteral(" heure(s) de cours"),
                            TJournal::DomaineElementsDeBase, TJournal::OperationSuppression);
    transaction.commit();
}

QStringList VolumesEcartes(const PlacementCharge& charge) {
    // Empty when no volume was set aside; otherwise a heading followed by each warning line.
    if (charge.avertissements.isEmpty())
        return {};
    return QStringList{QStringLiteral("Volumes horaires écartés :")} + charge.avertissements;
}

QString RapportPlacement(const PlacementCharge& charge, const PlacementResultat& resultat) {
    const PlacementProbleme& p = charge.probleme;
    // Names an allocation by its classes joined with '+', its lesson and its teacher: "6A+6B,
    // Anglais (teacher name)", or "sans enseignant" when the teacher index is -1.
    const auto libelle = [&](int a) {
        const PlacementProbleme::Allocation& x = p.allocations.at(a);
        QStringList classesDe{p.classes.at(x.classe)};
        for (int c : x.autresClasses)
            classesDe.append(p.classes.at(c));
        return classesDe.join(QLatin1Char('+')) + QStringLiteral(", ") + x.lecon + QStringLiteral(" (") +
               (x.enseignant >= 0 ? p.enseignants.at(x.enseignant) : QStringLiteral("sans enseignant")) +
               QLatin1Char(')');
    };
    QStringList lignes;
    const QStringList ecartes = VolumesEcartes(charge);
    // Set-aside volumes come first, separated by a blank line.
    if (!ecartes.isEmpty())
        lignes << ecartes << QString();
    const int placees = int(resultat.poses.size());
    lignes << QStringLiteral("Heures placées : %1 sur %2.").arg(placees).arg(resultat.heuresDemandees);
    if (resultat.annule)
        lignes << QStringLiteral("Recherche interrompue : voici la meilleure semaine trouvée.");
    else if (resultat.tempsEcoule)
        lignes << QStringLiteral("Limite de temps atteinte : voici la meilleure semaine trouvée.");
    if (!resultat.manques.isEmpty()) {
        lignes << QString() << QStringLiteral("Heures non placées :");
        for (const PlacementManque& m : resultat.manques)
            lignes << QStringLiteral("- %1 : %2 heure(s), car %3").arg(libelle(m.allocation)).arg(m.heures).arg(m.raison);
    }
    QStringList changements;
    for (const PlacementPose& x : resultat.poses) {
        const PlacementProbleme::Allocation& a = p.allocations.at(x.allocation);
        // Only placements of an allocation that has a usual room but got another one are listed.
        if (a.salle < 0 || a.salle == x.salle)
            continue;
        changements << QStringLiteral("- %1, le %2 à %3 : salle %4 au lieu de %5 (occupée)")
                           .arg(libelle(x.allocation), NomJour(x.jour + 1),
                                TexteHeure(charge.grille.at(charge.lignes.at(x.periode) - 1).GetDebut()),
                                p.salles.at(x.salle).nom, p.salles.at(a.salle).nom);
    }
    if (!changements.isEmpty())
        lignes << QString() << QStringLiteral("Cours hors de leur salle habituelle :") << changements;
    lignes << QString()
           << QStringLiteral("Pénalité de qualité de la semaine : %1 (plus elle est basse, mieux les heures sont réparties).")
                  .arg(resultat.penalite);
    return lignes.join(QLatin1Char('\n'));
}
