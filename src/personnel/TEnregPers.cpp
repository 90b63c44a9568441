/*
 * Runs the staff record dialog for both a new member and an existing one. PreparerCreation and
 * PreparerModification fill the form from the server and set Edit. BitBtnEnregistrerClick checks
 * the input, then runs ecrire through Executer. ecrire either locks and updates the existing rows,
 * or inserts a personne row under a free number (inscrirePersonne) and then the personnel row, and
 * always writes the photos row last. Photo and PhotoValide hold the portrait between loading,
 * display and saving, and MatriculeEnregistre reports back the number that was actually stored.
 */
#include "personnel/TEnregPers.h"
#include "ui_TEnregPers.h"

#include "data/APDataModule.h"
#include "data/ServerClock.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/TCDepartement.h"
#include "model/TCFonctionPersonnel.h"
#include "model/TCGrade.h"
#include "personnel/TEnregDept.h"
#include "ui/DialogService.h"
#include "ui/EntityItems.h"
#include "ui/Formulaire.h"
#include "ui/Gestionnaires.h"
#include "ui/ImageBmp.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTabWidget>

namespace {

// Selects the entry whose text matches exactly; when there is none, findText gives -1 and the
// combo is left with no selection.
void Choisir(QComboBox* combo, const QString& texte) {
    combo->setCurrentIndex(combo->findText(texte));
}

// The column's own limit: the address is a text of several lines, checked
// when saved.
constexpr int kLongueurAdresse = 200;

// A new member's number may have been given on another workstation since
// the window drew it: a few draws before giving up.
constexpr int kEssaisMatricule = 5;

// Overwrites the value of every pair named `nom`; when no pair has that name, nothing is added.
void Remplacer(SqlParams& params, const QString& nom, const QVariant& valeur) {
    for (auto& [n, v] : params)
        if (n == nom)
            v = valeur;
}

// Trims surrounding blanks, so "  Doe " is stored as "Doe".
QVariant Texte(const QString& texte) {
    return texte.trimmed();
}

// Dates are sent as text in year/month/day order with slashes, not as a date value.
QVariant DateStockee(const QDateEdit* date) {
    return date->date().toString(QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

// The public pointers are copied from the generated form so callers and the rest of this class
// reach the controls without `ui`. Fermer only rejects, so nothing is written unless Enregistrer
// saves first.
TEnregPers::TEnregPers(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TEnregPers>()) {
    ui->setupUi(this);
    PreparerFormulaire(this);
    PageControl1 = ui->PageControl1;
    EditMatricule = ui->EditMatricule;
    ComboBoxCivilite = ui->ComboBoxCivilite;
    EditNom = ui->EditNom;
    EditPrenom = ui->EditPrenom;
    EditNationalite = ui->EditNationalite;
    EditCNI = ui->EditCNI;
    DateNaissance = ui->DateNaissance;
    ComboBoxSituation = ui->ComboBoxSituation;
    EditMatriculeProfessionnel = ui->EditMatriculeProfessionnel;
    ComboBoxStatut = ui->ComboBoxStatut;
    ComboBoxGrade = ui->ComboBoxGrade;
    EditSpecialite = ui->EditSpecialite;
    ComboBoxDepartement = ui->ComboBoxDepartement;
    BitBtnAjouterDepartement = ui->BitBtnAjouterDepartement;
    ComboBoxFonction = ui->ComboBoxFonction;
    ComboBoxDiplome = ui->ComboBoxDiplome;
    DateEntreeAdministration = ui->DateEntreeAdministration;
    DateNomination = ui->DateNomination;
    DatePriseService = ui->DatePriseService;
    EditTelephone = ui->EditTelephone;
    MemoAdresse = ui->MemoAdresse;
    ImagePhoto = ui->ImagePhoto;
    BitBtnChargerPhoto = ui->BitBtnChargerPhoto;
    BitBtnSupprimerPhoto = ui->BitBtnSupprimerPhoto;
    BitBtnEnregistrer = ui->BitBtnEnregistrer;
    BitBtnFermer = ui->BitBtnFermer;
    connect(BitBtnEnregistrer, &QPushButton::clicked, this, &TEnregPers::BitBtnEnregistrerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnChargerPhoto, &QPushButton::clicked, this, &TEnregPers::BitBtnChargerPhotoClick);
    connect(BitBtnSupprimerPhoto, &QPushButton::clicked, this, &TEnregPers::BitBtnSupprimerPhotoClick);
    connect(BitBtnAjouterDepartement, &QPushButton::clicked, this, &TEnregPers::BitBtnAjouterDepartementClick);
}

TEnregPers::~TEnregPers() = default;

// The dialog lives on the stack only for the time runModal takes; when preparation fails, no
// window is shown.
void TEnregPers::OuvrirDepuisMenu(QWidget* parent) {
    TEnregPers fenetre(parent);
    if (!fenetre.PreparerCreation(false))
        return;
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Enregistrer un nouveau personnel"));
    runModal(fenetre);
}

// All three lists are reloaded on every preparation, so a department added meanwhile shows up. The
// department list is limited to the session's year.
void TEnregPers::chargerListes(bool gradeVide) {
    LoadComboboxDepartement(ComboBoxDepartement, Session::current().Annee, false);
    LoadComboboxGrade(ComboBoxGrade, gradeVide);
    LoadComboboxFonctionPersonnel(ComboBoxFonction, false, true);
}

// Resets every input to the defaults of a new record. The dates take the server's day rather than
// the workstation's, and the photo goes back to the default picture.
void TEnregPers::viderChamps(const QDate& aujourdhui) {
    for (QLineEdit* e : {EditNom, EditPrenom, EditCNI, EditTelephone, EditSpecialite, EditMatriculeProfessionnel})
        e->clear();
    ComboBoxCivilite->setCurrentIndex(0);
    ComboBoxDiplome->setCurrentIndex(0);
    ComboBoxDiplome->setEditText(QString());
    ComboBoxSituation->setCurrentIndex(0);
    EditNationalite->setText(QStringLiteral("Camerounaise"));
    MemoAdresse->setPlainText(QStringLiteral("Yaoundé"));
    for (QDateEdit* d : {DateNaissance, DateEntreeAdministration, DateNomination, DatePriseService})
        d->setDate(aujourdhui);
    Photo.clear();
    PhotoValide = false;
    afficherPhoto();
    PageControl1->setCurrentIndex(0);
}

// The number shown is drawn here, before the lists load. It is only a proposal: inscrirePersonne
// checks it again inside the save. From the menu, grade and function stay empty and the status
// stays blank (findText of an empty text picks an empty entry if there is one, else none). From
// the list, the first grade, the first real function and the status Fonctionnaire are preselected.
bool TEnregPers::PreparerCreation(bool depuisListe) {
    Edit = false;
    return Lire([&] {
        EditMatricule->setText(GenererMatricule(Session::current().Annee));
        chargerListes(false);
        viderChamps(GetServerDateTime().date());
        ComboBoxDepartement->setCurrentIndex(ComboBoxDepartement->count() > 0 ? 0 : -1);
        ComboBoxGrade->setCurrentIndex(depuisListe && ComboBoxGrade->count() > 0 ? 0 : -1);
        // The first entry of the functions is the empty one.
        ComboBoxFonction->setCurrentIndex(depuisListe && ComboBoxFonction->count() > 1 ? 1 : 0);
        Choisir(ComboBoxStatut, depuisListe ? QStringLiteral("Fonctionnaire") : QString());
        EditNom->setFocus();
    });
}

// Every combo is matched by its displayed text, so a stored value that is no longer in a list
// leaves that combo unselected. The one exception is the diploma, which is written back as edit
// text. Null dates show the server's day.
bool TEnregPers::PreparerModification(const SqlRow& r) {
    Edit = true;
    return Lire([&] {
        chargerListes(true);
        const QDate aujourdhui = GetServerDateTime().date();
        EditMatricule->setText(r.text(QStringLiteral("matricule")));
        Choisir(ComboBoxCivilite, r.text(QStringLiteral("civilite")));
        Choisir(ComboBoxFonction, r.text(QStringLiteral("nom_fonction")));
        Choisir(ComboBoxDiplome, r.text(QStringLiteral("diplome")));
        ComboBoxDiplome->setEditText(r.text(QStringLiteral("diplome")));
        Choisir(ComboBoxStatut, r.text(QStringLiteral("statut")));
        Choisir(ComboBoxDepartement, r.text(QStringLiteral("nom_departement")));
        Choisir(ComboBoxSituation, r.text(QStringLiteral("situation_matrimoniale")));
        Choisir(ComboBoxGrade, r.text(QStringLiteral("intitule_grade")));
        EditNom->setText(r.text(QStringLiteral("nom")));
        EditPrenom->setText(r.text(QStringLiteral("prenom")));
        EditNationalite->setText(r.text(QStringLiteral("nationalite")));
        EditCNI->setText(r.text(QStringLiteral("cni")));
        EditTelephone->setText(r.text(QStringLiteral("numero_telephone")));
        MemoAdresse->setPlainText(r.text(QStringLiteral("adresse")));
        EditSpecialite->setText(r.text(QStringLiteral("specialite")));
        EditMatriculeProfessionnel->setText(r.text(QStringLiteral("matricule_professionnel")));
        const QList<std::pair<QDateEdit*, const char*>> dates = {{DateNaissance, "date_naissance"},
                                                                 {DateEntreeAdministration, "date_entree_administration"},
                                                                 {DateNomination, "date_nomination"},
                                                                 {DatePriseService, "date_prise_service"}};
        for (const auto& [edit, champ] : dates)
            edit->setDate(r.isNull(QLatin1String(champ)) ? aujourdhui : r.date(QLatin1String(champ)));
        // The photo is read at open time. Photo and PhotoValide stay in step: an empty array with
        // false when there is no stored portrait.
        const auto photo = PhotoDuPersonnel(r.text(QStringLiteral("matricule")));
        Photo = photo.value_or(QByteArray());
        PhotoValide = photo.has_value();
        afficherPhoto();
        PageControl1->setCurrentIndex(0);
    });
}

// Reads from the year's connection; a row whose picture is null counts the same as no row.
std::optional<QByteArray> PhotoDuPersonnel(const QString& matricule) {
    const SqlRows lignes = TAPDataModule::instance().select(
        Connexion::Annee, QStringLiteral("SELECT photo FROM photos WHERE matricule = :matricule"),
        {{QStringLiteral("matricule"), matricule}});
    if (lignes.isEmpty() || lignes.first().isNull(QStringLiteral("photo")))
        return std::nullopt;
    return lignes.first().bytes(QStringLiteral("photo"));
}

// Falls back to the default picture when there is no own photo or its bytes do not decode. If even
// that fails to load, the label is cleared. Scaling keeps the proportions within the label's
// current size.
void TEnregPers::afficherPhoto() {
    QPixmap image;
    if (!(PhotoValide && image.loadFromData(Photo)))
        image.load(CheminImage(kImagePhotoPersonnel));
    ImagePhoto->setPixmap(image.isNull() ? QPixmap()
                                         : image.scaled(ImagePhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A refused file (wrong format or too large) returns before Photo is touched, so the current
// portrait stays. The new bytes only reach the database when the record is saved.
void TEnregPers::BitBtnChargerPhotoClick() {
    const QString chemin = dialogs().openPictureName(QStringLiteral("Charger la photo"));
    if (chemin.isEmpty())
        return;
    ImageChoisie image = LireImageBmp(chemin);
    if (Refuser({{image.refus == ImageChoisie::Refus::Format,
                  QStringLiteral("Format de l'image incorrect.\r\nVeuillez entrer une image ayant l'extension .bmp")},
                 {image.refus == ImageChoisie::Refus::Taille, kRefusTailleImage}}))
        return;
    Photo = std::move(image.octets);
    PhotoValide = true;
    afficherPhoto();
}

// Clears the portrait in memory only. On the next save, ecrire writes a null picture into the
// member's photos row.
void TEnregPers::BitBtnSupprimerPhotoClick() {
    if (!dialogs().confirmYesNo(QStringLiteral("Confirmez la suppression de la photo?")))
        return;
    PlayFailureSound();
    Photo.clear();
    PhotoValide = false;
    afficherPhoto();
}

// TEnregDept receives the department combo itself, so the department it creates is added to this
// form's list and selected there.
void TEnregPers::BitBtnAjouterDepartementClick() {
    TEnregDept dialogue(ComboBoxDepartement, this);
    dialogue.EditNom->clear();
    runModal(dialogue);
}

// The checks run in order. The department must resolve to an element because ecrire dereferences
// it without a test. The professional number is optional, but when given it must be exactly 8
// characters: 7 or 9 are refused.
void TEnregPers::BitBtnEnregistrerClick() {
    const QString professionnel = EditMatriculeProfessionnel->text().trimmed();
    if (Refuser({{EditNom->text().trimmed().isEmpty(), QStringLiteral("Vous devez saisir le nom."), GenreBoite::Erreur},
                 {!ElementCourant<TCDepartement>(ComboBoxDepartement),
                  QStringLiteral("Vous devez choisir  un département."), GenreBoite::Erreur},
                 {!professionnel.isEmpty() && professionnel.size() != 8,
                  QStringLiteral("Le matricule professionnel n'est pas correct."), GenreBoite::Erreur},
                 {ComboBoxStatut->currentIndex() < 0, QStringLiteral("Vous devez choisir le statut.")},
                 // The server counts characters, not UTF-16 units.
                 {NombreCaracteres(MemoAdresse->toPlainText().trimmed()) > kLongueurAdresse,
                  QStringLiteral("L'adresse ne doit pas dépasser %1 caractères.").arg(kLongueurAdresse)}}))
        return;
    // The shown number is kept before saving, because inscrirePersonne may store the member under
    // another one.
    const QString propose = EditMatricule->text();
    if (!Executer([this] { ecrire(); }))
        return;
    // An edit closes the dialog. A creation keeps it open, tells the user when the number changed,
    // and resets the form.
    if (Edit) {
        accept();
        return;
    }
    if (MatriculeEnregistre != propose)
        dialogs().information(QStringLiteral("Le matricule %1 a été attribué depuis un autre poste : ce personnel est "
                                             "enregistré sous le matricule %2.")
                                  .arg(propose, MatriculeEnregistre));
    // Ready for the next person.
    PreparerCreation(true);
}

// Runs before both updates in ecrire. FOR UPDATE holds the row lock until the change commits, so a
// delete from elsewhere cannot slip in between the check and the writes.
void TEnregPers::verrouillerFiche(const QString& matricule) {
    // Deleted on another workstation since the window opened: the updates
    // would change nothing and a portrait row would be left with no one.
    const bool existe = !TAPDataModule::instance()
                             .select(Connexion::Annee,
                                     QStringLiteral("SELECT E.mat FROM personnel E INNER JOIN personne P ON P.mat = E.mat "
                                                    "WHERE E.mat = :matricule FOR UPDATE"),
                                     {{QStringLiteral("matricule"), matricule}})
                             .isEmpty();
    if (!existe)
        Abandonner(QStringLiteral("Ce personnel a été supprimé depuis un autre poste : la modification n'a pas été "
                                  "enregistrée."));
}

// The shown number is upper-cased and reused if it is free. Otherwise a new one is drawn, with
// `exclus` keeping out numbers that already failed. Only a duplicate-key error is retried, and
// only up to kEssaisMatricule attempts: five collisions in a row, or any other database error, are
// rethrown.
QString TEnregPers::inscrirePersonne(const SqlParams& personne) {
    // The number shown was drawn when the window opened; it is checked and,
    // when taken since, drawn again here, inside the change. A number
    // another workstation inserts between the draw and the insert is refused
    // by the key and the next one drawn (this transaction's reads do not see
    // that row, so it is set aside by hand).
    auto& dm = TAPDataModule::instance();
    QSet<QString> exclus;
    QString matricule = EditMatricule->text().trimmed().toUpper();
    for (int essai = 1;; ++essai) {
        if (matricule.isEmpty() || exclus.contains(matricule) || !MatriculesPris(matricule).isEmpty())
            matricule = GenererMatricule(Session::current().Annee,
                                         [] { return int(QRandomGenerator::global()->bounded(26)); }, exclus);
        SqlParams p = personne;
        Remplacer(p, QStringLiteral("matricule"), matricule);
        // The type column is added here, not in ecrire, so the personne params built there can
        // also serve the UPDATE, which has no type.
        p.append({QStringLiteral("type"), QStringLiteral("personnel")});
        try {
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO personne (mat, nom, pnom, nat, tel, adr, typ)\n"
                                      "VALUES(:matricule, :nom, :prenom, :nationalite, :numero_telephone, :adresse, :type)"),
                       p);
            return matricule;
        } catch (const DbError& e) {
            if (e.serverCode() != kErreurCleEnDouble || essai >= kEssaisMatricule)
                throw;
            // Clearing the number forces a fresh draw on the next pass even if MatriculesPris does
            // not see the conflicting row.
            exclus.insert(matricule);
            matricule.clear();
        }
    }
}

// The personnel row needs the final number, so for a creation it is built with the proposed number
// and patched after inscrirePersonne returns. The photos write runs last for both modes.
// MatriculeEnregistre is only set once every statement has succeeded.
void TEnregPers::ecrire() {
    auto& dm = TAPDataModule::instance();
    QString matricule = EditMatricule->text();
    const auto fonction = ElementCourant<TCFonctionPersonnel>(ComboBoxFonction);
    const auto grade = ElementCourant<TCGrade>(ComboBoxGrade);
    const QVariant nul;
    // Index 0 of the functions is the empty entry, so it maps to NULL. A grade whose id is -1 is
    // also stored as NULL.
    const QVariant idFonction = ComboBoxFonction->currentIndex() > 0 && fonction ? QVariant(fonction->GetId()) : nul;
    const QVariant idGrade = grade && grade->GetId() != -1 ? QVariant(grade->GetId()) : nul;
    const SqlParams personne = {{QStringLiteral("matricule"), matricule},
                                {QStringLiteral("nom"), Texte(EditNom->text())},
                                {QStringLiteral("prenom"), Texte(EditPrenom->text())},
                                {QStringLiteral("nationalite"), Texte(EditNationalite->text())},
                                {QStringLiteral("numero_telephone"), Texte(EditTelephone->text())},
                                {QStringLiteral("adresse"), Texte(MemoAdresse->toPlainText())}};
    SqlParams personnel = {{QStringLiteral("matricule"), matricule},
                           {QStringLiteral("statut"), Texte(ComboBoxStatut->currentText())},
                           {QStringLiteral("specialite"), Texte(EditSpecialite->text())},
                           {QStringLiteral("num_departement"), ElementCourant<TCDepartement>(ComboBoxDepartement)->GetNum()},
                           {QStringLiteral("cni"), Texte(EditCNI->text())},
                           {QStringLiteral("civilite"), ComboBoxCivilite->currentText()},
                           {QStringLiteral("id_fonction"), idFonction},
                           {QStringLiteral("date_naissance"), DateStockee(DateNaissance)},
                           {QStringLiteral("diplome"), Texte(ComboBoxDiplome->currentText())},
                           {QStringLiteral("matricule_professionnel"), Texte(EditMatriculeProfessionnel->text())},
                           {QStringLiteral("date_entree_administration"), DateStockee(DateEntreeAdministration)},
                           {QStringLiteral("date_nomination"), DateStockee(DateNomination)},
                           {QStringLiteral("date_prise_service"), DateStockee(DatePriseService)},
                           {QStringLiteral("situation_matrimoniale"), ComboBoxSituation->currentText()},
                           {QStringLiteral("id_grade"), idGrade}};
    if (Edit) {
        verrouillerFiche(matricule);
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE personne SET nom = :nom, pnom = :prenom, nat = :nationalite,\n"
                                  "tel = :numero_telephone, adr = :adresse WHERE mat = :matricule"),
                   personne);
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE personnel SET stat = :statut, spec = :specialite,\n"
                                  "dept = :num_departement, cni = :cni, civilite = :civilite, id_fonction = :id_fonction,\n"
                                  "date_naissance = :date_naissance, diplome = :diplome, matricule_professionnel = "
                                  ":matricule_professionnel,\n"
                                  "date_entree_administration = :date_entree_administration, date_nomination = "
                                  ":date_nomination,\n"
                                  "date_prise_service = :date_prise_service, situation_matrimoniale = "
                                  ":situation_matrimoniale, id_grade = :id_grade\n"
                                  "WHERE mat = :matricule"),
                   personnel);
    } else {
        matricule = inscrirePersonne(personne);
        Remplacer(personnel, QStringLiteral("matricule"), matricule);
        dm.execute(Connexion::Annee,
                   QStringLiteral("INSERT INTO personnel (mat, stat, spec, dept, cni, civilite, id_fonction, date_naissance,\n"
                                  "diplome, matricule_professionnel, date_entree_administration, date_nomination, "
                                  "date_prise_service, situation_matrimoniale, id_grade)\n"
                                  "VALUES(:matricule, :statut, :specialite, :num_departement, :cni, :civilite, :id_fonction, "
                                  ":date_naissance,\n"
                                  ":diplome, :matricule_professionnel, :date_entree_administration, :date_nomination, "
                                  ":date_prise_service, :situation_matrimoniale, :id_grade)"),
                   personnel);
    }
    // Insert or update depending on whether a photos row exists. Without a valid photo, a typed
    // null byte array is written, which removes the picture but keeps the row.
    const bool existe = !dm.select(Connexion::Annee, QStringLiteral("SELECT matricule FROM photos WHERE matricule = :matricule"),
                                   {{QStringLiteral("matricule"), matricule}})
                             .isEmpty();
    const QVariant photo = PhotoValide ? QVariant(Photo) : QVariant(QMetaType(QMetaType::QByteArray));
    dm.execute(Connexion::Annee,
               existe ? QStringLiteral("UPDATE photos SET photo = :photo WHERE matricule = :matricule")
                      : QStringLiteral("INSERT INTO photos (matricule, photo) VALUES(:matricule, :photo)"),
               {{QStringLiteral("matricule"), matricule}, {QStringLiteral("photo"), photo}});
    MatriculeEnregistre = matricule;
}
