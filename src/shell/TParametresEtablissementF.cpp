#include "shell/TParametresEtablissementF.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "ui/CentrerFenetre.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ImageBmp.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The columns saved as typed (trimmed), in the order of the statement.
const QStringList kColonnesSauvees = {
    QStringLiteral("devise_fr"),           QStringLiteral("devise_en"),
    QStringLiteral("boite_postale"),       QStringLiteral("civilite_responsable"),
    QStringLiteral("nom_responsable"),     QStringLiteral("prefixe_qualite_responsable"),
    QStringLiteral("qualite_responsable"), QStringLiteral("localisation"),
    QStringLiteral("telephone"),           QStringLiteral("fax"),
    QStringLiteral("adresse"),             QStringLiteral("ville"),
    QStringLiteral("prefixe_region"),      QStringLiteral("region"),
    QStringLiteral("region_en"),           QStringLiteral("prefixe_departement"),
    QStringLiteral("departement"),         QStringLiteral("departement_en"),
    QStringLiteral("age_min"),             QStringLiteral("age_max"),
    QStringLiteral("code_etablissement"),  QStringLiteral("code_centre"),
};

QByteArray imageBlanche() {
    QFile fichier(CheminImage(kImageLogoBlanc));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

void ajouterMessage(QString& messages, const QString& message) {
    messages = messages.isEmpty() ? message : messages + QStringLiteral("\r\n") + message;
}

}  // namespace

TParametresEtablissementF::TParametresEtablissementF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ParametresEtablissementF"));
    auto edit = [this](const char* nom, int longueur, const QString& colonne = {}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        LimiterSaisie(e, longueur);
        if (!colonne.isEmpty())
            m_edits.insert(colonne, e);
        return e;
    };
    auto liste = [this](const char* nom, const QStringList& elements, const QString& colonne) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nom));
        c->setEditable(true);
        c->addItems(elements);
        LimiterSaisie(c->lineEdit(), 50);
        m_listes.insert(colonne, c);
        return c;
    };
    EditNomEtablissementFrancais = edit("EditNomEtablissementFrancais", 100);
    EditNomEtablissementFrancais->setReadOnly(true);
    EditNomEtablissementAnglais = edit("EditNomEtablissementAnglais", 100);
    EditDeviseFrancias = edit("EditDeviseFrancias", 100, QStringLiteral("devise_fr"));
    EditDeviseAnglais = edit("EditDeviseAnglais", 100, QStringLiteral("devise_en"));
    // The column holds 50 characters: more would be refused by the server.
    EditBoitePostale = edit("EditBoitePostale", 50, QStringLiteral("boite_postale"));
    EditTelephone = edit("EditTelephone", 50, QStringLiteral("telephone"));
    EditFax = edit("EditFax", 50, QStringLiteral("fax"));
    EditAdresse = edit("EditAdresse", 100, QStringLiteral("adresse"));
    EditLocalisation = edit("EditLocalisation", 200, QStringLiteral("localisation"));
    EditVille = edit("EditVille", 100, QStringLiteral("ville"));
    ComboBoxPrefixeRegion = liste("ComboBoxPrefixeRegion", {"du", "de", "de la", "de l'"}, "prefixe_region");
    EditRegionFr = edit("EditRegionFr", 100, QStringLiteral("region"));
    EditRegionEn = edit("EditRegionEn", 100, QStringLiteral("region_en"));
    ComboBoxPrefixeDepartement =
        liste("ComboBoxPrefixeDepartement", {"du", "de", "de la", "de l'", "des"}, "prefixe_departement");
    EditDepartementFr = edit("EditDepartementFr", 100, QStringLiteral("departement"));
    EditDepartementEn = edit("EditDepartementEn", 100, QStringLiteral("departement_en"));
    EditSession = edit("EditSession", 9);
    EditSession->setReadOnly(true);
    ComboBoxCiviliteResponsableEtablissement = liste("ComboBoxCiviliteResponsableEtablissement",
                                                     {"Mlle", "Mme", "Mr.", "Sr.", "Abbé"}, "civilite_responsable");
    EditResponsableEtablissement = edit("EditResponsableEtablissement", 200, QStringLiteral("nom_responsable"));
    ComboBoxPrefixeQualiteResponsableEtablissement =
        liste("ComboBoxPrefixeQualiteResponsableEtablissement", {"Le", "La", "L'", "L'Abbé", QStringLiteral("La Sœur")},
              "prefixe_qualite_responsable");
    ComboBoxQualiteResponsableEtablissement =
        liste("ComboBoxQualiteResponsableEtablissement", {"Proviseur", "Directeur", "Directrice", "Principal"},
              "qualite_responsable");
    LimiterSaisie(ComboBoxQualiteResponsableEtablissement->lineEdit(), 200);
    EditCodeEtablissement = edit("EditCodeEtablissement", 9, QStringLiteral("code_etablissement"));
    EditCodeCentre = edit("EditCodeCentre", 9, QStringLiteral("code_centre"));
    JvValidateEditAgeMin = edit("JvValidateEditAgeMin", 3, QStringLiteral("age_min"));
    JvValidateEditAgeMax = edit("JvValidateEditAgeMax", 3, QStringLiteral("age_max"));
    for (QLineEdit* age : {JvValidateEditAgeMin, JvValidateEditAgeMax})
        FormatSaisie(age, new QIntValidator(0, 999, age));

    auto image = [this](const char* nom, int largeur, int hauteur) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nom));
        l->setFixedSize(largeur, hauteur);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    ImageLogo = image("ImageLogo", 160, 160);
    ImageSignature = image("ImageSignature", 160, 80);
    ButtonChargerLogo = CreerBouton(this, QStringLiteral("Charger le logo"), QStringLiteral("ButtonChargerLogo"));
    ButtonSupprimerLogo = CreerBouton(this, QStringLiteral("Supprimer le logo"), QStringLiteral("ButtonSupprimerLogo"));
    ButtonChargerSignature =
        CreerBouton(this, QStringLiteral("Charger la signature"), QStringLiteral("ButtonChargerSignature"));
    ButtonSupprimerSignature =
        CreerBouton(this, QStringLiteral("Supprimer la signature"), QStringLiteral("ButtonSupprimerSignature"));
    ButtonEnregistrer = CreerBouton(this, QStringLiteral("Enregistrer"), QStringLiteral("ButtonEnregistrer"));
    ButtonEnregistrer->setDefault(true);
    ButtonFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("ButtonFermer"));
    for (QPushButton* b : {ButtonChargerLogo, ButtonSupprimerLogo, ButtonChargerSignature, ButtonSupprimerSignature,
                           ButtonFermer})
        b->setAutoDefault(false);
    connect(ButtonChargerLogo, &QPushButton::clicked, this, &TParametresEtablissementF::ButtonChargerLogoClick);
    connect(ButtonSupprimerLogo, &QPushButton::clicked, this, &TParametresEtablissementF::ButtonSupprimerLogoClick);
    connect(ButtonChargerSignature, &QPushButton::clicked, this,
            &TParametresEtablissementF::ButtonChargerSignatureClick);
    connect(ButtonSupprimerSignature, &QPushButton::clicked, this,
            &TParametresEtablissementF::ButtonSupprimerSignatureClick);
    connect(ButtonEnregistrer, &QPushButton::clicked, this, &TParametresEtablissementF::ButtonEnregistrerClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);

    // Two independent columns of labelled rows (a row may hold two controls
    // side by side), the pictures under the right one.
    auto colonneDeChamps = [this](const QList<std::tuple<QString, QWidget*, QWidget*>>& rangees) {
        auto* grille = new QGridLayout;
        grille->setColumnStretch(1, 1);
        grille->setColumnStretch(2, 1);
        for (int ligne = 0; ligne < rangees.size(); ++ligne) {
            const auto& [libelle, a, b] = rangees.at(ligne);
            grille->addWidget(new QLabel(libelle, this), ligne, 0);
            grille->addWidget(a, ligne, 1, 1, b ? 1 : 2);
            if (b)
                grille->addWidget(b, ligne, 2);
        }
        return grille;
    };
    auto* gauche = colonneDeChamps({
        {QStringLiteral("Nom (Français/Anglais) : "), EditNomEtablissementFrancais, nullptr},
        {QString(), EditNomEtablissementAnglais, nullptr},
        {QStringLiteral("Dévise (Français/Anglais): "), EditDeviseFrancias, nullptr},
        {QString(), EditDeviseAnglais, nullptr},
        {QStringLiteral("Boîte postale : "), EditBoitePostale, nullptr},
        {QStringLiteral("Téléphone: "), EditTelephone, nullptr},
        {QStringLiteral("Fax: "), EditFax, nullptr},
        {QStringLiteral("Adresse: "), EditAdresse, nullptr},
        {QStringLiteral("Localisation: "), EditLocalisation, nullptr},
        {QStringLiteral("Ville : "), EditVille, nullptr},
        {QStringLiteral("Délégation régionale"), ComboBoxPrefixeRegion, nullptr},
        {QString(), EditRegionFr, EditRegionEn},
        {QStringLiteral("Délégation départementale "), ComboBoxPrefixeDepartement, nullptr},
        {QString(), EditDepartementFr, EditDepartementEn},
    });
    auto* droite = colonneDeChamps({
        {QStringLiteral("Année scolaire (aaaa/aaaa):"), EditSession, nullptr},
        {QStringLiteral("Responsable : "), ComboBoxCiviliteResponsableEtablissement, EditResponsableEtablissement},
        {QStringLiteral("Qualité : "), ComboBoxPrefixeQualiteResponsableEtablissement,
         ComboBoxQualiteResponsableEtablissement},
        {QStringLiteral("Code Etablissement"), EditCodeEtablissement, nullptr},
        {QStringLiteral("Code Centre"), EditCodeCentre, nullptr},
        {QStringLiteral("Age Min :"), JvValidateEditAgeMin, nullptr},
        {QStringLiteral("Age Max :"), JvValidateEditAgeMax, nullptr},
    });
    auto* images = new QGridLayout;
    auto boutons = [](QPushButton* a, QPushButton* b) {
        auto* l = new QVBoxLayout;
        l->addWidget(a);
        l->addWidget(b);
        l->addStretch(1);
        return l;
    };
    images->addWidget(new QLabel(QStringLiteral("Logo : "), this), 0, 0, Qt::AlignTop);
    images->addWidget(ImageLogo, 0, 1);
    images->addLayout(boutons(ButtonChargerLogo, ButtonSupprimerLogo), 0, 2);
    images->addWidget(new QLabel(QStringLiteral("Signature : "), this), 1, 0, Qt::AlignTop);
    images->addWidget(ImageSignature, 1, 1);
    images->addLayout(boutons(ButtonChargerSignature, ButtonSupprimerSignature), 1, 2);
    images->setColumnStretch(3, 1);
    auto* colonneDroite = new QVBoxLayout;
    colonneDroite->addLayout(droite);
    colonneDroite->addSpacing(8);
    colonneDroite->addLayout(images);
    colonneDroite->addStretch(1);
    auto* grille = new QHBoxLayout;
    grille->addLayout(gauche, 1);
    grille->addSpacing(16);
    grille->addLayout(colonneDroite, 1);

    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(grille);
    colonne->addStretch(1);
    colonne->addLayout(LigneBoutons({}, {ButtonEnregistrer, ButtonFermer}));
    resize(1000, 560);
}

bool TParametresEtablissementF::CheckSession(const QString& texte) {
    if (texte.size() != 9 || texte.at(4) != QLatin1Char('/'))
        return false;
    bool ok1 = false;
    bool ok2 = false;
    const int debut = texte.left(4).toInt(&ok1);
    const int fin = texte.right(4).toInt(&ok2);
    return ok1 && ok2 && fin == debut + 1;
}

bool TParametresEtablissementF::Charger() {
    const bool active = Session::current().AnneeActive;
    for (QPushButton* b : {ButtonEnregistrer, ButtonChargerLogo, ButtonSupprimerLogo})
        b->setEnabled(active);
    EditSession->setText(Session::current().Annee);
    return Lire([this] {
        const SqlRows lignes = TAPDataModule::instance().select(
            Connexion::Annee,
            QStringLiteral(
                "SELECT id, nom_fr, nom_en, devise_fr, devise_en, civilite_responsable,code_etablissement,code_centre, \n"
                "nom_responsable, prefixe_qualite_responsable, qualite_responsable, signature_responsable, \n"
                "boite_postale, telephone, fax, adresse, localisation, ville, prefixe_region,\n"
                "region, region_en, prefixe_departement, departement, departement_en, prefixe_arrondissement,\n"
                "arrondissement, logo, age_min, age_max FROM configuration"));
        const std::optional<SqlRow> c = lignes.isEmpty() ? std::nullopt : std::optional<SqlRow>(lignes.first());
        // A NULL number must read as nothing, not "0".
        auto valeur = [&](const QString& colonne) {
            return c && !c->value(colonne).isNull() ? c->text(colonne) : QString();
        };
        EditNomEtablissementFrancais->setText(valeur(QStringLiteral("nom_fr")));
        EditNomEtablissementAnglais->setText(valeur(QStringLiteral("nom_en")));
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
            it.value()->setText(valeur(it.key()));
        for (auto it = m_listes.cbegin(); it != m_listes.cend(); ++it)
            it.value()->setCurrentText(valeur(it.key()));
        if (JvValidateEditAgeMin->text().isEmpty())
            JvValidateEditAgeMin->setText(QStringLiteral("8"));
        if (JvValidateEditAgeMax->text().isEmpty())
            JvValidateEditAgeMax->setText(QStringLiteral("30"));
        const QByteArray logo = c ? c->value(QStringLiteral("logo")).toByteArray() : QByteArray();
        const QByteArray signature =
            c ? c->value(QStringLiteral("signature_responsable")).toByteArray() : QByteArray();
        montrer(Image::Logo, logo.isEmpty() ? imageBlanche() : logo);
        montrer(Image::Signature, signature.isEmpty() ? imageBlanche() : signature);
    });
}

void TParametresEtablissementF::Ouvrir(QWidget* parent, const QString& titre) {
    TParametresEtablissementF fenetre(parent);
    if (!fenetre.Charger())
        return;
    fenetre.setWindowTitle(titre);
    CentrerFenetre(&fenetre);
    runModal(fenetre);
}

void TParametresEtablissementF::montrer(Image image, const QByteArray& octets) {
    QLabel* cadre = image == Image::Logo ? ImageLogo : ImageSignature;
    (image == Image::Logo ? Logo : Signature) = octets;
    QPixmap pixmap;
    if (!octets.isEmpty() && pixmap.loadFromData(octets))
        cadre->setPixmap(pixmap.scaled(cadre->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        cadre->clear();
}

void TParametresEtablissementF::charger(Image image) {
    const QString chemin = dialogs().openPictureName(
        image == Image::Logo ? QStringLiteral("Charger le logo") : QStringLiteral("Charger la signature"));
    if (chemin.isEmpty())
        return;
    const ImageChoisie choisie = LireImageBmp(chemin);
    if (choisie.refus == ImageChoisie::Refus::Aucun) {
        montrer(image, choisie.octets);
        return;
    }
    // A refused logo keeps the one shown before; a refused signature is
    // blank again.
    if (image == Image::Signature)
        montrer(image, imageBlanche());
    PlayFailureSound();
    if (choisie.refus == ImageChoisie::Refus::Taille && image == Image::Logo)
        dialogs().warning(kRefusTailleImage);
    else if (choisie.refus == ImageChoisie::Refus::Taille)
        dialogs().information(kRefusTailleImage);
    else
        dialogs().information(
            QStringLiteral("Format de l'image incorrect.\rVeuillez entrer une image ayant l'extension .bmp"));
}

void TParametresEtablissementF::supprimer(Image image) {
    if (!dialogs().confirmYesNo(image == Image::Logo ? QStringLiteral("Confirmez-vous la suppression du logo?")
                                                     : QStringLiteral("Confirmez-vous la suppression de la signature?")))
        return;
    montrer(image, imageBlanche());
    PlaySuccessSound();
}

void TParametresEtablissementF::ButtonChargerLogoClick() { charger(Image::Logo); }
void TParametresEtablissementF::ButtonSupprimerLogoClick() { supprimer(Image::Logo); }
void TParametresEtablissementF::ButtonChargerSignatureClick() { charger(Image::Signature); }
void TParametresEtablissementF::ButtonSupprimerSignatureClick() { supprimer(Image::Signature); }

QString TParametresEtablissementF::refus() const {
    QString messages;
    auto vide = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };
    if (vide(EditDeviseFrancias) || vide(EditDeviseAnglais))
        ajouterMessage(messages, QStringLiteral("La dévise de l'établissement est obligatoire."));
    if (vide(EditLocalisation))
        ajouterMessage(messages, QStringLiteral("La localisation de l'établissement est obligatoire."));
    if (vide(EditTelephone))
        ajouterMessage(messages, QStringLiteral("Le numéro de téléphone de l'établissement est obligatoire."));
    if (vide(EditAdresse))
        ajouterMessage(messages, messages.isEmpty() ? QStringLiteral("L'adressee de l'établissement est obligatoire.")
                                                    : QStringLiteral("L'adresse de l'établissement est obligatoire."));
    if (vide(EditSession))
        ajouterMessage(messages, QStringLiteral("La session est obligatoire."));
    if (vide(EditVille))
        ajouterMessage(messages, QStringLiteral("La Ville est obligatoire."));
    bool okMin = false;
    bool okMax = false;
    const int ageMin = JvValidateEditAgeMin->text().trimmed().toInt(&okMin);
    const int ageMax = JvValidateEditAgeMax->text().trimmed().toInt(&okMax);
    if (!(okMin && okMax && ageMin > 0 && ageMax > 0 && ageMax > ageMin))
        ajouterMessage(messages, QStringLiteral("Age minimal et/ou maximal incorrect. L'âge doit être supérieur à 0 et "
                                                "l'âge maximal doit être strictement supérieur à l'âge minimal."));
    if (!CheckSession(EditSession->text()))
        ajouterMessage(messages, QStringLiteral("Session incorrecte. Entrer une valeure au format YYYY/YYYY."));
    return messages;
}

void TParametresEtablissementF::ButtonEnregistrerClick() {
    if (const QString messages = refus(); !messages.isEmpty()) {
        dialogs().error(messages);
        return;
    }
    // The column names come from the fixed list above; every value is bound.
    QString sql = QStringLiteral("UPDATE configuration\nSET nom_en = :nom_en,\n");
    SqlParams valeurs{{QStringLiteral("nom_en"), EditNomEtablissementAnglais->text().trimmed()}};
    for (const QString& colonne : kColonnesSauvees) {
        sql += colonne + QStringLiteral(" = :") + colonne + QStringLiteral(",\n");
        const QString texte = m_edits.contains(colonne) ? m_edits.value(colonne)->text().trimmed()
                                                        : m_listes.value(colonne)->currentText().trimmed();
        valeurs.append({colonne, texte});
    }
    sql += QStringLiteral("logo = :logo, \nsignature_responsable = :signature");
    valeurs.append({QStringLiteral("logo"), Logo});
    valeurs.append({QStringLiteral("signature"), Signature});
    if (Executer([&] {
            if (!VerrouillerConfiguration())
                Abandonner(kConfigurationAbsente);
            TAPDataModule::instance().execute(Connexion::Annee, sql, valeurs);
        }))
        accept();
}
