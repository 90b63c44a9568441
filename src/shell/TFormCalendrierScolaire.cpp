/*
 * Edits the school year's calendar: the first and last class days and the class weekdays, in a
 * group placed above a list of holidays and closures built by the FenetreReference base. Ouvrir
 * calls Charger before anything is shown. Charger fills the year fields and caches the stored
 * range in m_premierJour and m_dernierJour, and the holiday checks use that cache rather than the
 * unsaved fields. EnregistrerAnneeClick and Ecrire each read the other's table with FOR UPDATE
 * before checking. Every write is journaled under the session's login.
 */
#include "shell/TFormCalendrierScolaire.h"

#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "model/Jours.h"
#include "ui/ChampDate.h"
#include "ui/Disposition.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The one right that gates the year fields and is also handed to the base as `f.droit`.
const QString kDroit = QStringLiteral("PARAM_GLOBAUX");

// Names, sizes and columns handed to the base window; the search text is limited to 100 characters
// and forced to capitals, which suits the UPPER(nom) match in Requete.
FenetreReference::Forme forme() {
    FenetreReference::Forme f;
    f.liste.nomTexte = QStringLiteral("EditRecherche");
    f.liste.longueurTexte = 100;
    f.liste.majuscules = true;
    f.liste.nomGrille = QStringLiteral("GrilleConges");
    f.liste.colonnes = {{QStringLiteral("nom"), QStringLiteral("Congé ou fermeture"), 300},
                        {QStringLiteral("premier_jour"), QStringLiteral("Du"), 100},
                        {QStringLiteral("dernier_jour"), QStringLiteral("Au"), 100},
                        {QStringLiteral("nature"), QStringLiteral("Nature"), 0}};
    f.titreRecherche = QStringLiteral("Recherche");
    f.nomNouveau = QStringLiteral("BoutonNouveau");
    f.nomModifier = QStringLiteral("BoutonModifier");
    f.nomSupprimer = QStringLiteral("BoutonSupprimer");
    f.nomFermer = QStringLiteral("BoutonFermer");
    f.nomValider = QStringLiteral("BoutonValider");
    f.nomAnnuler = QStringLiteral("BoutonAnnuler");
    f.nomFermerPanneau = QStringLiteral("BoutonFermerPanneau");
    f.largeur = 720;
    f.hauteurConsultation = 560;
    f.hauteurEdition = 660;
    f.droit = kDroit;
    f.confirmation = QStringLiteral("Confirmez-vous la suppression de ce congé ?");
    return f;
}

// Builds the period phrase, with both dates formatted by TexteDate, for warnings and journal lines
// alike.
QString Periode(const QDate& debut, const QDate& fin) {
    return QStringLiteral("du %1 au %2").arg(TexteDate(debut), TexteDate(fin));
}

// Every journal line goes to the base-elements domain under the current session's login.
void Journaliser(const QString& libelle, const QString& operation) {
    TJournal::UpdateJournal(Session::current().Login, libelle, TJournal::DomaineElementsDeBase, operation);
}

}  // namespace

TFormCalendrierScolaire::TFormCalendrierScolaire(QWidget* parent) : FenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormCalendrierScolaire"));
    EditRecherche = Liste->Texte;

    auto* annee = new QGroupBox(QStringLiteral("Année de classe"), this);
    annee->setObjectName(QStringLiteral("GroupeAnnee"));
    DatePremierJour = CreerChampDate(annee, QStringLiteral("DatePremierJour"));
    DateDernierJour = CreerChampDate(annee, QStringLiteral("DateDernierJour"));
    auto* jours = new QHBoxLayout;
    // Box j-1 in CasesJours is day j, 1 to 7; Charger, JoursCoches and the day names in
    // EnregistrerAnneeClick all rely on this order.
    for (int j = 1; j <= 7; ++j) {
        auto* c = new QCheckBox(NomJour(j), annee);
        c->setObjectName(QStringLiteral("CaseJour%1").arg(j));
        CasesJours.append(c);
        jours->addWidget(c);
    }
    jours->addStretch();
    BoutonEnregistrerAnnee = CreerBouton(annee, QStringLiteral("&Enregistrer l'année"), QStringLiteral("BoutonEnregistrerAnnee"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Premier jour de classe :"), annee));
    dates->addWidget(DatePremierJour);
    dates->addSpacing(16);
    dates->addWidget(new QLabel(QStringLiteral("Dernier jour de classe :"), annee));
    dates->addWidget(DateDernierJour);
    dates->addStretch();
    dates->addWidget(BoutonEnregistrerAnnee);
    auto* colonneAnnee = new QVBoxLayout(annee);
    colonneAnnee->addLayout(dates);
    auto* ligneJours = new QHBoxLayout;
    ligneJours->addWidget(new QLabel(QStringLiteral("Jours de classe :"), annee));
    ligneJours->addLayout(jours, 1);
    colonneAnnee->addLayout(ligneJours);
    // The year group goes at index 0 of the base's layout, above everything the base built; the
    // cast assumes that layout is a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, annee);
    connect(BoutonEnregistrerAnnee, &QPushButton::clicked, this, &TFormCalendrierScolaire::EnregistrerAnneeClick);

    EditNom = CreerSaisie(Panneau, QStringLiteral("EditNom"), 100);
    DateDebutConge = CreerChampDate(Panneau, QStringLiteral("DateDebutConge"));
    DateFinConge = CreerChampDate(Panneau, QStringLiteral("DateFinConge"));
    ComboNature = new QComboBox(Panneau);
    ComboNature->setObjectName(QStringLiteral("ComboNature"));
    // When a holiday is edited, its stored nature is looked up by text among these choices.
    ComboNature->addItems(TCCalendrierScolaire::Natures());
    DateDebutConge->setMaximumWidth(140);
    DateFinConge->setMaximumWidth(140);
    ComboNature->setMaximumWidth(200);
    Formulaire()->addRow(QStringLiteral("Nom :"), EditNom);
    Formulaire()->addRow(QStringLiteral("Premier jour :"), DateDebutConge);
    Formulaire()->addRow(QStringLiteral("Dernier jour :"), DateFinConge);
    Formulaire()->addRow(QStringLiteral("Nature :"), ComboNature);
}

// The window lives on the stack for the modal run; if Charger fails, nothing is shown.
void TFormCalendrierScolaire::Ouvrir(QWidget* parent, const QString& titre) {
    TFormCalendrierScolaire fenetre(parent);
    if (!fenetre.Charger())
        return;
    fenetre.Preparer();
    fenetre.Rafraichirtab();
    fenetre.setWindowTitle(titre);
    runModal(fenetre);
}

bool TFormCalendrierScolaire::Charger() {
    TCCalendrierScolaire calendrier;
    const QString annee = Session::current().Annee;
    // When Lire returns false, Charger reports failure to Ouvrir and fills nothing.
    if (!Lire([&] { calendrier = TCCalendrierScolaire::Charger(annee); }))
        return false;
    // The saved range is cached apart from the date fields, so holiday checks follow what is
    // stored, not unsaved edits.
    m_premierJour = calendrier.PremierJour();
    m_dernierJour = calendrier.DernierJour();
    QDate premier = m_premierJour, dernier = m_dernierJour;
    if (!calendrier.Defini()) {
        // Nothing saved yet: the usual first Monday of September to 30 June.
        const int debut = annee.left(4).toInt();
        premier = QDate(debut, 9, 1);
        while (premier.isValid() && premier.dayOfWeek() != Qt::Monday)
            premier = premier.addDays(1);
        dernier = QDate(debut + 1, 6, 30);
    }
    DatePremierJour->setDate(premier);
    DateDernierJour->setDate(dernier);
    // Each box reflects JourOuvre for day j+1, whether or not a calendar was saved.
    for (int j = 0; j < CasesJours.size(); ++j)
        CasesJours[j]->setChecked(calendrier.JourOuvre(j + 1));
    // Without the right, the year controls stay visible but disabled; EnregistrerAnneeClick checks
    // the right again.
    const bool droit = DroitDetenuAnneeActive(kDroit);
    for (QWidget* w : std::initializer_list<QWidget*>{DatePremierJour, DateDernierJour, BoutonEnregistrerAnnee})
        w->setEnabled(droit);
    for (QCheckBox* c : CasesJours)
        c->setEnabled(droit);
    return true;
}

// One character per box, in CasesJours order: with the first five of seven boxes checked, this
// gives "1111100".
QString TFormCalendrierScolaire::JoursCoches() const {
    QString masque;
    for (const QCheckBox* c : CasesJours)
        masque += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return masque;
}

void TFormCalendrierScolaire::EnregistrerAnneeClick() {
    // Returns silently, since the button is already disabled for users without the right.
    if (!DroitDetenuAnneeActive(kDroit))
        return;
    const QDate premier = DatePremierJour->date(), dernier = DateDernierJour->date();
    const QString masque = JoursCoches();
    // Refuser takes pairs of a condition and a message; a true result stops the save here.
    if (Refuser({{dernier < premier, QStringLiteral("Le dernier jour de classe ne peut précéder le premier.")},
                 {!masque.contains(QLatin1Char('1')), QStringLiteral("Cochez au moins un jour de classe dans la semaine.")}}))
        return;
    // Day names for the journal line, taken from the mask so they match what is stored.
    QStringList nomsJours;
    for (int j = 0; j < masque.size(); ++j)
        if (masque.at(j) == QLatin1Char('1'))
            nomsJours.append(NomJour(j + 1));
    const bool fait = Executer([&] {
        TAPDataModule& dm = TAPDataModule::instance();
        // The holidays are locked so that none is saved outside the new
        // range meanwhile.
        const SqlRows dehors = dm.select(
            Connexion::Annee,
            QStringLiteral("SELECT nom, premier_jour, dernier_jour FROM conges_scolaires WHERE premier_jour < :premier "
                           "OR dernier_jour > :dernier ORDER BY premier_jour, id FOR UPDATE"),
            {{QStringLiteral("premier"), premier}, {QStringLiteral("dernier"), dernier}});
        if (!dehors.isEmpty()) {
            const SqlRow& c = dehors.first();
            Abandonner(QStringLiteral("« %1 » (%2) tomberait en dehors de l'année de classe : modifiez-le ou "
                                      "supprimez-le d'abord.")
                           .arg(c.text(QStringLiteral("nom")),
                                Periode(c.date(QStringLiteral("premier_jour")), c.date(QStringLiteral("dernier_jour")))),
                       GenreBoite::Avertissement);
        }
        // The id is always 1: the first save inserts the calendar row, and later saves overwrite
        // its three columns of that same row.
        dm.execute(Connexion::Annee,
                   QStringLiteral("INSERT INTO calendrier_scolaire (id, premier_jour, dernier_jour, jours_de_classe) "
                                  "VALUES (1, :premier, :dernier, :jours) ON DUPLICATE KEY UPDATE premier_jour = "
                                  "VALUES(premier_jour), dernier_jour = VALUES(dernier_jour), jours_de_classe = "
                                  "VALUES(jours_de_classe)"),
                   {{QStringLiteral("premier"), premier},
                    {QStringLiteral("dernier"), dernier},
                    {QStringLiteral("jours"), masque}});
        Journaliser(QStringLiteral("Calendrier scolaire : classes ") + Periode(premier, dernier) +
                        QStringLiteral(", jours de classe : ") + nomsJours.join(QStringLiteral(", ")),
                    TJournal::OperationModification);
    });
    // The cache moves to the new range only when Executer reports success, so later holiday checks
    // never use a range that was refused.
    if (fait) {
        m_premierJour = premier;
        m_dernierJour = dernier;
    }
}

// With search text, a WHERE clause matches the upper-cased name against MotifContient's pattern;
// without it, every holiday is listed. Holidays with the same first day are ordered by id.
RequeteListe TFormCalendrierScolaire::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral("SELECT id, nom, premier_jour, dernier_jour, nature FROM conges_scolaires\n");
    const QString texte = Liste->texte();
    if (!texte.isEmpty())
        AjouterRecherche(r, QString(), QStringLiteral("WHERE UPPER(nom) LIKE "), texte, false, MotifContient(texte));
    r.sql += QStringLiteral("ORDER BY premier_jour ASC, id ASC");
    return r;
}

void TFormCalendrierScolaire::PreparerCreation() {
    ViderChamps();
    EditNom->setFocus();
}

void TFormCalendrierScolaire::PreparerModification(const SqlRow& ligne) {
    EditNom->setText(ligne.text(QStringLiteral("nom")));
    DateDebutConge->setDate(ligne.date(QStringLiteral("premier_jour")));
    DateFinConge->setDate(ligne.date(QStringLiteral("dernier_jour")));
    // findText gives -1 for a nature no longer among the choices, and max turns that into the
    // first choice.
    ComboNature->setCurrentIndex(std::max(0, ComboNature->findText(ligne.text(QStringLiteral("nature")))));
    EditNom->setFocus();
}

void TFormCalendrierScolaire::ViderChamps() {
    EditNom->clear();
    // A new holiday starts on the first day of classes, or on the day the
    // fields already show.
    const QDate jour = m_premierJour.isValid() ? m_premierJour : DatePremierJour->date();
    DateDebutConge->setDate(jour);
    DateFinConge->setDate(jour);
    ComboNature->setCurrentIndex(0);
}

// Shared by the panel check and Ecrire. An invalid first day means no year was saved; otherwise
// the holiday must lie inside the range, both ends included, so a holiday ending on the last class
// day passes.
QString TFormCalendrierScolaire::RefusAnnee(const QDate& premier, const QDate& dernier) const {
    if (!premier.isValid())
        return QStringLiteral("Enregistrez d'abord le premier et le dernier jour de classe de l'année.");
    if (DateDebutConge->date() < premier || DateFinConge->date() > dernier)
        return QStringLiteral("Le congé doit tomber dans l'année de classe (") + Periode(premier, dernier) +
               QStringLiteral(").");
    return {};
}

// Checks against the cached range; Ecrire repeats the range check against the stored row in case
// it has moved.
bool TFormCalendrierScolaire::ChampsRefuses() {
    const QString horsAnnee = RefusAnnee(m_premierJour, m_dernierJour);
    return Refuser(
        {{EditNom->text().trimmed().isEmpty(), QStringLiteral("Veuillez saisir le nom du congé ou de la fermeture.")},
         {DateFinConge->date() < DateDebutConge->date(),
          QStringLiteral("Le dernier jour ne peut précéder le premier jour.")},
         {!horsAnnee.isEmpty(), horsAnnee}});
}

QString TFormCalendrierScolaire::RequeteDoublons() const {
    return QStringLiteral("SELECT id, nom FROM conges_scolaires");
}

// The flag is ignored, so creation and modification use the same name test.
QList<FenetreReference::Doublon> TFormCalendrierScolaire::Doublons(bool) const {
    return {{{{QStringLiteral("nom"), EditNom->text()}},
             {QStringLiteral("Il existe déjà un congé portant ce nom."), GenreBoite::Avertissement}}};
}

void TFormCalendrierScolaire::Ecrire(bool creation) {
    TAPDataModule& dm = TAPDataModule::instance();
    const QString nom = EditNom->text().trimmed();
    const QDate debut = DateDebutConge->date(), fin = DateFinConge->date();
    // A creation has no row yet, so 0 is passed as the id to leave out of the overlap test.
    const QVariant id = creation ? QVariant(0) : LigneModifiee()->value(QStringLiteral("id"));
    // The year's range as stored now: another workstation may have moved
    // it since the window read it (it locks the holidays first, as here).
    const SqlRows annee = dm.select(
        Connexion::Annee,
        QStringLiteral("SELECT premier_jour, dernier_jour FROM calendrier_scolaire ORDER BY id LIMIT 1 FOR UPDATE"));
    // With no calendar row yet, RefusAnnee gets an invalid date and returns the message asking to
    // save the year first.
    const QString horsAnnee = annee.isEmpty() ? RefusAnnee({}, {})
                                              : RefusAnnee(annee.first().date(QStringLiteral("premier_jour")),
                                                           annee.first().date(QStringLiteral("dernier_jour")));
    if (!horsAnnee.isEmpty())
        Abandonner(horsAnnee, GenreBoite::Avertissement);
    // The table is locked by the duplicate walk: no other holiday can come
    // between this look and the write.
    const SqlRows chevauches = dm.select(
        Connexion::Annee,
        QStringLiteral("SELECT nom, premier_jour, dernier_jour FROM conges_scolaires WHERE premier_jour <= :fin AND "
                       "dernier_jour >= :debut AND id <> :id ORDER BY premier_jour, id"),
        {{QStringLiteral("debut"), debut}, {QStringLiteral("fin"), fin}, {QStringLiteral("id"), id}});
    if (!chevauches.isEmpty()) {
        const SqlRow& c = chevauches.first();
        Abandonner(QStringLiteral("Cette période chevauche « %1 » (%2).")
                       .arg(c.text(QStringLiteral("nom")),
                            Periode(c.date(QStringLiteral("premier_jour")), c.date(QStringLiteral("dernier_jour")))),
                   GenreBoite::Avertissement);
    }
    const SqlParams params = {{QStringLiteral("nom"), nom},
                              {QStringLiteral("debut"), debut},
                              {QStringLiteral("fin"), fin},
                              {QStringLiteral("nature"), ComboNature->currentText()},
                              {QStringLiteral("id"), id}};
    // The INSERT takes only the first four parameters, since it has no :id; the UPDATE uses all
    // five.
    if (creation)
        dm.execute(Connexion::Annee,
                   QStringLiteral("INSERT INTO conges_scolaires (nom, premier_jour, dernier_jour, nature) VALUES "
                                  "(:nom, :debut, :fin, :nature)"),
                   params.mid(0, 4));
    else
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE conges_scolaires SET nom = :nom, premier_jour = :debut, dernier_jour = :fin, "
                                  "nature = :nature WHERE id = :id"),
                   params);
    // The journal line keeps the trimmed name, the period and the nature as written.
    Journaliser((creation ? QStringLiteral("Ajout du congé « ") : QStringLiteral("Modification du congé « ")) + nom +
                    QStringLiteral(" » ") + Periode(debut, fin) + QStringLiteral(" (") + ComboNature->currentText() +
                    QStringLiteral(")"),
                creation ? TJournal::OperationAjout : TJournal::OperationModification);
}

// Deletes by the grid row's id, and journals the name and period read from that same row, not from
// the database.
void TFormCalendrierScolaire::Supprimer(const SqlRow& ligne) {
    TAPDataModule::instance().execute(Connexion::Annee, QStringLiteral("DELETE FROM conges_scolaires WHERE id = :id"),
                                      {{QStringLiteral("id"), ligne.value(QStringLiteral("id"))}});
    Journaliser(QStringLiteral("Suppression du congé « ") + ligne.text(QStringLiteral("nom")) + QStringLiteral(" » ") +
                    Periode(ligne.date(QStringLiteral("premier_jour")), ligne.date(QStringLiteral("dernier_jour"))),
                TJournal::OperationSuppression);
}
