/*
 * Builds the window where a teacher logs, for one date, the timetable courses he held in one room
 * for one lesson, together with a summary. The date, room and lesson selectors cascade:
 * ChargerJour reloads the rooms for the weekday, ChargerLecons the lessons of that room, and
 * ChargerCours the courses not yet logged for the date. The first two block their combo's signals
 * while filling it and call the next step themselves, so each load runs once. Saving locks the
 * ticked courses, checks them again, then writes one unvalidated entry with its course links and a
 * journal line in one Executer call.
 */
#include "records/TSaisirCahierDeTexte.h"

#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/Errors.h"
#include "data/FormatsAffichage.h"
#include "data/ListesSql.h"
#include "data/ServerClock.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "data/Utilitaires.h"
#include "model/Jours.h"
#include "model/RequetesEmploiDuTemps.h"
#include "model/TCCalendrierScolaire.h"
#include "model/TCCours.h"
#include "model/TCLecon.h"
#include "model/TCSalle.h"
#include "model/RequetesCahierDeTexte.h"
#include "ui/ChampDate.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// This format is used both for the E.date filters and for the stored date, so an entry written
// here is found by those filters.
const QString kFormatDate = QStringLiteral("yyyy/MM/dd");

// A negative field width pads on the right, so in the list's fixed-width font the day, the time
// range and the lesson start in the same columns; e.g. a five-letter day gets one space to reach
// six. trimmed only removes the trailing padding of the last field.
QString TexteCours(const QString& jour, const TCHeure& heure, const TCLecon& lecon) {
    const QString horaire = TextePlage(heure.GetDebut(), heure.GetFin());
    return QStringLiteral("%1 - %2 - %3")
        .arg(jour, -6)
        .arg(horaire, -20)
        .arg(lecon.GetCode() + QStringLiteral(" - ") + lecon.GetIntitule(), -100)
        .trimmed();
}

}  // namespace

TSaisirCahierDeTexte::TSaisirCahierDeTexte(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaisirCahierDeTexte"));
    LabelTitre = new QLabel(this);
    LabelTitre->setObjectName(QStringLiteral("LabelTitre"));
    QFont gras = LabelTitre->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.2);
    LabelTitre->setFont(gras);
    LabelTitre->setWordWrap(true);

    DateTimePickerDate = CreerChampDate(this, QStringLiteral("DateTimePickerDate"));
    ComboBoxSalle = new QComboBox(this);
    ComboBoxSalle->setObjectName(QStringLiteral("ComboBoxSalle"));
    ComboBoxLecon = new QComboBox(this);
    ComboBoxLecon->setObjectName(QStringLiteral("ComboBoxLecon"));
    CheckListBoxCours = new QListWidget(this);
    CheckListBoxCours->setObjectName(QStringLiteral("CheckListBoxCours"));
    // A fixed-width font lets the padding of TexteCours line up the columns.
    CheckListBoxCours->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    MemoResume = new QPlainTextEdit(this);
    MemoResume->setObjectName(QStringLiteral("MemoResume"));
    // Enter starts a line of the summary; Tab goes on to the buttons.
    MemoResume->setTabChangesFocus(true);
    BitBtnEnregistrer = CreerBouton(this, QStringLiteral("&Enregistrer"), QStringLiteral("BitBtnEnregistrer"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));

    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Date :"), DateTimePickerDate);
    formulaire->addRow(QStringLiteral("Salle :"), ComboBoxSalle);
    formulaire->addRow(QStringLiteral("Leçon :"), ComboBoxLecon);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LabelTitre);
    colonne->addLayout(formulaire);
    colonne->addWidget(new QLabel(QStringLiteral("Cours :"), this));
    colonne->addWidget(CheckListBoxCours, 2);
    colonne->addWidget(new QLabel(QStringLiteral("Résumé des(de la) leçon(s) étudiée(s)"), this));
    colonne->addWidget(MemoResume, 3);
    colonne->addLayout(LigneBoutons({}, {BitBtnEnregistrer, BitBtnFermer}));
    resize(760, 600);

    // These handlers run on changes made by the user; the loaders set the same controls with
    // signals blocked and call the next loader themselves.
    connect(DateTimePickerDate, &QDateEdit::dateChanged, this, &TSaisirCahierDeTexte::DateTimePickerDateChange);
    connect(ComboBoxSalle, &QComboBox::currentIndexChanged, this, &TSaisirCahierDeTexte::ComboBoxSalleChange);
    connect(ComboBoxLecon, &QComboBox::currentIndexChanged, this, &TSaisirCahierDeTexte::ComboBoxLeconChange);
    connect(BitBtnEnregistrer, &QPushButton::clicked, this, &TSaisirCahierDeTexte::BitBtnEnregistrerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns without showing the window when initElements failed.
void TSaisirCahierDeTexte::Ouvrir(QWidget* parent, const QString& matricule) {
    TSaisirCahierDeTexte fenetre(parent);
    if (!fenetre.initElements(matricule))
        return;
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" -- Remplir le cahier de texte"));
    runModal(fenetre);
}

// The server's date, not the workstation's, decides what today is, so a workstation clock set
// ahead does not allow a future date.
QDate TSaisirCahierDeTexte::Aujourdhui() const {
    return GetServerDateTime().date();
}

// Returns false when the matricule matches no teacher or a read fails.
bool TSaisirCahierDeTexte::initElements(const QString& Enseignant) {
    return Lire([&] {
        CEnseignant = TCEnseignant::findByMatricule(Enseignant);
        if (!CEnseignant)
            throw AppError(QStringLiteral("Aucun enseignant n'a le matricule ") + Enseignant +
                           QStringLiteral(" : le cahier de texte ne peut être rempli."));
        LabelTitre->setText(QStringLiteral("Note de progression : ") + CEnseignant->GetMatricule() +
                            QStringLiteral(" - ") + CEnseignant->GetCivilite() + QLatin1Char(' ') +
                            CEnseignant->GetNom() + QLatin1Char(' ') + CEnseignant->GetPrenom());
        const QDate aujourdhui = Aujourdhui();
        {
            // Blocked so that setting the date does not run DateTimePickerDateChange; ChargerJour
            // is called once, explicitly, below.
            const QSignalBlocker bloque(DateTimePickerDate);
            DateTimePickerDate->setDate(aujourdhui);
        }
        // Without this right, the date stays on the server's today and only the current day can be
        // logged.
        DateTimePickerDate->setEnabled(DroitDetenu(QStringLiteral("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE")));
        ChargerJour();
    });
}

void TSaisirCahierDeTexte::ChargerJour() {
    // The weekday number of the chosen date (1 for Monday up to 7 for Sunday) becomes the value
    // compared with the courses' jour column.
    JourDeLaSemaine = NomJour(DateTimePickerDate->date().dayOfWeek());
    {
        const QSignalBlocker bloque(ComboBoxSalle);
        // Blocked so the room list's own change handler does not load the lessons a second time
        // before the call below.
        LoadComboboxSalleByEnseignantAndDay(ComboBoxSalle, *CEnseignant, JourDeLaSemaine);
    }
    ChargerLecons();
}

void TSaisirCahierDeTexte::ChargerLecons() {
    {
        const QSignalBlocker bloque(ComboBoxLecon);
        // The list is cleared even when no room is chosen; ChargerCours then empties the course
        // list too.
        ComboBoxLecon->clear();
        const auto salle = ElementCourant<TCSalle>(ComboBoxSalle);
        if (salle && CEnseignant) {
            // Only valid courses of this teacher, day and room count; DISTINCT keeps one item per
            // lesson when the lesson has several courses there.
            const SqlRows rows = TAPDataModule::instance().select(
                Connexion::Annee,
                QStringLiteral("SELECT distinct  L.code, L.intitule\n"
                               "FROM Lecon L INNER JOIN Classe_Lecon CL ON CL.code_lecon = L.code\n"
                               "INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon = CL.id \n"
                               "INNER JOIN Cours C ON C.id=CLC.id_cours\n"
                               "WHERE C.valide='1' AND CL.matricule_enseignant = :matricule AND C.jour = :jour "
                               "AND C.id_salle = :id_salle"),
                {{QStringLiteral("matricule"), CEnseignant->GetMatricule()},
                 {QStringLiteral("jour"), JourDeLaSemaine},
                 {QStringLiteral("id_salle"), salle->GetId()}});
            for (const SqlRow& row : rows) {
                const TCLecon lecon(row.text(QStringLiteral("code")), row.text(QStringLiteral("intitule")));
                AjouterElement(ComboBoxLecon, lecon.GetIntitule(), lecon);
            }
            // The first lesson is chosen with signals still blocked, which is why ChargerCours is
            // called after the block.
            ComboBoxLecon->setCurrentIndex(ComboBoxLecon->count() > 0 ? 0 : -1);
        }
    }
    ChargerCours();
}

void TSaisirCahierDeTexte::ChargerCours() {
    // Cleared first, so a missing room, lesson or teacher leaves an empty list. The query below
    // leaves out, through its NOT IN clause, every course already linked to an entry of the chosen
    // date, so a course is offered once per date.
    CheckListBoxCours->clear();
    const auto salle = ElementCourant<TCSalle>(ComboBoxSalle);
    const auto lecon = ElementCourant<TCLecon>(ComboBoxLecon);
    if (!salle || !lecon || !CEnseignant)
        return;
    // Ordered by the slot's start, so that the entry's start and end are
    // those of the day's first and last ticked course.
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT DISTINCT C.id, C.idheure, C.jour, H.debut as HDebut, H.fin as HFin, H.pause AS Hpause\n"
                       "FROM Cours C INNER JOIN Heures H on H.id=C.idheure INNER JOIN Salle S ON S.id = C.id_salle\n"
                       "INNER JOIN Classe_Lecon_Cours CLC on CLC.id_cours=C.id \n"
                       "INNER JOIN Classe_Lecon CL ON CL.id = CLC.id_classe_lecon\n"
                       "WHERE C.valide='1' AND CL.matricule_enseignant = :matricule AND C.jour = :jour AND S.id = "
                       ":id_salle AND CL.code_lecon = :code_lecon AND C.id NOT IN (SELECT EC.id_cours FROM "
                       "Enseignements_Cours EC INNER JOIN Enseignements E ON E.id = EC.id_enseignement AND E.date = "
                       ":date)\n"
                       "ORDER BY H.debut ASC, H.id ASC, C.id ASC"),
        {{QStringLiteral("matricule"), CEnseignant->GetMatricule()},
         {QStringLiteral("jour"), JourDeLaSemaine},
         {QStringLiteral("id_salle"), salle->GetId()},
         {QStringLiteral("code_lecon"), lecon->GetCode()},
         {QStringLiteral("date"), DateTimePickerDate->date().toString(kFormatDate)}});
    QList<int> ids;
    for (const SqlRow& row : rows)
        ids.append(row.integer(QStringLiteral("id")));
    // One lookup for all course ids fetches what each course is allocated to; a course missing
    // from the result gets an empty value through allocations.value(id).
    const auto allocations = TCCours::findListeClasseLecons(ids, Session::current().Annee);
    for (const SqlRow& row : rows) {
        const int id = row.integer(QStringLiteral("id"));
        // Hpause "1" marks a break slot; any other text reads as false.
        const TCHeure heure(row.integer(QStringLiteral("idheure")), row.time(QStringLiteral("HDebut")),
                            row.time(QStringLiteral("HFin")), row.text(QStringLiteral("Hpause")) == QLatin1String("1"));
        const TCCours cours(id, JourDeLaSemaine, *salle, heure, allocations.value(id));
        // Each item carries the whole course, slot and room included, so saving reads the ticked
        // courses without another query.
        AjouterElement(CheckListBoxCours, TexteCours(JourDeLaSemaine, heure, *lecon), cours);
    }
}

void TSaisirCahierDeTexte::DateTimePickerDateChange() {
    // Runs after a change of the date. A date past the server's today is put back to today without
    // signal, then the day is reloaded.
    Lire([&] {
        const QDate aujourdhui = Aujourdhui();
        if (DateTimePickerDate->date() > aujourdhui) {
            const QSignalBlocker bloque(DateTimePickerDate);
            DateTimePickerDate->setDate(aujourdhui);
        }
        // CEnseignant stays empty until initElements has found the teacher.
        if (CEnseignant)
            ChargerJour();
    });
}

void TSaisirCahierDeTexte::ComboBoxSalleChange() {
    Lire([&] { ChargerLecons(); });
}

void TSaisirCahierDeTexte::ComboBoxLeconChange() {
    Lire([&] { ChargerCours(); });
}

void TSaisirCahierDeTexte::BitBtnEnregistrerClick() {
    // With no course listed or no teacher, the click does nothing and shows no message.
    if (CheckListBoxCours->count() == 0 || !CEnseignant)
        return;
    const QDate date = DateTimePickerDate->date();
    QDate aujourdhui;
    QString horsClasse;  // empty on a school day, or when the year has no calendar yet
    if (!Lire([&] {
            aujourdhui = Aujourdhui();
            // The calendar of the session's year gives the text that refuses a date without
            // classes.
            horsClasse = TCCalendrierScolaire::Charger(Session::current().Annee).RaisonHorsClasse(date);
        }))
        return;
    const QList<TCCours> coches = ElementsCoches<TCCours>(CheckListBoxCours);
    // The conditions are checked in this order: a future date, a day the calendar excludes, then
    // no ticked course.
    if (Refuser({{date > aujourdhui, QStringLiteral("Vous ne pouvez remplir le cahier de texte pour une date dans le futur.")},
                 {!horsClasse.isEmpty(), horsClasse},
                 {coches.isEmpty(), QStringLiteral("Vous devez sélectionner au moins un Cours.")}}))
        return;
    const auto salle = ElementCourant<TCSalle>(ComboBoxSalle);
    const auto lecon = ElementCourant<TCLecon>(ComboBoxLecon);
    const QString texteDate = date.toString(kFormatDate);
    QList<int> ids;
    for (const TCCours& c : coches)
        ids.append(c.GetId());

    bool dejaSaisi = false;  // or withdrawn: the list is out of date
    // fait is false after an Abandon as well as after an error; dejaSaisi tells the two cases
    // apart below.
    const bool fait = Executer(
        [&] {
            TAPDataModule& dm = TAPDataModule::instance();
            // Two workstations may show the same courses: lock them (still
            // in the timetable), then look again, inside this transaction,
            // for an entry of the date.
            const SqlRows actuels =
                dm.select(Connexion::Annee, QStringLiteral("SELECT C.id FROM Cours C WHERE C.valide = '1' AND C.id IN ") +
                                                ListeIdsSql(ids) + QStringLiteral(" FOR UPDATE"));
            // Fewer locked rows than ticked ids means some course was deleted or is no longer
            // valid; e.g. 3 ticked but 2 returned stops the save.
            if (actuels.size() < ids.size()) {
                dejaSaisi = true;
                PlayFailureSound();
                dialogs().warning(QStringLiteral(
                    "Un ou plusieurs des cours cochés ont été retirés de l'emploi du temps depuis un autre poste. "
                    "Rien n'a été enregistré ; la liste des cours a été mise à jour."));
                // Abandon is thrown after the warning has already been shown; dejaSaisi makes the
                // list reload below.
                throw Abandon{};
            }
            // Share-locks the link rows found; a non-empty result means another workstation logged
            // one of these courses for the date after the list was read.
            const SqlRows couverts = dm.select(
                Connexion::Annee,
                QStringLiteral("SELECT EC.id_cours FROM Enseignements_Cours EC INNER JOIN Enseignements E ON E.id = "
                               "EC.id_enseignement AND E.date = :date WHERE EC.id_cours IN ") +
                    ListeIdsSql(ids) + QStringLiteral(" LOCK IN SHARE MODE"),
                {{QStringLiteral("date"), texteDate}});
            if (!couverts.isEmpty()) {
                dejaSaisi = true;
                PlayFailureSound();
                dialogs().warning(QStringLiteral(
                    "Un ou plusieurs des cours cochés viennent d'être enregistrés pour cette date depuis un autre "
                    "poste. Rien n'a été enregistré ; la liste des cours a été mise à jour."));
                throw Abandon{};
            }
            // Worked example: ticked slots 08:00–09:00, 09:00–10:00 and 10:00–11:00 give debut
            // 08:00, fin 11:00 and nb_heures 3, one per ticked course.
            const TCHeure& premier = coches.first().GetPlageHoraire();
            const TCHeure& dernier = coches.last().GetPlageHoraire();
            // Stored with valide "0": the entry waits for validation, and until then the review
            // window may delete it.
            const qlonglong id = dm.insert(
                Connexion::Annee,
                QStringLiteral("INSERT INTO Enseignements(date, matricule_enseignant, resume, nb_heures, valide, debut, "
                               "fin) VALUES (:date, :matricule_enseignant, :resume, :nb_heures, :valide, :debut, :fin)"),
                {{QStringLiteral("date"), texteDate},
                 {QStringLiteral("matricule_enseignant"), CEnseignant->GetMatricule()},
                 {QStringLiteral("resume"), MemoResume->toPlainText().trimmed()},
                 {QStringLiteral("nb_heures"), int(coches.size())},
                 {QStringLiteral("valide"), QStringLiteral("0")},
                 {QStringLiteral("debut"), premier.GetDebut()},
                 {QStringLiteral("fin"), dernier.GetFin()}});
            QStringList groupes;
            // One statement links every ticked course; e.g. entry 57 with courses 4 and 9 gives
            // (57, 4), (57, 9). The values are integers, formatted directly.
            for (int idCours : ids)
                groupes.append(QStringLiteral("(%1, %2)").arg(id).arg(idCours));
            dm.execute(Connexion::Annee, QStringLiteral("INSERT INTO Enseignements_Cours (id_enseignement, id_cours) VALUES ") +
                                             groupes.join(QStringLiteral(", ")));
            TJournal::UpdateJournal(
                Session::current().Login,
                QStringLiteral("Saisi du cahier de texte de la salle de ") + (salle ? salle->GetNom() : QString()) +
                    QStringLiteral(" Enseignement du [") + texteDate + QStringLiteral("] Pour la matière [") +
                    (lecon ? lecon->GetCode() + QStringLiteral(" -- ") + lecon->GetIntitule() : QString()) +
                    QStringLiteral("], Par [") +
                    DesignationEnseignant(CEnseignant->GetMatricule(), CEnseignant->GetCivilite(),
                                          CEnseignant->GetNom(), CEnseignant->GetPrenom()) +
                    QStringLiteral("]"),
                TJournal::DomaineCahierDeTexte, TJournal::OperationAjout);
        },
        MessageEchec{QStringLiteral("Une erreur est survenue : \r\n")});
    if (!fait && !dejaSaisi)
        return;  // the window stays as it was
    // Saved, or already saved elsewhere: the list shows what is left to log.
    Lire([&] { ChargerLecons(); });
    // The summary is kept when the save was stopped, so the user can tick again and save the same
    // text.
    if (fait)
        MemoResume->clear();
}
