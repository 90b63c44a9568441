/*
 * Manages the levels of study in a reference window whose list, sorts, duplicate checks and
 * deletion guards are set up by forme() and handed to FenetreReference. The constructor adds a
 * second filter on the name and builds the edit panel, whose read-only field shows the level the
 * edited one follows, recomputed by AfficherNiveauPrecedent. Ecrire inserts, renames or moves a
 * level, renumbering the former section when it moves. ordreCourant and m_nomCree carry the
 * section's next order and the last created name from one creation to the next, so several levels
 * can be entered in a row. Modifications and deletions are journalled.
 */
#include "reference/TFormManageNiveau.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "model/TCSection.h"
#include "reference/RequetesNiveau.h"
#include "ui/EntityItems.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Shown in the previous-level field when the level has no predecessor or no section is chosen.
const QString kAucun = QStringLiteral("Aucun");

FenetreReference::Forme forme() {
    FenetreReference::Forme f;
    f.liste.nomTexte = QStringLiteral("EditRechercheCode");
    f.liste.longueurTexte = 40;
    f.liste.majuscules = true;
    f.liste.nomGrille = QStringLiteral("DBGrid1");
    f.liste.colonnes = {{QStringLiteral("code"), QStringLiteral("Code"), 120},
                        {QStringLiteral("nom"), QStringLiteral("Nom"), 0}};
    // Each sort orders by its column first, then by the level order, so levels sharing a code or a
    // name stay in section order.
    f.tris = {{QStringLiteral("code"), QStringLiteral("N.code"), QStringLiteral(", N.ordre ASC")},
              {QStringLiteral("nom"), QStringLiteral("N.nom"), QStringLiteral(", N.ordre ASC, N.code ASC")}};
    f.triInitial = QStringLiteral("nom");
    f.nomNouveau = QStringLiteral("BitBtnNouveau");
    f.nomModifier = QStringLiteral("BitBtnModifier");
    f.nomSupprimer = QStringLiteral("BitBtnSupprimer");
    f.nomFermer = QStringLiteral("BitBtnFermerHaut");
    f.nomValider = QStringLiteral("BitBtnValider");
    f.nomAnnuler = QStringLiteral("BitBtnAnnuler");
    f.nomFermerPanneau = QStringLiteral("BitBtnFermerBas");
    f.hauteurConsultation = 415;
    f.hauteurEdition = 615;
    f.droit = QStringLiteral("GESTION_NIVEAUX");
    f.listeVideSupprimer = {QStringLiteral("Aucune ligne sélectionnée."), GenreBoite::Information};
    f.table = QStringLiteral("niveau");
    f.cle = QStringLiteral("code");
    f.requeteDoublons = kTousLesNiveaux;
    // On creation a clash on either the name or the code refuses; on modification only the name is
    // checked.
    f.doublonsCreation = {{{QStringLiteral("nom"), QStringLiteral("code")},
                           {QStringLiteral("Il existe un niveau portant ce Nom ou ce Code."), GenreBoite::Erreur}}};
    f.doublonsModification = {
        {{QStringLiteral("nom")}, {QStringLiteral("Il existe un niveau portant ce nom."), GenreBoite::Erreur}}};
    // The first guard reads the highest order in the row's section; the second refuses while any
    // class has this level's code as its niv.
    f.gardes = {
        {QStringLiteral("SELECT ordre FROM niveau WHERE id_section = :id_section ORDER BY ordre DESC LIMIT 1"),
         {{QStringLiteral("id_section"), QStringLiteral("id_section")}},
         {QStringLiteral("Impossible de supprimer ce niveau.\r\nVous devez d'abord supprimer les niveaux supérieurs."),
          GenreBoite::Information, false},
         [](const SqlRows& lignes, const SqlRow& ligne) {
             // True when the section has levels and the highest is not this row. With orders 1, 2,
             // 3, deleting order 2 finds top order 3 and is refused, so only the top rung can go.
             return !lignes.isEmpty() &&
                    lignes.first().integer(QStringLiteral("ordre")) != ligne.integer(QStringLiteral("ordre"));
         }},
        {QStringLiteral("SELECT code FROM classe  WHERE niv = :niv"),
         {{QStringLiteral("niv"), QStringLiteral("code")}},
         {QStringLiteral("Impossible d'effectuer cette opération\r\nIl y a des classes appartenant à ce niveau "
                         "d'étude.")}}};
    return f;
}

// The section of the combo's current item, empty when no item is chosen.
std::optional<TCSection> SectionChoisie(const QComboBox* combo) {
    return ElementCourant<TCSection>(combo);
}

// Reader for id_section: the chosen section's id, or a null QVariant when nothing is chosen.
QVariant IdSection(const QWidget* combo) {
    const auto section = SectionChoisie(static_cast<const QComboBox*>(combo));
    return section ? QVariant(section->GetId()) : QVariant();
}

}  // namespace

TFormManageNiveau::TFormManageNiveau(QWidget* parent) : FenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormManageNiveau"));
    // The code filter is the base list's own text; the name filter is added beside it and
    // refreshes the list the same way.
    EditRechercheCode = Liste->Texte;
    EditRechercheCode->setPlaceholderText(QStringLiteral("Code..."));
    EditRechercheLibelle = CreerSaisie(Liste, QStringLiteral("EditRechercheLibelle"), 40, true);
    EditRechercheLibelle->setPlaceholderText(QStringLiteral("Nom..."));
    EditRechercheLibelle->setClearButtonEnabled(true);
    Liste->ligneFiltres()->addWidget(EditRechercheLibelle, 2);
    connect(EditRechercheLibelle, &QLineEdit::textChanged, Liste, &ListeRecherche::FiltreModifie);

    EditCode = CreerSaisie(Panneau, QStringLiteral("EditCode"), 10);
    EditNom = CreerSaisie(Panneau, QStringLiteral("EditNom"), 40);
    ComboBoxSection = new QComboBox(Panneau);
    ComboBoxSection->setObjectName(QStringLiteral("ComboBoxSection"));
    // Display only: read-only and disabled, and declared below with no column, so it is never
    // written.
    EditNiveauPrecedent = CreerSaisie(Panneau, QStringLiteral("EditNiveauPrecedent"), 100);
    EditNiveauPrecedent->setReadOnly(true);
    EditNiveauPrecedent->setEnabled(false);
    DeclarerChamps(
        {{.colonne = QStringLiteral("code"),
          .widget = QStringLiteral("EditCode"),
          .libelle = QStringLiteral("Code :"),
          .refus = {QStringLiteral("Veuillez saisir le code du niveau"), GenreBoite::Erreur},
          .cleSaisie = true},
         {.colonne = QStringLiteral("nom"),
          .widget = QStringLiteral("EditNom"),
          .libelle = QStringLiteral("Libellé :"),
          .refus = {QStringLiteral("Veuillez saisir le libellé du niveau"), GenreBoite::Erreur}},
         // The section stays as chosen, "&Annuler" included.
         {.colonne = QStringLiteral("id_section"),
          .widget = QStringLiteral("ComboBoxSection"),
          .libelle = QStringLiteral("Section :"),
          .refus = {QStringLiteral("Veuillez sélectionner une section"), GenreBoite::Erreur},
          .lire = IdSection,
          .afficher =
              [this](QWidget*, const SqlRow& ligne) {
                  // Keeps the section handler below from recomputing while a row is shown; the
                  // previous-level field's own afficher does that.
                  const QSignalBlocker bloque(ComboBoxSection);
                  ComboBoxSection->setCurrentIndex(
                      ComboBoxSection->findText(ligne.text(QStringLiteral("libelle_section"))));
              },
          .vide = false,
          .garde = true},
         // Shown, never written: the level a new or moved one follows.
         {.widget = QStringLiteral("EditNiveauPrecedent"),
          .libelle = QStringLiteral("Niveau précédent :"),
          .afficher = [this](QWidget*, const SqlRow&) { AfficherNiveauPrecedent(); },
          .garde = true}});
    // Only while editing, so changes to the combo in consultation run no query.
    connect(ComboBoxSection, &QComboBox::currentIndexChanged, this, [this] {
        if (enEdition())
            AfficherNiveauPrecedent();
    });
}

void TFormManageNiveau::Ouvrir(QWidget* parent) {
    TFormManageNiveau fenetre(parent);
    fenetre.Preparer();
    fenetre.viderRecherche();
    fenetre.ViderChamps();
    // The sections are loaded inside Lire before the first refresh, so the panel has its choices
    // before any row is shown.
    Lire([&] { LoadComboboxSection(fenetre.ComboBoxSection, Session::current().Annee, false); });
    fenetre.Rafraichirtab();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Gestion des niveaux"));
    runModal(fenetre);
}

// Suspending the list stops each clear from triggering its own refresh; a single refresh follows
// once both filters are empty.
void TFormManageNiveau::viderRecherche() {
    Liste->suspendre(true);
    EditRechercheCode->clear();
    EditRechercheLibelle->clear();
    Liste->suspendre(false);
    Rafraichirtab();
}

// Both filters are prefix matches on the upper-cased columns: typing 6E searches code LIKE '6E%'.
RequeteListe TFormManageNiveau::Requete() const {
    // Typed % and _ keep their LIKE meaning here: a level code pattern.
    RequeteListe r;
    r.sql = QStringLiteral(
        "SELECT N.code, N.nom, N.ordre, S.id AS id_section, S.libelle AS libelle_section\n"
        "FROM niveau N INNER JOIN Section S ON S.id = N.id_section\n"
        "WHERE UPPER(N.code) LIKE :code\n"
        "AND UPPER(N.nom) LIKE :nom\n"
        "ORDER BY ") +
        tri().Clause(QStringLiteral("N.ordre ASC"));
    r.params = {{QStringLiteral("code"), EditRechercheCode->text().trimmed() + QLatin1Char('%')},
                {QStringLiteral("nom"), EditRechercheLibelle->text().trimmed() + QLatin1Char('%')}};
    return r;
}

// The search is cleared first. The previous level is computed last, once the base has prepared the
// panel, for the section still chosen.
void TFormManageNiveau::PreparerCreation() {
    viderRecherche();
    FenetreReference::PreparerCreation();
    AfficherNiveauPrecedent();
}

// Sets the previous-level text and, when creating, the next order. With no section: Aucun and
// order 0. When creating: the section's last level, and its order plus one (last order 3 gives 4),
// or Aucun and 1 for an empty section. When a level moves to another section, that section's last
// level is shown. Otherwise the level one rung below is shown, or Non renseigné when that rung is
// missing.
void TFormManageNiveau::AfficherNiveauPrecedent() {
    const auto section = SectionChoisie(ComboBoxSection);
    if (!section) {
        EditNiveauPrecedent->setText(kAucun);
        ordreCourant = 0;
        return;
    }
    Lire([&] {
        const auto& modifie = LigneModifiee();
        if (Bouton == Creation || !modifie) {
            const auto dernier = DernierNiveau(section->GetId());
            EditNiveauPrecedent->setText(dernier ? dernier->text(QStringLiteral("nom")) : kAucun);
            ordreCourant = dernier ? dernier->integer(QStringLiteral("ordre")) + 1 : 1;
            return;
        }
        if (modifie->integer(QStringLiteral("id_section")) != section->GetId()) {
            // Moved to another section, the level will follow its last one.
            const auto dernier = DernierNiveau(section->GetId());
            EditNiveauPrecedent->setText(dernier ? dernier->text(QStringLiteral("nom")) : kAucun);
            // ordreCourant is left as it is: it only concerns creation.
            return;
        }
        const int ordre = modifie->integer(QStringLiteral("ordre"));
        if (ordre == 1) {
            EditNiveauPrecedent->setText(kAucun);
            return;
        }
        const SqlRows precedent = TAPDataModule::instance().select(
            Connexion::Annee, QStringLiteral("SELECT nom FROM niveau where ordre = :ordre AND id_section = :id_section"),
            {{QStringLiteral("ordre"), ordre - 1}, {QStringLiteral("id_section"), section->GetId()}});
        EditNiveauPrecedent->setText(precedent.isEmpty() ? QStringLiteral("Non renseigné")
                                                         : precedent.first().text(QStringLiteral("nom")));
    });
}

void TFormManageNiveau::Ecrire(bool creation) {
    // Read before either branch; both need the section's id.
    const int idSection = SectionChoisie(ComboBoxSection)->GetId();
    if (creation) {
        // InsererNiveau returns the order given to the new level; it and the name feed
        // ApresCreation.
        const int ordre = InsererNiveau(EditCode->text(), EditNom->text(), idSection);
        m_nomCree = EditNom->text();
        ordreCourant = ordre;
        return;
    }
    auto& dm = TAPDataModule::instance();
    const SqlRow& ligne = *LigneModifiee();
    const QString code = ligne.text(QStringLiteral("code"));
    const int ancienneSection = ligne.integer(QStringLiteral("id_section"));
    // Within the same section the order is unchanged and the code, being the key, is only used to
    // find the row.
    if (ancienneSection == idSection) {
        dm.execute(Connexion::Annee, QStringLiteral("UPDATE niveau SET nom = :nom, id_section = :id_section\nWHERE code = :code"),
                   {{QStringLiteral("nom"), EditNom->text()},
                    {QStringLiteral("id_section"), idSection},
                    {QStringLiteral("code"), code}});
    } else {
        // A level moved to another section follows the last level there, and
        // the levels above it in its former section move down one rung, so
        // that each section stays numbered 1, 2, 3...
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE niveau SET nom = :nom, id_section = :id_section, ordre = :ordre\n"
                                  "WHERE code = :code"),
                   {{QStringLiteral("nom"), EditNom->text()},
                    {QStringLiteral("id_section"), idSection},
                    {QStringLiteral("ordre"), OrdreSuivant(idSection)},
                    {QStringLiteral("code"), code}});
        // Closes the gap left in the former section. Example: orders 1, 2, 3, 4, moving level 2
        // turns 3 and 4 into 2 and 3.
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE niveau SET ordre = ordre - 1 WHERE id_section = :id_section AND ordre > :ordre"),
                   {{QStringLiteral("id_section"), ancienneSection},
                    {QStringLiteral("ordre"), ligne.integer(QStringLiteral("ordre"))}});
    }
    // The journal names the level by its code and by the name held in the row being modified.
    TJournal::UpdateJournal(Session::current().Login,
                            QStringLiteral("Modification du niveau d'étude: ") + code + QStringLiteral("--") +
                                ligne.text(QStringLiteral("nom")),
                            TJournal::DomaineElementsDeBase, TJournal::OperationModification);
}

void TFormManageNiveau::ApresCreation() {
    // Ready for the next level of the same section.
    viderRecherche();
    EditCode->clear();
    EditNom->clear();
    EditNiveauPrecedent->setText(m_nomCree);
    // Example: a level created with order 4 leaves ordreCourant at 5 for the next one.
    ordreCourant += 1;
}

void TFormManageNiveau::ApresModification() {
    // The blockers stop the two clears from refreshing the list through the filters before the
    // panel closes.
    const QSignalBlocker bloqueCode(EditRechercheCode);
    const QSignalBlocker bloqueNom(EditRechercheLibelle);
    EditRechercheCode->clear();
    EditRechercheLibelle->clear();
    FermerPanneauClick();
}

void TFormManageNiveau::Supprimer(const SqlRow& ligne) {
    // The code is the key for both the delete and the journal entry.
    const QString code = ligne.text(QStringLiteral("code"));
    TAPDataModule::instance().execute(Connexion::Annee, QStringLiteral("DELETE FROM niveau WHERE code = :code"),
                                      {{QStringLiteral("code"), code}});
    TJournal::UpdateJournal(Session::current().Login, QStringLiteral("Suppression du niveau d'étude: ") + code,
                            TJournal::DomaineElementsDeBase, TJournal::OperationSuppression);
}
