#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class DialoguesBench;
class TAccueil;
class TPassword;

// What the operations work on: the program's own windows, the session
// (logged in as the administrator once the login row has run) and the
// busiest things of the seeded school, looked up once before measuring.
struct ContexteBench {
    TAccueil* accueil = nullptr;
    TPassword* motDePasse = nullptr;
    DialoguesBench* dialogues = nullptr;

    QString annee;
    QString loginAdmin;
    QString motDePasseAdmin;

    int salleLaPlusOccupee = 0;       // salle.id with the most current courses
    QString enseignantLePlusOccupe;   // matricule with the most current courses
    QString classeLaPlusChargee;      // classe.code with the most lesson-log entries
    QDate debutTrimestre;             // the first term of the year
    QDate finTrimestre;
};

// One operation a user waits for. `executer` is one measured run, driving
// the program's real code; it throws AppError when the operation did not do
// its work. `preparer` runs before each run and is not measured. An
// operation whose window has not been written yet has no `executer` and is
// printed as missing: adding it means writing its function and naming it
// in operationsBench().
struct OperationBench {
    QString nom;
    std::function<void(ContexteBench&)> executer;
    std::function<void(ContexteBench&)> preparer = {};
    // The statements a one-statement-per-cell way of doing the same work
    // would send on the same data: counted from the data, never run.
    std::function<qlonglong(ContexteBench&)> instructionsParCellule = {};
};

// Every operation, in the order of the printed table.
QList<OperationBench> operationsBench();

// The operations, one function each.
void preparerConnexion(ContexteBench& contexte);
void connexion(ContexteBench& contexte);
void preparerChoixClasse(ContexteBench& contexte);
void choixClasse(ContexteBench& contexte);
void preparerChoixEnseignant(ContexteBench& contexte);
void choixEnseignant(ContexteBench& contexte);
void preparerChoixSalle(ContexteBench& contexte);
void choixSalle(ContexteBench& contexte);
void parametresParClasse(ContexteBench& contexte);
void impressionClasse(ContexteBench& contexte);
void impressionEnseignant(ContexteBench& contexte);
void impressionSalle(ContexteBench& contexte);
void exportTousLesEmploisDuTemps(ContexteBench& contexte);
qlonglong impressionClasseParCellule(ContexteBench& contexte);
qlonglong impressionEnseignantParCellule(ContexteBench& contexte);
qlonglong impressionSalleParCellule(ContexteBench& contexte);
qlonglong exportTousParCellule(ContexteBench& contexte);
// The week grids, the overlap search and the availability window.
QList<OperationBench> operationsGrilles();

// The windows some operations keep open between runs must go while the
// application and the relay still exist, not with the program's globals.
void libererFenetresGardees();
void libererOperationsGrilles();
void libererRevueCahierDeTexte();
void preparerRevueCahierDeTexte(ContexteBench& contexte);
void revueCahierDeTexte(ContexteBench& contexte);
void horairesDetailles(ContexteBench& contexte);
void horairesResumes(ContexteBench& contexte);
void heuresDuesPerdues(ContexteBench& contexte);
qlonglong revueCahierDeTexteParLigne(ContexteBench& contexte);
qlonglong horairesDetaillesParLigne(ContexteBench& contexte);
qlonglong horairesResumesParLigne(ContexteBench& contexte);
qlonglong heuresDuesPerduesParLigne(ContexteBench& contexte);
void verificationAnnee(ContexteBench& contexte);
