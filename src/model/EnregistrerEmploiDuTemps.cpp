#include "model/EnregistrerEmploiDuTemps.h"

#include "data/APDataModule.h"
#include "data/FormatsAffichage.h"
#include "data/ListesSql.h"
#include "data/Session.h"
#include "model/Chevauchements.h"
#include "model/Jours.h"
#include "model/OccupationsCours.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace {

const QString kRetour = QStringLiteral("\r\n");

// Allocation ids of a course, each once, in list order.
QList<int> idsAllocations(const TCCours& cours) {
    QList<int> ids;
    for (const TCClasseLecon& cl : cours.GetListeClasseLecons())
        if (!ids.contains(cl.getId()))
            ids.append(cl.getId());
    return ids;
}

QList<int> sauf(const QList<int>& ids, const QList<int>& aOter) {
    QList<int> reste;
    for (int id : ids)
        if (!aOter.contains(id))
            reste.append(id);
    return reste;
}

QString debut(const TCCours& cours) {
    return TexteHeure(cours.GetPlageHoraire().GetDebut());
}

// A course about to be written, at its cell's day and slot.
struct Ecriture {
    TCCours cours;
    CelluleControlee cellule;
};

// What the user did in one cell of the grid. The cell is saved whole or
// refused whole.
struct Changement {
    const TCCours* charge = nullptr;  // the stored course the grid showed there, when the change touches it
    bool retirer = false;             // it leaves the schedule
    QList<int> detacher;              // or it keeps its id while these classes leave it
    QList<int> attacher;              // and these join it
    std::optional<Ecriture> nouveau;  // the course the cell holds now
    QString refus;                    // why the cell is not saved; empty when it is

    bool regroupe() const { return !detacher.isEmpty() || !attacher.isEmpty(); }
    bool accepte() const { return refus.isEmpty(); }
};

// The course as the cell holds it: its column names the day, its row the
// slot when the grid's slots are known. A course with no class, or with a
// class whose allocation is not stored, cannot be written.
Ecriture aLaCellule(const TCCours& cours, int ligne, int colonne, const QList<TCHeure>& creneaux) {
    TCHeure creneau = cours.GetPlageHoraire();
    if (!creneaux.isEmpty()) {
        if (ligne > creneaux.size() || creneaux.at(ligne - 1).IsPause())
            throw AppError(QStringLiteral("Aucun cours ne peut être placé sur la ligne ") + QString::number(ligne) +
                           QStringLiteral(" de la grille."));
        creneau = creneaux.at(ligne - 1);
    }
    const QString jour = NomJour(colonne);
    const QString moment = jour + QStringLiteral(" à ") + TexteHeure(creneau.GetDebut());
    if (cours.GetListeClasseLecons().isEmpty())
        throw AppError(QStringLiteral("Le cours du ") + moment + QStringLiteral(" n'a aucune classe."));
    for (const TCClasseLecon& cl : cours.GetListeClasseLecons())
        if (cl.getId() <= 0)
            throw AppError(QStringLiteral("Le cours du ") + moment + QStringLiteral(" porte la classe ") +
                           cl.CodeClasse() + QStringLiteral(" sans leçon enregistrée pour elle."));
    Ecriture e{TCCours(cours.GetId(), jour, cours.GetSalle(), creneau, cours.GetListeClasseLecons()), {}};
    e.cellule = {ligne, colonne, jour, creneau.GetId(), TexteHeure(creneau.GetDebut())};
    return e;
}

QList<Changement> classer(const TTableSemaine& ancien, const TTableSemaine& nouveau, int nbLignes, int nbColonnes,
                          const QList<TCHeure>& creneaux) {
    QList<Changement> changements;
    for (int c = 1; c <= nbColonnes; ++c) {
        for (int r = 1; r <= nbLignes; ++r) {
            const QString cle = CleGrille(r, c);
            const auto a = ancien.constFind(cle);
            const auto n = nouveau.constFind(cle);
            const bool dansAncien = a != ancien.constEnd();
            const bool dansNouveau = n != nouveau.constEnd();
            if (!dansAncien && !dansNouveau)
                continue;
            Changement ch;
            if (dansAncien && a->GetId() > 0)
                ch.charge = &*a;
            if (dansAncien && dansNouveau) {
                if (n->egale(*a))
                    continue;
                if (ch.charge && n->MatriculeEnseignant() == a->MatriculeEnseignant() &&
                    n->CodeLecon() == a->CodeLecon() && n->GetSalle().GetId() == a->GetSalle().GetId()) {
                    const QList<int> anciens = idsAllocations(*a);
                    const QList<int> nouveaux = idsAllocations(*n);
                    ch.detacher = sauf(anciens, nouveaux);
                    ch.attacher = sauf(nouveaux, anciens);
                    if (!ch.regroupe())
                        continue;
                } else {
                    ch.retirer = ch.charge != nullptr;
                }
                ch.nouveau = aLaCellule(*n, r, c, creneaux);
            } else if (dansNouveau) {
                ch.nouveau = aLaCellule(*n, r, c, creneaux);
            } else if (ch.charge) {
                ch.retirer = true;
            } else {
                continue;
            }
            changements.append(ch);
        }
    }
    return changements;
}

// The classes that join a course, all courses at once.
struct Participations {
    QStringList groupes;
    SqlParams params;

    void ajouter(int idAllocation, qlonglong idCours) {
        const int n = static_cast<int>(groupes.size());
        groupes.append(QStringLiteral("(:cl%1, :co%1)").arg(n));
        params.append({QStringLiteral("cl%1").arg(n), idAllocation});
        params.append({QStringLiteral("co%1").arg(n), idCours});
    }
    void ecrire(TAPDataModule& dm) const {
        if (!groupes.isEmpty())
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO Classe_Lecon_Cours (id_classe_lecon, id_cours) VALUES ") +
                           groupes.join(QLatin1Char(',')),
                       params);
    }
};

// The new courses, in one statement when the server numbers the rows of a
// multi-row INSERT one after the other (the first id is the one it gives
// back); one statement each otherwise. Answers their ids, in order.
QList<qlonglong> insererCours(TAPDataModule& dm, const QList<const Ecriture*>& nouveaux, const VerrouCreneaux& verrou) {
    QList<qlonglong> ids;
    if (nouveaux.isEmpty())
        return ids;
    const QString debutInsertion = QStringLiteral("INSERT INTO cours (idheure, jour, id_salle, valide) VALUES ");
    const auto valeurs = [](const Ecriture& e, int n, SqlParams& params) {
        params.append({QStringLiteral("idheure%1").arg(n), e.cours.GetPlageHoraire().GetId()});
        params.append({QStringLiteral("jour%1").arg(n), e.cours.GetJour()});
        params.append({QStringLiteral("id_salle%1").arg(n), e.cours.GetSalle().GetId()});
        return QStringLiteral("(:idheure%1, :jour%1, :id_salle%1, '1')").arg(n);
    };
    if (nouveaux.size() > 1 && verrou.idsConsecutifs) {
        SqlParams params;
        QStringList lignes;
        for (int i = 0; i < nouveaux.size(); ++i)
            lignes.append(valeurs(*nouveaux.at(i), i, params));
        const qlonglong premier = dm.insert(Connexion::Annee, debutInsertion + lignes.join(QLatin1Char(',')), params);
        for (int i = 0; i < nouveaux.size(); ++i)
            ids.append(premier + qlonglong(i) * verrou.pas);
        return ids;
    }
    for (const Ecriture* e : nouveaux) {
        SqlParams params;
        const QString ligne = valeurs(*e, 0, params);
        ids.append(dm.insert(Connexion::Annee, debutInsertion + ligne, params));
    }
    return ids;
}

// Whether the stored course is still the one the grid loaded: same day,
// slot, room, still current, same classes with the same teacher and lesson.
bool commeCharge(const TCCours& cours, const EtatCoursCharges& etats) {
    const auto e = etats.cours.constFind(cours.GetId());
    if (e == etats.cours.constEnd() || e->valide != QLatin1String("1") ||
        e->idHeure != cours.GetPlageHoraire().GetId() || !MemeJour(e->jour, cours.GetJour()) ||
        e->idSalle != cours.GetSalle().GetId())
        return false;
    QHash<int, QString> charges;
    for (const TCClasseLecon& cl : cours.GetListeClasseLecons())
        charges.insert(cl.getId(), EnseignantEtLecon(cl.MatriculeEnseignant(), cl.CodeLecon()));
    return charges == e->allocations;
}

// "Le cours de <lesson> en classe de <classes>, le <day> à <HH:mm>".
QString ligneCours(const TCCours& cours) {
    const TCClasseLecon& premiere = cours.GetListeClasseLecons().first();
    return QStringLiteral("Le cours de ") + (premiere.getLecon() ? premiere.getLecon()->GetIntitule() : QString()) +
           QStringLiteral(" en classe de ") + TCCours::getListeCLasses(cours) + QStringLiteral(", le ") +
           cours.GetJour() + QStringLiteral(" à ") + debut(cours);
}

QString ligneCoursChange(const TCCours& cours) {
    return ligneCours(cours) + QStringLiteral(", a été modifié ou retiré depuis un autre poste.") + kRetour;
}

// What the save checks of a cell's course: a new course every class, its
// teacher and its room; a course gaining classes only those classes.
CoursAEcrire aVerifier(const Changement& ch) {
    const Ecriture& e = *ch.nouveau;
    CoursAEcrire c;
    c.idCours = ch.regroupe() ? ch.charge->GetId() : -1;
    c.cellule = e.cellule;
    c.salle = e.cours.GetSalle();
    for (const TCClasseLecon& cl : e.cours.GetListeClasseLecons())
        if (!ch.regroupe() || ch.attacher.contains(cl.getId()))
            c.allocations.append(cl);
    c.nomEnseignant = NomCompletEnseignant(e.cours.GetListeClasseLecons().first());
    return c;
}

// Another workstation may have saved since the grid opened. With the slots
// and the loaded courses locked, each cell is refused whose loaded course
// is no longer stored as it was loaded, whose slot is gone, or whose course
// would meet a class, its teacher or its room elsewhere; the other cells
// stay. A course of the lesson log that would only change its classes is
// withdrawn and replaced instead, so the logged lessons keep theirs.
// Answers the refusal lines, in the order of the old warning: changed
// courses, lost slots, then courses whose allocation or room was deleted,
// then conflicts.
QString controler(QList<Changement>& changements, const VerrouCreneaux& verrou, const EtatCoursCharges& etats) {
    QString changes;
    for (Changement& ch : changements)
        if (ch.charge && !commeCharge(*ch.charge, etats)) {
            ch.refus = ligneCoursChange(*ch.charge);
            changes += ch.refus;
        }
    for (Changement& ch : changements)
        if (ch.accepte() && ch.regroupe() && etats.suivis.contains(ch.charge->GetId())) {
            ch.retirer = true;
            ch.detacher.clear();
            ch.attacher.clear();
        }

    QString perdus;
    QSet<int> creneauxPerdus;
    for (Changement& ch : changements) {
        if (!ch.accepte() || !ch.nouveau || (ch.regroupe() && ch.attacher.isEmpty()))
            continue;
        const CelluleControlee& cellule = ch.nouveau->cellule;
        if (verrou.deCours.contains(cellule.idHeure))
            continue;
        ch.refus = QStringLiteral("La plage horaire de %1 a été supprimée ou changée en pause depuis un autre poste.")
                       .arg(cellule.debut) +
                   kRetour;
        if (!creneauxPerdus.contains(cellule.idHeure)) {
            creneauxPerdus.insert(cellule.idHeure);
            perdus += ch.refus;
        }
    }

    // A deletion committed before the locks above: the course would point
    // at nothing, and no clash check would see it.
    QString disparus;
    for (Changement& ch : changements) {
        if (!ch.accepte() || !ch.nouveau)
            continue;
        const TCCours& cours = ch.nouveau->cours;
        QStringList sansLecon;
        for (const TCClasseLecon& cl : cours.GetListeClasseLecons())
            if ((!ch.regroupe() || ch.attacher.contains(cl.getId())) && !verrou.allocations.contains(cl.getId()))
                sansLecon.append(cl.CodeClasse());
        if (!sansLecon.isEmpty())
            ch.refus = ligneCours(cours) + QStringLiteral(" : la leçon a été retirée de la classe ") +
                       sansLecon.join(QStringLiteral(", ")) + QStringLiteral(" depuis un autre poste.") + kRetour;
        else if (!ch.regroupe() && cours.GetSalle().GetId() > 0 && !verrou.salles.contains(cours.GetSalle().GetId()))
            ch.refus = ligneCours(cours) + QStringLiteral(" : la salle a été supprimée depuis un autre poste.") + kRetour;
        disparus += ch.refus;
    }

    QList<int> aControler;  // indexes of the cells whose course is checked
    QStringList jours, classes, matricules;
    QList<int> heures, salles;
    for (int i = 0; i < changements.size(); ++i) {
        const Changement& ch = changements.at(i);
        if (!ch.accepte() || !ch.nouveau)
            continue;
        const CoursAEcrire c = aVerifier(ch);
        if (c.allocations.isEmpty())
            continue;
        aControler.append(i);
        jours.append(c.cellule.jour);
        heures.append(c.cellule.idHeure);
        salles.append(c.salle.GetId());
        for (const TCClasseLecon& cl : c.allocations) {
            classes.append(cl.CodeClasse());
            matricules.append(cl.MatriculeEnseignant());
        }
    }
    QStringList conflits;
    QSet<int> enConflit;
    if (!aControler.isEmpty()) {
        jours.removeDuplicates();
        classes.removeDuplicates();
        matricules.removeDuplicates();
        const QList<OccupationCours> occupations = LireOccupations(jours, heures, classes, matricules, salles, true);
        // A refused cell keeps its stored course, which may then stand in
        // another cell's way: check again until nothing more is refused.
        for (bool refusNouveau = true; refusNouveau;) {
            refusNouveau = false;
            QSet<int> retires;
            for (const Changement& ch : changements)
                if (ch.accepte() && ch.retirer)
                    retires.insert(ch.charge->GetId());
            for (int i : aControler) {
                Changement& ch = changements[i];
                if (!ch.accepte())
                    continue;
                const QStringList blocs = BlocsConflitsAEcrire({aVerifier(ch)}, retires, occupations);
                if (blocs.isEmpty())
                    continue;
                ch.refus = blocs.join(kRetour);
                enConflit.insert(i);
                refusNouveau = true;
            }
        }
        for (int i : aControler)
            if (enConflit.contains(i))
                conflits.append(changements.at(i).refus);
    }
    return changes + perdus + disparus + conflits.join(kRetour);
}

// Writes the cells the checks kept, with the lesson-log cover read under
// lock: a withdrawn course covered by an entry stays with valide '0', the
// others go with their classe_lecon_cours rows.
void ecrireAcceptes(TAPDataModule& dm, const QList<Changement>& changements, const VerrouCreneaux& verrou,
                    const EtatCoursCharges& etats) {
    QList<int> invalider;
    QList<int> supprimer;
    QList<const Ecriture*> nouveaux;
    QStringList paires;  // classes leaving their courses; integers only
    Participations participations;
    for (const Changement& ch : changements) {
        if (!ch.accepte())
            continue;
        if (ch.retirer) {
            const int id = ch.charge->GetId();
            QList<int>& liste = etats.suivis.contains(id) ? invalider : supprimer;
            if (!liste.contains(id))
                liste.append(id);
        }
        if (ch.regroupe()) {
            for (int idAllocation : ch.detacher)
                paires.append(QStringLiteral("(%1, %2)").arg(ch.charge->GetId()).arg(idAllocation));
            for (int idAllocation : ch.attacher)
                participations.ajouter(idAllocation, ch.charge->GetId());
        } else if (ch.nouveau) {
            nouveaux.append(&*ch.nouveau);
        }
    }
    if (!invalider.isEmpty())
        dm.execute(Connexion::Annee, QStringLiteral("UPDATE COURS set valide ='0' WHERE id IN ") + ListeIdsSql(invalider));
    if (!supprimer.isEmpty())
        dm.execute(Connexion::Annee,
                   QStringLiteral("DELETE C, CLC FROM COURS C LEFT JOIN CLASSE_LECON_COURS CLC ON CLC.id_cours = C.id "
                                  "WHERE C.id IN ") +
                       ListeIdsSql(supprimer));
    if (!paires.isEmpty())
        dm.execute(Connexion::Annee,
                   QStringLiteral("DELETE FROM Classe_Lecon_Cours WHERE (id_cours, id_classe_lecon) IN (") +
                       paires.join(QStringLiteral(", ")) + QLatin1Char(')'));
    const QList<qlonglong> ids = insererCours(dm, nouveaux, verrou);
    for (int i = 0; i < nouveaux.size(); ++i)
        for (int idAllocation : idsAllocations(nouveaux.at(i)->cours))
            participations.ajouter(idAllocation, ids.at(i));
    participations.ecrire(dm);
}

void ecrire(QList<Changement> changements) {
    TAPDataModule& dm = TAPDataModule::instance();
    TransactionGuard transaction;
    QList<int> heures;
    QList<int> charges;
    for (const Changement& ch : changements) {
        if (ch.nouveau)
            heures.append(ch.nouveau->cellule.idHeure);
        if (ch.charge)
            charges.append(ch.charge->GetId());
    }
    // The classes and rooms of the courses the cells held and will hold, and
    // the allocations they will write: locked with the slots, before any
    // course, in the order the deletions of classes, allocations and rooms
    // cannot meet the other way round.
    QStringList classes;
    QList<int> allocations;
    QList<int> salles;
    for (const Changement& ch : changements) {
        for (const TCCours* cours : {ch.charge, ch.nouveau ? &ch.nouveau->cours : nullptr}) {
            if (!cours)
                continue;
            if (cours->GetSalle().GetId() > 0)
                salles.append(cours->GetSalle().GetId());
            for (const TCClasseLecon& cl : cours->GetListeClasseLecons())
                classes.append(cl.CodeClasse());
        }
        // All of them, not only those a regrouping adds: the checks may turn
        // it into a new course.
        if (ch.nouveau)
            allocations += idsAllocations(ch.nouveau->cours);
    }
    classes.removeDuplicates();
    const VerrouCreneaux verrou = VerrouillerCreneaux(heures, classes, allocations, salles);
    const EtatCoursCharges etats = LireEtatCours(charges, Session::current().Annee);
    const QString refus = controler(changements, verrou, etats);
    const bool ecrit = std::any_of(changements.cbegin(), changements.cend(), [](const Changement& ch) { return ch.accepte(); });
    if (ecrit)
        ecrireAcceptes(dm, changements, verrou, etats);
    try {
        if (ecrit)
            transaction.commit();
    } catch (const DbError& e) {
        // The server may have committed before the connection broke: the
        // user must not take the week for unsaved.
        if (e.serverCode() == 2006 || e.serverCode() == 2013)
            throw EnregistrementIncertain(
                QStringLiteral("La connexion au serveur a été perdue pendant l'enregistrement : les modifications ont "
                               "peut-être été enregistrées quand même.") +
                kRetour + e.message() + kRetour);
        throw;
    }
    if (refus.isEmpty())
        return;
    if (!ecrit)
        throw ConflitEnregistrement(
            QStringLiteral("Rien n'a été enregistré : l'emploi de temps a changé depuis l'ouverture de cette grille.") +
            kRetour + refus);
    throw ConflitEnregistrement(QStringLiteral("Une partie des modifications n'a pas été enregistrée : l'emploi de "
                                               "temps a changé depuis l'ouverture de cette grille.") +
                                    kRetour + refus + kRetour +
                                    QStringLiteral("Les autres modifications ont été enregistrées.") + kRetour,
                                true);
}

}  // namespace

void EnregistrerEmploiDuTemps(const TTableSemaine& Ancien, const TTableSemaine& Nouveau, int NbLignes,
                              int NbColonnes, const QList<TCHeure>& Creneaux) {
    try {
        QList<Changement> changements = classer(Ancien, Nouveau, NbLignes, NbColonnes, Creneaux);
        if (!changements.isEmpty())
            ecrire(std::move(changements));
    } catch (const ConflitEnregistrement&) {
        throw;
    } catch (const EnregistrementIncertain&) {
        throw;
    } catch (const AppError& e) {
        throw EchecEnregistrement(e.message());
    } catch (const std::exception& e) {
        throw EchecEnregistrement(QString::fromLocal8Bit(e.what()));
    }
}
