/*
 * Checks courses against the stored occupations at the same moment and writes the conflict lines
 * in French. ControlerPlacement first looks for class conflicts over every cell of a placement,
 * then for teacher and room conflicts cell by cell. BlocsConflitsAEcrire re-checks each course
 * about to be saved, leaving out the course itself and the withdrawn ones, and ConflitsAEcrire
 * joins its blocks. Both report only the first matching occupation per check and cell, through
 * premiere, and assembler orders the sections: teacher, then room, then classes.
 */
#include "model/Chevauchements.h"

#include "model/Jours.h"

namespace {

// Every line built here ends with CR LF, so text joined with kRetour leaves a blank line between
// sections and between blocks.
const QString kRetour = QStringLiteral("\r\n");

// The day goes through MemeJour rather than string equality, so the stored spelling of a day need
// not match the cell's.
bool memeMoment(const OccupationCours& o, const CelluleControlee& c) {
    return o.idHeure == c.idHeure && MemeJour(o.jour, c.jour);
}

// Returns the first occupation at the cell's moment that meets the condition, or null. The pointer
// refers into `occupations`, so that list must outlive it unchanged.
template <class Condition>
const OccupationCours* premiere(const QList<OccupationCours>& occupations, const CelluleControlee& cellule,
                                Condition condition) {
    for (const OccupationCours& o : occupations)
        if (memeMoment(o, cellule) && condition(o))
            return &o;
    return nullptr;
}

// Example: jour "Lundi" and debut "08:00" give ", le Lundi à 08:00" followed by CR LF.
QString moment(const CelluleControlee& c) {
    return QStringLiteral(", le ") + c.jour + QStringLiteral(" à ") + c.debut + kRetour;
}

QString ligneClasse(const QString& codeClasse, const OccupationCours& o, const CelluleControlee& c) {
    return QStringLiteral("Classe de ") + codeClasse + QStringLiteral(", Cours de ") + o.intituleLecon +
           QStringLiteral(", Salle ") + o.nomSalle + moment(c);
}

QString ligneEnseignant(const OccupationCours& o, const CelluleControlee& c) {
    return QStringLiteral("Cours de ") + o.intituleLecon + QStringLiteral(" en classe de ") + o.codeClasse +
           QStringLiteral(", Salle ") + o.nomSalle + moment(c);
}

QString ligneSalle(const QString& nomSalle, const OccupationCours& o, const CelluleControlee& c) {
    return QStringLiteral("Chevauchement salle ") + nomSalle + QStringLiteral(", cours de ") + o.intituleLecon +
           QStringLiteral(" en classe de ") + o.codeClasse + QStringLiteral(", Enseignant ") + o.nom +
           QLatin1Char(' ') + o.pnom + moment(c);
}

// The one warning of a placement: the teacher's conflicts under a header
// naming the teacher, then the room's, then the classes'.
QString assembler(const QString& nomEnseignant, const QString& enseignant, const QString& salle,
                  const QString& classes) {
    // A section appears only when it has lines, so an empty result means no conflict. With no
    // teacher lines, the message starts with a line break before the room lines.
    QString message;
    if (!enseignant.isEmpty())
        message = QStringLiteral("Chevauchement de cours pour l'enseignant ") + nomEnseignant +
                  QStringLiteral(" à :") + kRetour + enseignant;
    if (!salle.isEmpty())
        message += kRetour + salle;
    if (!classes.isEmpty())
        message += kRetour + QStringLiteral("Chevauchement en classe(s) de : ") + kRetour + classes;
    return message;
}

}  // namespace

// Empty when the allocation has no teacher; otherwise the three parts are joined by single spaces.
QString NomCompletEnseignant(const TCClasseLecon& allocation) {
    if (!allocation.getEnseignant())
        return QString();
    const TCEnseignant& e = *allocation.getEnseignant();
    return e.GetCivilite() + QLatin1Char(' ') + e.GetNom() + QLatin1Char(' ') + e.GetPrenom();
}

ResultatPlacement ControlerPlacement(const DemandePlacement& d, const QList<OccupationCours>& occupations) {
    const int salle = d.salle.GetId();
    QString classes;
    // First pass: a class conflict in any cell fills `classes`, and a non-empty `classes` later
    // keeps every cell out of `placees`.
    for (const CelluleControlee& cellule : d.cellules) {
        for (const TCClasseLecon& a : d.allocations) {
            const QString code = a.CodeClasse();
            const QString matricule = a.MatriculeEnseignant();
            const OccupationCours* o = premiere(occupations, cellule, [&](const OccupationCours& x) {
                if (x.codeClasse != code)
                    return false;
                // Seen from a teacher, the class is also taken by another
                // teacher's course in the same room.
                return x.idSalle != salle || (d.vue == VueGrille::Enseignant && x.matricule != matricule);
            });
            if (o)
                classes += ligneClasse(code, *o, cellule);
        }
    }

    ResultatPlacement resultat;
    QString enseignant;
    QString salleOccupee;
    // Courses of this teacher never count as occupying the room. In the room grid that is the
    // placing teacher; in the teacher grid it is the window's teacher.
    const QString autreQue = d.vue == VueGrille::Salle ? d.matricule : d.matriculeFenetre;
    for (const CelluleControlee& cellule : d.cellules) {
        // The teacher already teaches at this moment in another room; a course of his in this room
        // is not counted here.
        const OccupationCours* parEnseignant = premiere(occupations, cellule, [&](const OccupationCours& x) {
            return x.matricule == d.matricule && x.idSalle != salle;
        });
        const OccupationCours* parSalle = premiere(occupations, cellule, [&](const OccupationCours& x) {
            // The room grid only counts the stored courses it still shows:
            // a cell emptied with Delete no longer blocks.
            return x.matricule != autreQue && x.idSalle == salle &&
                   (d.vue == VueGrille::Enseignant || d.coursConserves.contains(x.idCours));
        });
        // A cell is placed only with no conflict of its own and no class conflict anywhere. A cell
        // blocked only by classes adds no line of its own.
        if (!parEnseignant && !parSalle && classes.isEmpty()) {
            resultat.placees.append(cellule);
            continue;
        }
        if (parEnseignant)
            enseignant += ligneEnseignant(*parEnseignant, cellule);
        if (parSalle)
            salleOccupee += ligneSalle(d.salle.GetNom(), *parSalle, cellule);
    }
    // Cells without conflicts stay in `placees` even when the message lists other cells, so a
    // placement can be partial.
    resultat.message = assembler(d.nomEnseignant, enseignant, salleOccupee, classes);
    return resultat;
}

QString ConflitsAEcrire(const QList<CoursAEcrire>& cours, const QSet<int>& retires,
                        const QList<OccupationCours>& occupations) {
    return BlocsConflitsAEcrire(cours, retires, occupations).join(kRetour);
}

QStringList BlocsConflitsAEcrire(const QList<CoursAEcrire>& cours, const QSet<int>& retires,
                                 const QList<OccupationCours>& occupations) {
    QStringList blocs;
    for (const CoursAEcrire& c : cours) {
        // A course with no allocations is skipped, because its teacher is read from the first
        // allocation.
        if (c.allocations.isEmpty())
            continue;
        // The course itself and the courses the save withdraws never block, so a course withdrawn
        // in the same save does not clash with those written with it.
        const auto autre = [&](const OccupationCours& x) { return x.idCours != c.idCours && !retires.contains(x.idCours); };
        const QString matricule = c.allocations.first().MatriculeEnseignant();
        QString classes;
        for (const TCClasseLecon& a : c.allocations) {
            const QString code = a.CodeClasse();
            if (const OccupationCours* o = premiere(occupations, c.cellule,
                                                    [&](const OccupationCours& x) { return autre(x) && x.codeClasse == code; }))
                classes += ligneClasse(code, *o, c.cellule);
        }
        QString enseignant;
        QString salle;
        // A course gaining classes keeps its teacher and its room.
        if (c.idCours < 0) {
            if (const OccupationCours* o = premiere(occupations, c.cellule,
                                                    [&](const OccupationCours& x) { return autre(x) && x.matricule == matricule; }))
                enseignant = ligneEnseignant(*o, c.cellule);
            if (const OccupationCours* o = premiere(occupations, c.cellule, [&](const OccupationCours& x) {
                    return autre(x) && x.idSalle == c.salle.GetId();
                }))
                salle = ligneSalle(c.salle.GetNom(), *o, c.cellule);
        }
        // A course with no section gives an empty block and is left out of the list.
        const QString bloc = assembler(c.nomEnseignant, enseignant, salle, classes);
        if (!bloc.isEmpty())
            blocs.append(bloc);
    }
    return blocs;
}
