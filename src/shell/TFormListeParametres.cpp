/*
 * A dialog that lists the visible parameters whose name starts with `prefix` or with "VELMIS_",
 * filtered by type and by a fragment of the description, and opens the value editor that fits the
 * selected row's type. The `ListeRecherche` owns the search field and the grid, and it calls the
 * query lambda on each refresh. The lambda reads `prefix` and the type combo each time, so
 * `Ouvrir` sets the prefix before the first refresh. Title clicks and each return from an editor
 * refresh through `rafraichgrid`, and a change of type refreshes through `FiltreModifie`.
 */
#include "shell/TFormListeParametres.h"

#include "data/APDataModule.h"
#include "data/TParametre.h"
#include "data/TriEtRecherche.h"
#include "shell/TFormModifValeurParametreBollean.h"
#include "shell/TFormModifValeurParametreImage.h"
#include "shell/TFormModifValeurParametreLOV.h"
#include "shell/TFormModifValeurParametreTexte.h"
#include "data/Session.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeRecherche.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// The type list and the codes it stands for; "Tous" filters nothing.
const QList<std::pair<QString, QString>> kTypes = {
    {QStringLiteral("Tous"), QString()},
    {QStringLiteral("Texte"), TParametre::TypeTexte},
    {QStringLiteral("Entier"), TParametre::TypeEntier},
    {QStringLiteral("Reel"), TParametre::TypeReel},
    {QStringLiteral("Oui/Non"), TParametre::TypeOuiNon},
    {QStringLiteral("Image"), TParametre::TypeImage},
    {QStringLiteral("Liste de valeurs"), TParametre::TypeListe},
};

}  // namespace

TFormListeParametres::TFormListeParametres(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormListeParametres"));
    ListeRecherche::Options options;
    options.nomTexte = QStringLiteral("Edit1");
    options.longueurTexte = 100;
    options.nomGrille = QStringLiteral("DBGrid1");
    options.colonnes = {{QStringLiteral("description"), QStringLiteral("Description"), 680},
                        {QStringLiteral("display_val"), QStringLiteral("Valeur"), 0}};
    Liste = new ListeRecherche(
        options,
        [this](const ListeRecherche& liste) {
            RequeteListe r;
            // `display_val` shows "(IMAGE)" for 'IM' rows instead of their blob. It shows
            // "Oui/Vrai" for 'B' rows whose text is '1' and "Non/Faux" for any other 'B' text.
            // Every other type shows its raw text. Only rows with display = '1' are listed.
            r.sql = QStringLiteral(
                "SELECT P.nom, P.valeur_text, P.valeur_blob, P.type_param, P.description, \n"
                "IF(P.type_param = 'IM', '(IMAGE)', IF(P.type_param = 'B', IF(P.valeur_text = '1', 'Oui/Vrai', "
                "'Non/Faux') , P.valeur_text)) AS display_val\n"
                "FROM Parametres P Where P.display = '1' AND (P.nom LIKE :prefixe OR P.nom LIKE :velmis)");
            // Both name patterns come from `MotifDebut`, one built on `prefix` and one on
            // "VELMIS_", so the list joins the two name families.
            r.params = {{QStringLiteral("prefixe"), MotifDebut(prefix)},
                        {QStringLiteral("velmis"), MotifDebut(QStringLiteral("VELMIS_"))}};
            // The combo's index picks the code in `kTypes`. Index 0 ("Tous") gives an empty code,
            // and so does an index of -1 because `QList::value` returns a default pair out of
            // range. In both cases no type clause is added.
            const QString type = kTypes.value(ComboBoxTypeParametre->currentIndex()).second;
            if (!type.isEmpty()) {
                r.sql += QStringLiteral(" AND P.type_param = :type");
                r.params.append({QStringLiteral("type"), type});
            }
            // A blank or whitespace-only search adds no clause. Otherwise the untrimmed text goes
            // to `MotifContient`.
            if (!liste.texte().trimmed().isEmpty()) {
                r.sql += QStringLiteral(" AND P.description LIKE :description");
                r.params.append({QStringLiteral("description"), MotifContient(liste.texte())});
            }
            // The order is fixed here, which is why clicking a column title only refreshes the
            // list.
            r.sql += QStringLiteral("\nORDER BY description ASC, nom ASC, type_param ASC");
            return r;
        },
        this);
    Edit1 = Liste->Texte;
    Edit1->setPlaceholderText(QString());
    DBGrid1 = Liste->Grille;

    ComboBoxTypeParametre = new QComboBox(this);
    ComboBoxTypeParametre->setObjectName(QStringLiteral("ComboBoxTypeParametre"));
    // Items are added in `kTypes` order, so combo index i matches `kTypes[i]` in the query lambda.
    for (const auto& [libelle, code] : kTypes)
        ComboBoxTypeParametre->addItem(libelle);
    connect(ComboBoxTypeParametre, &QComboBox::currentIndexChanged, Liste, &ListeRecherche::FiltreModifie);
    // The two labels, the combo and the gap are inserted at positions 0 to 3, ahead of whatever
    // the filter row already holds.
    Liste->ligneFiltres()->insertWidget(0, new QLabel(QStringLiteral("Type du paramètre: "), this));
    Liste->ligneFiltres()->insertWidget(1, ComboBoxTypeParametre);
    Liste->ligneFiltres()->insertSpacing(2, 16);
    Liste->ligneFiltres()->insertWidget(3, new QLabel(QStringLiteral("Description :"), this));

    BitBtn1 = CreerBouton(this, QStringLiteral("&Modifier"), QStringLiteral("BitBtn1"));
    BitBtn2 = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormListeParametres::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a row does the same as "&Modifier".
    connect(Liste, &ListeRecherche::activee, this, &TFormListeParametres::BitBtn1Click);
    // Every title refreshes the list, whose order never changes.
    connect(DBGrid1, &GrilleSql::titreClique, this, &TFormListeParametres::rafraichgrid);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(LigneBoutons({}, {BitBtn1, BitBtn2}));
    resize(908, 559);
}

void TFormListeParametres::Ouvrir(QWidget* parent, const QString& titre) {
    TFormListeParametres fenetre(parent);
    // The prefix must be in place before this first refresh, because the query reads it.
    fenetre.prefix = QStringLiteral("HORALINEA_");
    fenetre.rafraichgrid();
    fenetre.setWindowTitle(titre);
    runModal(fenetre);
}

void TFormListeParametres::rafraichgrid() {
    Liste->Rafraichir();
}

void TFormListeParametres::BitBtn1Click() {
    // The optional is empty when no row is current, and that case is refused just below.
    const std::optional<SqlRow> ligne = DBGrid1->LigneCourante();
    if (Refuser({{!ligne, QStringLiteral("Aucun paramètre sélectionné")}}))
        return;
    const QString type = ligne->text(QStringLiteral("type_param"));
    // `CreateImage` builds the parameter from all five columns, whatever its type, so the one
    // object serves every editor.
    const TParametre parametre = TParametre::CreateImage(ligne->text(QStringLiteral("nom")),
                                                         ligne->value(QStringLiteral("valeur_blob")).toByteArray(),
                                                         type, ligne->text(QStringLiteral("description")),
                                                         ligne->text(QStringLiteral("valeur_text")));
    // The row's type code picks the editor. The `unique_ptr` destroys it once `runModal` returns.
    std::unique_ptr<TFormModifValeurParametre> editeur;
    if (type == TParametre::TypeOuiNon) {
        editeur = std::make_unique<TFormModifValeurParametreBollean>(parametre, this);
    } else if (type == TParametre::TypeImage) {
        editeur = std::make_unique<TFormModifValeurParametreImage>(parametre, this);
    } else if (type == TParametre::TypeEntier || type == TParametre::TypeReel || type == TParametre::TypeTexte) {
        editeur = std::make_unique<TFormModifValeurParametreTexte>(parametre, this);
    } else if (type == TParametre::TypeListe) {
        // The allowed values are read on the year's connection. A failed read returns without
        // opening an editor, and an empty list is refused.
        QStringList valeurs;
        if (!Lire([&] {
                for (const SqlRow& v : TAPDataModule::instance().select(
                         Connexion::Annee, QStringLiteral("SELECT * FROM parametres_values WHERE nom_parametre = :nom"),
                         {{QStringLiteral("nom"), parametre.GetNom()}}))
                    valeurs.append(v.text(QStringLiteral("valeur")));
            }))
            return;
        if (Refuser({{valeurs.isEmpty(),
                      QStringLiteral("Aucune valeur définie pour un paramètre de type : LISTE DE VALEURS")}}))
            return;
        editeur = std::make_unique<TFormModifValeurParametreLOV>(parametre, valeurs, this);
    } else {
        // A type code outside the five known ones opens nothing.
        Refuser({{true, QStringLiteral("Paramètre de type inconnu")}});
        return;
    }
    editeur->setWindowTitle(Session::current().TitreApplication +
                            QStringLiteral(" -- Modification de la valeur d'un parametre"));
    runModal(*editeur);
    // The list is refreshed whether the editor saved or was closed, so a saved value shows at
    // once.
    rafraichgrid();
}
