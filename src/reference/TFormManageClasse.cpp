/*
 * Configures the classes window on FenetreReference. The search runs on code, on label, or on a
 * level chosen in a combo that replaces the text field. The panel asks for code, label, language,
 * level and an optional series; the series list and examination label follow the level, and a +
 * button creates a level through TFormCreateNewNiveau. Initialiser fills the level and language
 * lists while the list is suspended, then prepares the window. Deletion is refused while pupils,
 * logged teaching or validated scheduled courses remain. Otherwise Supprimer removes withdrawn
 * courses, the class and rows keyed on its code, and journals this as Ecrire journals saves.
 */
#include "reference/TFormManageClasse.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "data/Utilitaires.h"
#include "model/IntegriteCours.h"
#include "model/TCLangue.h"
#include "model/TCNiveau.h"
#include "model/TCSerie.h"
#include "reference/TFormCreateNewNiveau.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The values follow the order of f.liste.criteres, so Niveau is the third choice and the one that
// swaps in the level combo.
enum Critere { CodeClasse = 0, Libelle = 1, Niveau = 2 };

// The class's courses through its allocations.
const QString kCoursDeLaClasse = QStringLiteral(
    "FROM classe_lecon CL INNER JOIN classe_lecon_cours CLC ON CLC.id_classe_lecon = CL.id\n");

FenetreReference::Forme forme() {
    FenetreReference::Forme f;
    f.liste.nomCriteres = QStringLiteral("RadioGroup1");
    f.liste.criteres = {{QStringLiteral("Code"), 15}, {QStringLiteral("Libellé"), 140}, {QStringLiteral("Niveau"), 40}};
    f.liste.nomTexte = QStringLiteral("Edit1");
    f.liste.nomGrille = QStringLiteral("DBGrid1");
    f.liste.colonnes = {{QStringLiteral("code"), QStringLiteral("Code"), 120},
                        {QStringLiteral("lib"), QStringLiteral("Libellé"), 300},
                        {QStringLiteral("niv"), QStringLiteral("Niveau"), 0}};
    f.titreRecherche = QStringLiteral("Recherche");
    f.tris = {{QStringLiteral("code"), QStringLiteral("C.code"), QStringLiteral(", N.ordre ASC")},
              {QStringLiteral("lib"), QStringLiteral("C.lib"), QStringLiteral(", C.code ASC, N.ordre ASC ")},
              {QStringLiteral("niv"), QStringLiteral("C.niv"), QStringLiteral(", C.code ASC, N.ordre ASC ")}};
    f.nomNouveau = QStringLiteral("BitBtn3");
    f.texteNouveau = QStringLiteral("&Nouvelle");
    f.nomModifier = QStringLiteral("BitBtn4");
    f.nomSupprimer = QStringLiteral("BitBtn5");
    f.nomFermer = QStringLiteral("BitBtn6");
    f.nomValider = QStringLiteral("BitBtn1");
    f.nomAnnuler = QStringLiteral("BitBtn2");
    f.nomFermerPanneau = QStringLiteral("BitBtn8");
    f.hauteurConsultation = 430;
    f.hauteurEdition = 660;
    f.largeur = 660;
    f.droit = QStringLiteral("GESTION_CLASSES");
    f.listeVideModifier = {QStringLiteral("Impossible d'effectuer cette opération\r\nsur un ensemble de données vide."),
                           GenreBoite::Erreur};
    f.listeVideSupprimer = {QStringLiteral("Impossible d'effectuer cette opération\rsur un ensemble de données vide.")};
    f.confirmation = QStringLiteral("Confirmez-vous cette suppression ?");
    f.echecSuppression = {QStringLiteral("Une erreur est survenue. Opération annulée.\r"), GenreBoite::Information};
    f.table = QStringLiteral("classe");
    // The class is keyed on its typed code, which is also the value every guard and the deletion
    // bind.
    f.cle = QStringLiteral("code");
    f.requeteDoublons = QStringLiteral("SELECT code, lib FROM classe");
    // On creation one check covers both label and code with a single message; on modification only
    // the label is compared.
    f.doublonsCreation = {{{QStringLiteral("lib"), QStringLiteral("code")},
                           {QStringLiteral("Il existe une classe portant ce Nom ou ce Code."), GenreBoite::Erreur}}};
    f.doublonsModification = {
        {{QStringLiteral("lib")}, {QStringLiteral("Il existe une classe portant ce nom."), GenreBoite::Erreur}}};
    // Read again inside the deletion, share-locked: a course placed or an
    // entry logged from another workstation meanwhile is waited for and
    // seen.
    const QList<std::pair<QString, QString>> code{{QStringLiteral("code"), QStringLiteral("code")}};
    // Every guard binds :code to the row's code and needs only one row to refuse, hence LIMIT 1.
    // The pupils query takes no share lock.
    f.gardes = {
        {QStringLiteral("SELECT idclasse FROM eleve WHERE idclasse=:code LIMIT 1"),
         code,
         {QStringLiteral("Impossible d'effectuer cette opération\rDes élèves sont inscrits dans cette classe.")}},
        // Logged hours are a teacher's pay: they keep their class.
        {QStringLiteral("SELECT EC.id_cours ") + kCoursDeLaClasse +
             QStringLiteral("INNER JOIN enseignements_cours EC ON EC.id_cours = CLC.id_cours\n"
                            "WHERE CL.code_classe = :code LIMIT 1 LOCK IN SHARE MODE"),
         code,
         {QStringLiteral("Impossible d'effectuer cette opération\rDes enseignements de cette classe sont "
                         "consignés dans le cahier de texte.")}},
        {QStringLiteral("SELECT C.id ") + kCoursDeLaClasse +
             QStringLiteral("INNER JOIN cours C ON C.id = CLC.id_cours AND C.valide = '1'\n"
                            "WHERE CL.code_classe = :code LIMIT 1 LOCK IN SHARE MODE"),
         code,
         {QStringLiteral("Impossible d'effectuer cette opération\rDes cours de cette classe sont programmés "
                         "dans l'emploi de temps.")}}};
    return f;
}

QComboBox* CreerListe(QWidget* parent, const QString& nom) {
    auto* liste = new QComboBox(parent);
    liste->setObjectName(nom);
    return liste;
}

void SelectionnerTexte(QComboBox* liste, const QString& texte) {
    // An empty text clears the selection. A text not in the list also gives -1 through findText,
    // so a stale name leaves nothing selected.
    liste->setCurrentIndex(texte.isEmpty() ? -1 : liste->findText(texte));
}

// The values of the three lists; a class needs a language and a level, not
// a series.
QVariant NumSerie(const QWidget* liste) {
    const auto serie = ElementCourant<TCSerie>(static_cast<const QComboBox*>(liste));
    // A missing series gives a null Int QVariant, while the language and level readers below
    // return an invalid QVariant.
    return serie ? QVariant(serie->GetNum()) : QVariant(QMetaType(QMetaType::Int));
}

QVariant IdLangue(const QWidget* liste) {
    const auto langue = ElementCourant<TCLangue>(static_cast<const QComboBox*>(liste));
    return langue ? QVariant(langue->GetId()) : QVariant();
}

QVariant CodeNiveau(const QWidget* liste) {
    const auto niveau = ElementCourant<TCNiveau>(static_cast<const QComboBox*>(liste));
    return niveau ? QVariant(niveau->GetCode()) : QVariant();
}

}  // namespace

TFormManageClasse::TFormManageClasse(QWidget* parent) : FenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormManageClasse"));
    Edit1 = Liste->Texte;
    ComboBoxNiveauRecherche = CreerListe(Liste, QStringLiteral("ComboBoxNiveauRecherche"));
    ComboBoxNiveauRecherche->setMinimumWidth(180);
    // The level combo sits in the same layout as Edit1 and stays hidden until the level criterion
    // is chosen.
    Edit1->parentWidget()->layout()->addWidget(ComboBoxNiveauRecherche);
    ComboBoxNiveauRecherche->hide();
    // Changing the search level is reported to the list as a filter change.
    connect(ComboBoxNiveauRecherche, &QComboBox::currentIndexChanged, Liste, &ListeRecherche::FiltreModifie);
    connect(Liste, &ListeRecherche::critereChange, this, &TFormManageClasse::critereChange);

    EditCode = CreerSaisie(Panneau, QStringLiteral("EditCode"), 15, true);
    EditLibelle = CreerSaisie(Panneau, QStringLiteral("EditLibelle"), 40);
    ComboBoxNiveau = CreerListe(Panneau, QStringLiteral("ComboBoxNiveau"));
    BitBtn7 = CreerBouton(Panneau, QStringLiteral("+"), QStringLiteral("BitBtn7"));
    BitBtn7->setToolTip(QStringLiteral("Enregistrer un niveau d'étude"));
    // The button is not auto-default, so Enter in the panel does not open the level dialog.
    BitBtn7->setAutoDefault(false);
    BitBtn7->setFixedWidth(32);
    LabelExamen = new QLabel(Panneau);
    LabelExamen->setObjectName(QStringLiteral("LabelExamen"));
    ComboBoxSerie = CreerListe(Panneau, QStringLiteral("ComboBoxSerie"));
    ComboBoxLangue = CreerListe(Panneau, QStringLiteral("ComboBoxLangue"));
    // Asked in this order (the language before the level), shown with the
    // language last; the series offered follow the level, shown first.
    DeclarerChamps({{.colonne = QStringLiteral("code"),
                     .widget = QStringLiteral("EditCode"),
                     .libelle = QStringLiteral("Code :"),
                     .refus = {QStringLiteral("Veuillez saisir le code de la classe."), GenreBoite::Erreur},
                     .cleSaisie = true,
                     .rogneEnCreation = true},
                    {.colonne = QStringLiteral("lib"),
                     .widget = QStringLiteral("EditLibelle"),
                     .libelle = QStringLiteral("Libellé :"),
                     .refus = {QStringLiteral("Veuillez saisir le nom de la classe."), GenreBoite::Erreur},
                     .rogneEnCreation = true},
                    {.colonne = QStringLiteral("id_langue"),
                     .widget = QStringLiteral("ComboBoxLangue"),
                     .refus = {QStringLiteral("Veuillez indiquer la langue."), GenreBoite::Erreur, false},
                     .lire = IdLangue,
                     .afficher =
                         [](QWidget* liste, const SqlRow& ligne) {
                             // The language is matched by its label text from the row,
                             // libelle_langue.
                             SelectionnerTexte(static_cast<QComboBox*>(liste), ligne.text(QStringLiteral("libelle_langue")));
                         },
                     .vide = false},
                    // Nothing can be saved without a level.
                    {.colonne = QStringLiteral("niv"),
                     .widget = QStringLiteral("ComboBoxNiveau"),
                     .libelle = QStringLiteral("Niveau :"),
                     .refus = {QStringLiteral("Veuillez indiquer le niveau."), GenreBoite::Erreur},
                     .lire = CodeNiveau,
                     .afficher =
                         [this](QWidget*, const SqlRow& ligne) {
                             // Goes through choisirNiveau so the series list and examination label
                             // are rebuilt for the level shown.
                             choisirNiveau(ComboBoxNiveau->findText(ligne.text(QStringLiteral("nom_niveau"))));
                         },
                     .vide = false,
                     .aCote = {QStringLiteral("BitBtn7"), QStringLiteral("LabelExamen")}},
                    {.colonne = QStringLiteral("serie"),
                     .widget = QStringLiteral("ComboBoxSerie"),
                     .libelle = QStringLiteral("Série :"),
                     .lire = NumSerie,
                     .afficher =
                         [](QWidget* liste, const SqlRow& ligne) {
                             // A row without a series number clears the series selection instead
                             // of matching nom_serie.
                             SelectionnerTexte(static_cast<QComboBox*>(liste),
                                               ligne.isNull(QStringLiteral("numero_serie"))
                                                   ? QString()
                                                   : ligne.text(QStringLiteral("nom_serie")));
                         },
                     .vide = false}});
    // The language field's declaration carries no libelle, so its row is added here.
    Formulaire()->addRow(QStringLiteral("Langue :"), ComboBoxLangue);
    connect(ComboBoxNiveau, &QComboBox::currentIndexChanged, this, &TFormManageClasse::ComboBoxNiveauChange);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormManageClasse::BitBtn7Click);
}

void TFormManageClasse::Initialiser() {
    const QString annee = Session::current().Annee;
    // The list stays suspended while the combos are filled and Preparer runs, and is resumed just
    // before the criterion is set.
    Liste->suspendre(true);
    Lire([&] {
        const QList<TCNiveau> niveaux = TCNiveau::Liste(annee);
        const auto nom = [](const TCNiveau& n) { return n.GetNom(); };
        // The same level list fills both the search combo and the panel combo.
        Remplir(ComboBoxNiveauRecherche, niveaux, nom, std::optional<TCNiveau>(), true);
        Remplir(ComboBoxNiveau, niveaux, nom, std::optional<TCNiveau>(), true);
        LoadComboboxLangue(ComboBoxLangue, annee);
    });
    // Runs once by hand so the series list and examination label match the panel combo after
    // filling.
    ComboBoxNiveauChange();
    Preparer();
    Liste->suspendre(false);
    Liste->setCritere(Libelle);  // clears the text, which fills the list
    // After the list is filled, the panel starts with no language, series or level selected;
    // choisirNiveau(-1) clears the series and examination label.
    ComboBoxLangue->setCurrentIndex(-1);
    ComboBoxSerie->setCurrentIndex(-1);
    choisirNiveau(-1);
    // The search combo moves to the first level with its signals blocked, so this does not reach
    // FiltreModifie while the Libellé criterion is active.
    const QSignalBlocker bloque(ComboBoxNiveauRecherche);
    ComboBoxNiveauRecherche->setCurrentIndex(ComboBoxNiveauRecherche->count() > 0 ? 0 : -1);
}

void TFormManageClasse::Ouvrir(QWidget* parent) {
    TFormManageClasse fenetre(parent);
    fenetre.Initialiser();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Gestion des classes"));
    runModal(fenetre);
}

void TFormManageClasse::critereChange(int critere) {
    // With the Niveau criterion the text field is hidden and the level combo shown; any other
    // criterion does the reverse.
    const bool parNiveau = critere == Niveau;
    Edit1->setVisible(!parNiveau);
    ComboBoxNiveauRecherche->setVisible(parNiveau);
    if (parNiveau) {
        // The signals are blocked so the preset first level does not emit a filter change of its
        // own.
        const QSignalBlocker bloque(ComboBoxNiveauRecherche);
        ComboBoxNiveauRecherche->setCurrentIndex(ComboBoxNiveauRecherche->count() > 0 ? 0 : -1);
    }
}

RequeteListe TFormManageClasse::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral(
        "SELECT C.code, C.lib, C.niv, N.ordre, N.nom AS nom_niveau,\n"
        "L.id AS id_langue, L.code AS code_langue, L.libelle AS libelle_langue,\n"
        "IF(C.prof_titulaire IS NULL, '',\n"
        "CONCAT(prof_titulaire,' -- ', (SELECT PP.nom FROM personne PP where PP.mat = C.prof_titulaire),\n"
        " ' ', (select PP.pnom from personne PP where PP.mat = C.prof_titulaire))) AS enseignant,\n"
        "C.min_coefficient, C.prof_titulaire, S.num as numero_serie, S.nom AS nom_serie, X.num as numero_examen, "
        "X.nom as nom_examen, SS.nom AS nom_salle\n"
        "FROM classe C INNER JOIN niveau N ON N.code = C.niv INNER JOIN langue L ON L.id = C.id_langue\n"
        "LEFT JOIN Salle SS ON SS.id = C.id_salle LEFT JOIN examens X ON X.num = N.examen\n"
        "LEFT JOIN personnel E ON E.mat = C.prof_titulaire LEFT JOIN series S ON S.num = C.serie \n");
    const QString texte = Liste->texte();
    switch (Liste->critere()) {
    case CodeClasse:
        // Under Code the pattern is built from the uppercased text, while the text itself is
        // passed unchanged.
        if (!texte.isEmpty())
            AjouterRecherche(r, QString(), QStringLiteral("WHERE UPPER(C.code) LIKE "), texte, false,
                             MotifDebut(texte.toUpper()));
        break;
    case Libelle:
        // Under Libellé the text is uppercased to match UPPER(C.lib), so "sixième a" is compared
        // as "SIXIÈME A". The flag is set once the text reaches 140 characters, the number given
        // to that criterion in forme.
        if (!texte.isEmpty())
            AjouterRecherche(r, QStringLiteral("WHERE UPPER(C.lib) = "), QStringLiteral("WHERE UPPER(C.lib) LIKE "),
                             texte.toUpper(), texte.size() >= 140, MotifDebut(texte.toUpper()));
        break;
    case Niveau: {
        // With no level at all, no class is shown.
        const auto niveau = ElementCourant<TCNiveau>(ComboBoxNiveauRecherche);
        // The level filter is always applied under this criterion, even with an empty code.
        r.sql += QStringLiteral("WHERE N.code = :niveau\n");
        r.params.append({QStringLiteral("niveau"), niveau ? niveau->GetCode() : QString()});
        break;
    }
    }
    // Clause receives level order, then code, then label as its default ordering, so classes group
    // by level.
    r.sql += QStringLiteral("ORDER BY ") + tri().Clause(QStringLiteral("N.ordre ASC, C.code ASC, C.lib ASC"));
    return r;
}

void TFormManageClasse::choisirNiveau(int index) {
    // Calling ComboBoxNiveauChange directly covers an unchanged index, since QComboBox emits
    // currentIndexChanged only on a real change.
    ComboBoxNiveau->setCurrentIndex(index);
    ComboBoxNiveauChange();
}

void TFormManageClasse::ComboBoxNiveauChange() {
    const auto niveau = ElementCourant<TCNiveau>(ComboBoxNiveau);
    if (!niveau) {
        ViderComboBox(ComboBoxSerie);
        LabelExamen->clear();
        return;
    }
    LabelExamen->setText(niveau->GetExamen() ? niveau->GetExamen()->GetNom() : QStringLiteral("(Aucun)"));
    LoadSerie();
}

void TFormManageClasse::LoadSerie() {
    const auto niveau = ElementCourant<TCNiveau>(ComboBoxNiveau);
    // Nothing is loaded for an empty combo or when no level is selected, which leaves the series
    // list as it was.
    if (ComboBoxNiveau->count() == 0 || !niveau)
        return;
    const QString annee = Session::current().Annee;
    Lire([&] {
        // A level with an examination loads the series for that level's code; otherwise
        // LoadComboboxSerie is called with false.
        if (niveau->GetExamen())
            LoadComboboxSerie(ComboBoxSerie, annee, niveau->GetCode());
        else
            LoadComboboxSerie(ComboBoxSerie, annee, false);
    });
    // No series is preselected, since a class may have none.
    ComboBoxSerie->setCurrentIndex(-1);
}

void TFormManageClasse::BitBtn7Click() {
    // Before the dialog opens, the panel combo moves to its last level; with an empty combo this
    // is index -1.
    ComboBoxNiveau->setCurrentIndex(ComboBoxNiveau->count() - 1);
    TFormCreateNewNiveau::Ouvrir(this, [this](const TCNiveau& niveau) {
        // The new level is appended to both combos, so it can be used in searches without
        // reloading.
        AjouterElement(ComboBoxNiveauRecherche, niveau.GetNom(), niveau);
        AjouterElement(ComboBoxNiveau, niveau.GetNom(), niveau);
        // The level was created for the class being typed.
        ComboBoxNiveau->setCurrentIndex(ComboBoxNiveau->count() - 1);
    });
}

void TFormManageClasse::PreparerCreation() {
    // A new class starts with no language or level selected.
    ComboBoxLangue->setCurrentIndex(-1);
    {
        // The series and the examination shown stay as they were.
        const QSignalBlocker bloque(ComboBoxNiveau);
        ComboBoxNiveau->setCurrentIndex(-1);
    }
    // The base preparation runs after the combos are cleared.
    FenetreReference::PreparerCreation();
}

void TFormManageClasse::AnnulerSaisie() {
    // The base cancel runs first. Bouton tells whether the cancelled entry was a creation, and an
    // empty level list gives -1.
    FenetreReference::AnnulerSaisie();
    // A new class starts again from the first level.
    if (Bouton == Creation)
        choisirNiveau(ComboBoxNiveau->count() > 0 ? 0 : -1);
}

void TFormManageClasse::Ecrire(bool creation) {
    // The base write runs before the journal entry, so if it throws nothing is journalled.
    FenetreReference::Ecrire(creation);
    // On modification the code comes from the edited row rather than the field, so the journal
    // names the class's stored code.
    const QString code = creation ? EditCode->text() : LigneModifiee()->text(QStringLiteral("code"));
    TJournal::UpdateJournal(Session::current().Login,
                            (creation ? QStringLiteral("Ajout de la classe ") : QStringLiteral("Modification de la classe ")) +
                                code,
                            TJournal::DomaineElementsDeBase,
                            creation ? TJournal::OperationAjout : TJournal::OperationModification);
}

void TFormManageClasse::Supprimer(const SqlRow& ligne) {
    // The class and what hangs on it go together or not at all. The guards
    // left it only withdrawn courses that nothing logs: they go with it.
    const QString code = ligne.text(QStringLiteral("code"));
    // The courses are collected through classe_lecon, so this must run before the classe_lecon
    // rows are deleted below.
    SupprimerCoursRetiresSansEnseignement(CoursVerrouilles(QStringLiteral("SELECT CLC.id_cours AS id_cours ") +
                                                               kCoursDeLaClasse +
                                                               QStringLiteral("WHERE CL.code_classe = :code"),
                                                           {{QStringLiteral("code"), code}}));
    auto& dm = TAPDataModule::instance();
    // The class row goes first, then each table that refers to it by code, each statement binding
    // the same code to :code_classe.
    dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM classe WHERE code = :code"), {{QStringLiteral("code"), code}});
    // generation_matricule rows are removed only where level is '3', matching the class code as
    // code_entite.
    for (const char* sql : {"DELETE FROM classe_lecon WHERE code_classe = :code_classe",
                            "DELETE FROM classe_matiere WHERE classe = :code_classe",
                            "DELETE FROM config_nb_devoir_seq WHERE classe = :code_classe",
                            "DELETE FROM generation_matricule WHERE level = '3' AND code_entite = :code_classe"})
        dm.execute(Connexion::Annee, QString::fromLatin1(sql), {{QStringLiteral("code_classe"), code}});
    // The entry is journalled after all deletions have been issued.
    TJournal::UpdateJournal(Session::current().Login, QStringLiteral("Suppression de la classe ") + code,
                            TJournal::DomaineElementsDeBase, TJournal::OperationSuppression);
}
