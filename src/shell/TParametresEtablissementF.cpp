/*
 * Edits the school's configuration row in a designer-made form whose controls are copied into
 * public pointers. Charger fills the controls: the two names directly, the other text columns
 * through the column-to-control hashes m_edits and m_listes. The logo and signature go through
 * montrer, which keeps their bytes in Logo and Signature. The picture buttons replace those bytes
 * through charger and supprimer. Enregistrer first gathers every validation message from refus. It
 * then builds one UPDATE from kColonnesSauvees, the English name and both pictures, and closes
 * only when that update succeeds.
 */
#include "shell/TParametresEtablissementF.h"
#include "ui_TParametresEtablissementF.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "ui/CentrerFenetre.h"
#include "ui/DialogService.h"
#include "ui/Formulaire.h"
#include "ui/Gestionnaires.h"
#include "ui/ImageBmp.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QFile>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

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

// Returns the bytes of the blank picture file, or an empty array when the file cannot be opened.
// Whatever it returns is also what gets stored for a picture left blank.
QByteArray imageBlanche() {
    QFile fichier(CheminImage(kImageLogoBlanc));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Joins messages with CRLF: adding "A" then "B" to an empty text gives "A\r\nB".
void ajouterMessage(QString& messages, const QString& message) {
    messages = messages.isEmpty() ? message : messages + QStringLiteral("\r\n") + message;
}

}  // namespace

TParametresEtablissementF::TParametresEtablissementF(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TParametresEtablissementF>()) {
    ui->setupUi(this);
    PreparerFormulaire(this);
    EditNomEtablissementFrancais = ui->EditNomEtablissementFrancais;
    EditNomEtablissementAnglais = ui->EditNomEtablissementAnglais;
    EditDeviseFrancias = ui->EditDeviseFrancias;
    EditDeviseAnglais = ui->EditDeviseAnglais;
    EditBoitePostale = ui->EditBoitePostale;
    EditTelephone = ui->EditTelephone;
    EditFax = ui->EditFax;
    EditAdresse = ui->EditAdresse;
    EditLocalisation = ui->EditLocalisation;
    EditVille = ui->EditVille;
    ComboBoxPrefixeRegion = ui->ComboBoxPrefixeRegion;
    EditRegionFr = ui->EditRegionFr;
    EditRegionEn = ui->EditRegionEn;
    ComboBoxPrefixeDepartement = ui->ComboBoxPrefixeDepartement;
    EditDepartementFr = ui->EditDepartementFr;
    EditDepartementEn = ui->EditDepartementEn;
    EditSession = ui->EditSession;
    ComboBoxCiviliteResponsableEtablissement = ui->ComboBoxCiviliteResponsableEtablissement;
    EditResponsableEtablissement = ui->EditResponsableEtablissement;
    ComboBoxPrefixeQualiteResponsableEtablissement = ui->ComboBoxPrefixeQualiteResponsableEtablissement;
    ComboBoxQualiteResponsableEtablissement = ui->ComboBoxQualiteResponsableEtablissement;
    EditCodeEtablissement = ui->EditCodeEtablissement;
    EditCodeCentre = ui->EditCodeCentre;
    JvValidateEditAgeMin = ui->JvValidateEditAgeMin;
    JvValidateEditAgeMax = ui->JvValidateEditAgeMax;
    ImageLogo = ui->ImageLogo;
    ImageSignature = ui->ImageSignature;
    ButtonChargerLogo = ui->ButtonChargerLogo;
    ButtonSupprimerLogo = ui->ButtonSupprimerLogo;
    ButtonChargerSignature = ui->ButtonChargerSignature;
    ButtonSupprimerSignature = ui->ButtonSupprimerSignature;
    ButtonEnregistrer = ui->ButtonEnregistrer;
    ButtonFermer = ui->ButtonFermer;

    // Every column of kColonnesSauvees must be a key of m_edits or of m_listes, because the save
    // loop reads the combo box for any column it does not find among the edits. The 17 edits and 5
    // lists here cover its 22 columns.
    m_edits = {{QStringLiteral("devise_fr"), EditDeviseFrancias},
               {QStringLiteral("devise_en"), EditDeviseAnglais},
               {QStringLiteral("boite_postale"), EditBoitePostale},
               {QStringLiteral("telephone"), EditTelephone},
               {QStringLiteral("fax"), EditFax},
               {QStringLiteral("adresse"), EditAdresse},
               {QStringLiteral("localisation"), EditLocalisation},
               {QStringLiteral("ville"), EditVille},
               {QStringLiteral("region"), EditRegionFr},
               {QStringLiteral("region_en"), EditRegionEn},
               {QStringLiteral("departement"), EditDepartementFr},
               {QStringLiteral("departement_en"), EditDepartementEn},
               {QStringLiteral("nom_responsable"), EditResponsableEtablissement},
               {QStringLiteral("code_etablissement"), EditCodeEtablissement},
               {QStringLiteral("code_centre"), EditCodeCentre},
               {QStringLiteral("age_min"), JvValidateEditAgeMin},
               {QStringLiteral("age_max"), JvValidateEditAgeMax}};
    m_listes = {{QStringLiteral("prefixe_region"), ComboBoxPrefixeRegion},
                {QStringLiteral("prefixe_departement"), ComboBoxPrefixeDepartement},
                {QStringLiteral("civilite_responsable"), ComboBoxCiviliteResponsableEtablissement},
                {QStringLiteral("prefixe_qualite_responsable"), ComboBoxPrefixeQualiteResponsableEtablissement},
                {QStringLiteral("qualite_responsable"), ComboBoxQualiteResponsableEtablissement}};
    // The age fields accept whole numbers from 0 to 999. refus still requires both ages above 0
    // and the maximum above the minimum.
    for (QLineEdit* age : {JvValidateEditAgeMin, JvValidateEditAgeMax})
        FormatSaisie(age, new QIntValidator(0, 999, age));

    connect(ButtonChargerLogo, &QPushButton::clicked, this, &TParametresEtablissementF::ButtonChargerLogoClick);
    connect(ButtonSupprimerLogo, &QPushButton::clicked, this, &TParametresEtablissementF::ButtonSupprimerLogoClick);
    connect(ButtonChargerSignature, &QPushButton::clicked, this,
            &TParametresEtablissementF::ButtonChargerSignatureClick);
    connect(ButtonSupprimerSignature, &QPushButton::clicked, this,
            &TParametresEtablissementF::ButtonSupprimerSignatureClick);
    connect(ButtonEnregistrer, &QPushButton::clicked, this, &TParametresEtablissementF::ButtonEnregistrerClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);
}

TParametresEtablissementF::~TParametresEtablissementF() = default;

bool TParametresEtablissementF::CheckSession(const QString& texte) {
    // Needs exactly nine characters with '/' in the middle. "0100/0101" gives 100 and 101, so
    // true; "0100/0102" or "0100-0101" gives false.
    if (texte.size() != 9 || texte.at(4) != QLatin1Char('/'))
        return false;
    bool ok1 = false;
    bool ok2 = false;
    const int debut = texte.left(4).toInt(&ok1);
    const int fin = texte.right(4).toInt(&ok2);
    return ok1 && ok2 && fin == debut + 1;
}

bool TParametresEtablissementF::Charger() {
    const bool active = Session::current().PeutModifier();
    // Saving and the two logo buttons follow PeutModifier.
    for (QPushButton* b : {ButtonEnregistrer, ButtonChargerLogo, ButtonSupprimerLogo})
        b->setEnabled(active);
    // The year comes from the session, not from the row; refus checks it, though it is never
    // saved.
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
        // With no row, c stays empty and every control is cleared; the age defaults and blank
        // pictures below then apply.
        const std::optional<SqlRow> c = lignes.isEmpty() ? std::nullopt : std::optional<SqlRow>(lignes.first());
        // A NULL number must read as nothing, not "0".
        auto valeur = [&](const QString& colonne) {
            return c && !c->value(colonne).isNull() ? c->text(colonne) : QString();
        };
        EditNomEtablissementFrancais->setText(valeur(QStringLiteral("nom_fr")));
        EditNomEtablissementAnglais->setText(valeur(QStringLiteral("nom_en")));
        // Hash order does not matter, since each entry sets only its own control.
        for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
            it.value()->setText(valeur(it.key()));
        for (auto it = m_listes.cbegin(); it != m_listes.cend(); ++it)
            it.value()->setCurrentText(valeur(it.key()));
        // Empty ages, from NULL or from a missing row, are shown as 8 and 30, which pass the
        // checks of refus.
        if (JvValidateEditAgeMin->text().isEmpty())
            JvValidateEditAgeMin->setText(QStringLiteral("8"));
        if (JvValidateEditAgeMax->text().isEmpty())
            JvValidateEditAgeMax->setText(QStringLiteral("30"));
        const QByteArray logo = c ? c->value(QStringLiteral("logo")).toByteArray() : QByteArray();
        const QByteArray signature =
            c ? c->value(QStringLiteral("signature_responsable")).toByteArray() : QByteArray();
        // A missing picture shows the blank image, and montrer puts its bytes into Logo or
        // Signature. A later save therefore stores those bytes in place of an empty value.
        montrer(Image::Logo, logo.isEmpty() ? imageBlanche() : logo);
        montrer(Image::Signature, signature.isEmpty() ? imageBlanche() : signature);
    });
}

void TParametresEtablissementF::Ouvrir(QWidget* parent, const QString& titre) {
    TParametresEtablissementF fenetre(parent);
    // Nothing is shown when the row could not be read.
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
    // An empty path means the file dialog was cancelled, and nothing changes.
    if (chemin.isEmpty())
        return;
    const ImageChoisie choisie = LireImageBmp(chemin);
    // An accepted picture replaces both the image shown and the bytes to be saved.
    if (choisie.refus == ImageChoisie::Refus::Aucun) {
        montrer(image, choisie.octets);
        return;
    }
    // A refused logo keeps the one shown before; a refused signature is
    // blank again.
    if (image == Image::Signature)
        montrer(image, imageBlanche());
    PlayFailureSound();
    // A size refusal gives a warning for the logo but an information box for the signature. Any
    // other refusal asks for a .bmp file.
    if (choisie.refus == ImageChoisie::Refus::Taille && image == Image::Logo)
        dialogs().warning(kRefusTailleImage);
    else if (choisie.refus == ImageChoisie::Refus::Taille)
        dialogs().information(kRefusTailleImage);
    else
        dialogs().information(
            QStringLiteral("Format de l'image incorrect.\rVeuillez entrer une image ayant l'extension .bmp"));
}

void TParametresEtablissementF::supprimer(Image image) {
    // Declining leaves the picture as it is.
    if (!dialogs().confirmYesNo(image == Image::Logo ? QStringLiteral("Confirmez-vous la suppression du logo?")
                                                     : QStringLiteral("Confirmez-vous la suppression de la signature?")))
        return;
    // Removal shows the blank picture, whose bytes then become the value saved.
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
    // Both mottos are required and share one message. Each failed check adds its own line, so the
    // user sees every problem at once.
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
    // Unparsable, zero or reversed ages all give the same message: 8 and 8 is refused, 8 and 9
    // accepted.
    if (!(okMin && okMax && ageMin > 0 && ageMax > 0 && ageMax > ageMin))
        ajouterMessage(messages, QStringLiteral("Age minimal et/ou maximal incorrect. L'âge doit être supérieur à 0 et "
                                                "l'âge maximal doit être strictement supérieur à l'âge minimal."));
    // An empty session has already added its message and adds this one too, since CheckSession
    // also refuses an empty text.
    if (!CheckSession(EditSession->text()))
        ajouterMessage(messages, QStringLiteral("Session incorrecte. Entrer une valeure au format YYYY/YYYY."));
    return messages;
}

void TParametresEtablissementF::ButtonEnregistrerClick() {
    // The messages go into a single error box and nothing is written.
    if (const QString messages = refus(); !messages.isEmpty()) {
        dialogs().error(messages);
        return;
    }
    // The column names come from the fixed list above; every value is bound.
    QString sql = QStringLiteral("UPDATE configuration\nSET nom_en = :nom_en,\n");
    // nom_en is placed at the head of the statement by hand; nom_fr is not written at all.
    SqlParams valeurs{{QStringLiteral("nom_en"), EditNomEtablissementAnglais->text().trimmed()}};
    for (const QString& colonne : kColonnesSauvees) {
        // Each column appends "colonne = :colonne," and binds its trimmed text under the same
        // name. A combo box gives its current text.
        sql += colonne + QStringLiteral(" = :") + colonne + QStringLiteral(",\n");
        const QString texte = m_edits.contains(colonne) ? m_edits.value(colonne)->text().trimmed()
                                                        : m_listes.value(colonne)->currentText().trimmed();
        valeurs.append({colonne, texte});
    }
    // The pictures close the list because the last assignment takes no trailing comma. They are
    // bound as raw bytes.
    sql += QStringLiteral("logo = :logo, \nsignature_responsable = :signature");
    valeurs.append({QStringLiteral("logo"), Logo});
    valeurs.append({QStringLiteral("signature"), Signature});
    // Inside Executer the configuration is first locked through VerrouillerConfiguration, and
    // Abandonner is called with kConfigurationAbsente when that fails. The dialog closes only when
    // Executer reports success.
    if (Executer([&] {
            if (!VerrouillerConfiguration())
                Abandonner(kConfigurationAbsente);
            TAPDataModule::instance().execute(Connexion::Annee, sql, valeurs);
        }))
        accept();
}
