/*
 * Finds duplicated courses and lets the user clear them out. A group is two or more distinct
 * current courses with the same normalised teacher name, room, day, slot and lesson. RefreshGrid
 * lists every course of such groups, one fixed-width line per course, each line carrying its
 * course. The combo chooses which filter line, teacher matricule, teacher names or room name,
 * applies the typed text. Button1Click handles the checked courses: those covered by the lesson
 * log are withdrawn, the others are deleted, and then the list is rebuilt.
 */
#include "schedule/TFormRechercheChevauchementCours.h"

#include "data/APDataModule.h"
#include "data/FormatsAffichage.h"
#include "data/ListesSql.h"
#include "data/Session.h"
#include "data/TriEtRecherche.h"
#include "model/OccupationsCours.h"
#include "model/TCCours.h"
#include "schedule/TFormChoixClasses.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Surname plus first names, with NULL first names treated as empty and every space removed. For
// example, "DU PONT" with "JEAN" gives "DUPONTJEAN". It is the grouping key, so teacher records
// whose names match this way fall into one group.
const QString kNomPrenom =
    QStringLiteral("REPLACE(CONCAT(P.nom, IF(P.pnom IS NULL, '', P.pnom)), ' ', '')");
// Shared by the grouping subquery and the outer query, so both join courses to rooms, allocations
// and teachers the same way.
const QString kJointures = QStringLiteral(
    "FROM Cours C INNER JOIN Salle S ON C.id_salle = S.id\n"
    "INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id\n"
    "INNER JOIN classe_lecon CL ON CLC.id_classe_lecon = CL.id\n"
    "INNER JOIN PERSONNEL E ON E.MAT = CL.matricule_enseignant\n"
    "INNER JOIN PERSONNE P ON P.mat = E.MAT\n");

// The filter line of each kind; the typed text is bound.
const QStringList kFiltres = {
    QStringLiteral("AND P.mat LIKE :filtre\n"),
    QStringLiteral("AND TRIM(CONCAT(P.nom, ' ', IF(P.pnom IS NULL, '', P.pnom))) LIKE :filtre\n"),
    QStringLiteral("AND S.nom LIKE :filtre\n"),
};

}  // namespace

TFormRechercheChevauchementCours::TFormRechercheChevauchementCours(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormRechercheChevauchementCours"));
    ComboBoxRecherche = new QComboBox(this);
    ComboBoxRecherche->setObjectName(QStringLiteral("ComboBoxRecherche"));
    ComboBoxRecherche->addItems({QStringLiteral("Matricule Enseignant"), QStringLiteral("Noms et prénoms Enseignant"),
                                 QStringLiteral("Nom Salle")});
    EditRecherche = new QLineEdit(this);
    EditRecherche->setObjectName(QStringLiteral("EditRecherche"));
    EditRecherche->setClearButtonEnabled(true);
    CheckListBoxCours = new QListWidget(this);
    CheckListBoxCours->setObjectName(QStringLiteral("CheckListBoxCours"));
    CheckListBoxCours->setFont(PoliceFixe());
    Button1 = CreerBouton(this, QStringLiteral("&Supprimer"), QStringLiteral("Button1"));
    ButtonImprimer = CreerBouton(this, QStringLiteral("&Imprimer"), QStringLiteral("ButtonImprimer"));
    BoutonFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BoutonFermer"));

    // The text is upper-cased in place. Signals are blocked during setText so this handler does
    // not run again, and the cursor stays where the user typed.
    connect(EditRecherche, &QLineEdit::textChanged, this, [this] {
        const QString majuscules = EditRecherche->text().toUpper();
        if (majuscules != EditRecherche->text()) {
            const int curseur = EditRecherche->cursorPosition();
            const QSignalBlocker bloque(EditRecherche);
            EditRecherche->setText(majuscules);
            EditRecherche->setCursorPosition(curseur);
        }
        RefreshGrid();
    });
    connect(Button1, &QPushButton::clicked, this, &TFormRechercheChevauchementCours::Button1Click);
    connect(ButtonImprimer, &QPushButton::clicked, this, &TFormRechercheChevauchementCours::ButtonImprimerClick);
    connect(BoutonFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* recherche = new QHBoxLayout;
    recherche->addWidget(ComboBoxRecherche);
    recherche->addWidget(EditRecherche, 1);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(recherche);
    colonne->addWidget(CheckListBoxCours, 1);
    colonne->addLayout(LigneBoutons({}, {Button1, ButtonImprimer, BoutonFermer}));
    resize(1280, 560);
}

void TFormRechercheChevauchementCours::Ouvrir(QWidget* parent) {
    TFormRechercheChevauchementCours fenetre(parent);
    fenetre.ComboBoxRecherche->setCurrentIndex(0);
    {
        // Clearing with signals blocked avoids a refresh from textChanged, so the list is read
        // once, by the explicit call below.
        const QSignalBlocker bloque(fenetre.EditRecherche);
        fenetre.EditRecherche->clear();
    }
    fenetre.RefreshGrid();
    fenetre.setWindowTitle(Session::current().TitreApplication +
                           QStringLiteral(" - Rechercher et éliminer les doublons dans les emplois de temps"));
    runModal(fenetre);
}

bool TFormRechercheChevauchementCours::RefreshGrid() {
    ViderCheckListBox(CheckListBoxCours);
    // The groups and their courses in one statement, then every course's
    // classes in one more, rather than one statement per group. Only
    // current courses: a course withdrawn for the lesson log and placed
    // again is no duplicate of its successor, and deleting it would take
    // its entries out of the lesson log.
    SqlParams params{{"filtre", MotifContient(EditRecherche->text().trimmed())}};
    // Subquery G keeps each key with at least two distinct current course ids. The outer query
    // joins back on all five keys to list those courses. The filter (%3) applies only to the outer
    // query, so groups are formed over every teacher and room, and the filter only chooses which
    // members are shown. For example, two courses on Monday in slot 3, room B12, MATH, for the
    // same name are both listed; a third on Tuesday is not. The ordering keeps each group's
    // courses together.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT C.id AS id_cours, C.jour, CL.code_lecon, L.intitule AS nom_lecon,\n"
            "S.ID AS id_salle, S.nom AS nom_salle, S.description AS description_salle, S.capacite AS capacite_salle, \n"
            "H.ID AS idheure, H.debut AS debut_heure, H.fin AS fin_heure, H.pause AS ispause,\n"
            "%1 AS nom_prenom,\n"
            "P.nom AS nom_enseignant, P.pnom AS prenom_enseignant\n"
            "%2"
            "INNER JOIN Heures H ON H.id = C.idheure\n"
            "INNER JOIN Lecon L ON L.code = CL.code_lecon\n"
            "INNER JOIN (SELECT S.ID AS id_salle, S.nom AS nom_salle, C.jour, C.idheure, CL.code_lecon,\n"
            "%1 AS nom_prenom\n"
            "%2"
            "WHERE C.valide = '1'\n"
            "GROUP BY nom_prenom, nom_salle, S.ID, jour, idheure, code_lecon\n"
            "HAVING COUNT(DISTINCT C.id) >= 2) G ON G.id_salle = S.ID AND G.jour = C.jour AND G.idheure = C.idheure\n"
            "AND G.code_lecon = CL.code_lecon AND G.nom_prenom = %1\n"
            "WHERE C.valide = '1'\n"
            "%3"
            "ORDER BY G.nom_prenom ASC, G.nom_salle ASC, G.jour ASC, G.idheure ASC, G.code_lecon ASC, P.nom ASC, "
            "P.pnom ASC, C.id ASC")
            .arg(kNomPrenom, kJointures, kFiltres.value(ComboBoxRecherche->currentIndex(), kFiltres.first()));
    return Lire([&] {
        const SqlRows lignes = TAPDataModule::instance().select(Connexion::Annee, sql, params);
        // Course ids are gathered without duplicates, in row order, so the allocations of all
        // courses come back in one call.
        QList<int> ids;
        for (const SqlRow& row : lignes)
            if (!ids.contains(row.integer("id_cours")))
                ids.append(row.integer("id_cours"));
        const QHash<int, QList<TCClasseLecon>> allocations =
            TCCours::findListeClasseLecons(ids, Session::current().Annee);
        QSet<int> vus;
        // A course linked to several allocations returns one row per allocation. Only its first
        // row makes an entry, and that entry's classes come from the full allocation list.
        for (const SqlRow& row : lignes) {
            const int id = row.integer("id_cours");
            // A course whose classes follow other lessons is listed once.
            if (vus.contains(id))
                continue;
            vus.insert(id);
            const TCHeure heure(row.integer("idheure"), row.time("debut_heure"), row.time("fin_heure"),
                                row.text("ispause") == QLatin1String("1"));
            const TCCours cours(id, row.text("jour"),
                                TCSalle(row.integer("id_salle"), row.text("nom_salle"), row.text("description_salle"),
                                        row.integer("capacite_salle")),
                                heure, allocations.value(id));
            // The columns are padded to fixed widths; leftJustified does not truncate here, so a
            // longer value shifts the columns after it on that line.
            const QString texte =
                row.text("jour").leftJustified(7) + QStringLiteral(" - ") +
                TextePlage(heure.GetDebut(), heure.GetFin(), QStringLiteral("-")).leftJustified(20) +
                QStringLiteral(" - ") + row.text("nom_lecon").leftJustified(20) + QStringLiteral(" - ") +
                row.text("nom_salle").leftJustified(20) + QStringLiteral(" - ") +
                (row.text("nom_enseignant") + QLatin1Char(' ') + row.text("prenom_enseignant")).leftJustified(20) +
                QStringLiteral(" - ") + TCCours::getListeCLasses(cours).leftJustified(60);
            AjouterElement(CheckListBoxCours, texte, cours);
        }
    });
}

void TFormRechercheChevauchementCours::Button1Click() {
    QList<int> ids;
    for (const TCCours& cours : ElementsCoches<TCCours>(CheckListBoxCours))
        ids.append(cours.GetId());
    // With nothing checked, the list is only re-read.
    if (ids.isEmpty()) {
        RefreshGrid();
        return;
    }
    if (!dialogs().confirmYesNo(QStringLiteral("Confirmez-vous cet opération?")))
        return;
    // A course that the lesson log covers is withdrawn, as the save does,
    // never deleted: its entries keep their subject, teacher and classes
    // in every document, and it leaves the week all the same. What is
    // logged is read with the courses locked, so an entry written from
    // another workstation meanwhile is seen.
    const bool fait = Executer(
        [&] {
            TAPDataModule& dm = TAPDataModule::instance();
            // A checked id missing from the state read, such as a course removed meanwhile, is
            // neither withdrawn nor deleted.
            const EtatCoursCharges etat = LireEtatCours(ids, Session::current().Annee);
            QList<int> retirer, supprimer;
            for (int id : ids)
                if (etat.cours.contains(id))
                    (etat.suivis.contains(id) ? retirer : supprimer).append(id);
            // The ids are integers read back from the list.
            if (!retirer.isEmpty())
                dm.execute(Connexion::Annee, QStringLiteral("UPDATE COURS set valide ='0' WHERE id IN ") +
                                                 ListeIdsSql(retirer));
            if (!supprimer.isEmpty()) {
                const QString liste = ListeIdsSql(supprimer);
                // The course's links to allocations are deleted before the course rows themselves.
                dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM CLASSE_LECON_COURS WHERE id_cours IN ") + liste);
                dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM COURS WHERE id IN ") + liste);
            }
        },
        MessageEchec{QStringLiteral("Une erreur est survenue : \r\n"), GenreBoite::Erreur, true});
    // The list is rebuilt only when the changes succeeded; after a failure the checked lines stay
    // as they were.
    if (fait)
        RefreshGrid();
}

void TFormRechercheChevauchementCours::ButtonImprimerClick() {
    dialogs().information(QStringLiteral("Cette fonctionnalité n'est pas encore disponible"));
}
