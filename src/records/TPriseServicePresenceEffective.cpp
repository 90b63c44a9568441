/*
 * Builds the window that prints either an attestation of effective presence or a certificate of
 * taking up or resuming duty, and hands out each document's running number. Three counters in the
 * configuration row hold the last number given: last_num_ap, last_num_cp and last_num_cr. The
 * document and duty choices pick NomChamp, and UpdateNumeroDocument reads that counter without a
 * lock to propose the next number. Printing calls PrendreNumeroDocument, which locks the counter,
 * settles the number and records it before the document is built. The kind of posting only changes
 * a label and the word printed.
 */
#include "records/TPriseServicePresenceEffective.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "records/TEtatPresenceEffectivePriseDeServiceForm.h"
#include "ui/ApercuDocument.h"
#include "ui/ChampDate.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These are the ids that groupeRadios gives to the radios of Document and TypePrise, in the order
// of their labels.
enum DocumentChoisi { Presence = 0, PriseReprise = 1 };
enum Service { Pris = 0, Repris = 1 };

// The counters that may be read and written: the column name is put into
// the statements, so it comes from this list only.
const QStringList kCompteurs = {QStringLiteral("last_num_ap"), QStringLiteral("last_num_cp"),
                                QStringLiteral("last_num_cr")};

// The largest document number: the nine digits the number field holds
// (the counters are INT columns, which go a little further).
constexpr qlonglong kNumeroMax = 999999999;

const QString kLimiteAtteinte = QStringLiteral(
    "Le dernier numéro de ce document est le plus grand possible (999999999) : veuillez saisir le numéro du "
    "document, la numérotation reprendra à partir de lui.");

// The number after the stored one, or 0 when the stored one leaves none.
qlonglong suivant(qlonglong stocke) {
    // Worked numbers: 41 gives 42; 0 or any negative value gives 1; 999999999 or more gives 0, the
    // value that means there is no next number.
    return stocke >= kNumeroMax ? 0 : std::max<qlonglong>(stocke, 0) + 1;
}

QString compteurSur(const QString& colonne) {
    // Throws for any other name, so the %1 placeholders of the statements receive only one of the
    // three listed column names.
    if (!kCompteurs.contains(colonne))
        throw AppError(QStringLiteral("Compteur de documents inconnu : ") + colonne);
    return colonne;
}

// Builds a titled group of radio buttons laid out vertically or side by side. It sets boutons to
// the QButtonGroup holding their ids (0, 1, 2… in label order) and checks the first one. libelles
// must not be empty, since button(0) is dereferenced.
QGroupBox* groupeRadios(QWidget* parent, const QString& titre, const QString& nom, const QStringList& libelles,
                        QButtonGroup*& boutons, bool vertical = false) {
    auto* groupe = new QGroupBox(titre, parent);
    groupe->setObjectName(nom);
    QBoxLayout* disposition = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(groupe))
                                       : static_cast<QBoxLayout*>(new QHBoxLayout(groupe));
    boutons = new QButtonGroup(groupe);
    for (int i = 0; i < libelles.size(); ++i) {
        auto* radio = new QRadioButton(libelles.at(i), groupe);
        boutons->addButton(radio, i);
        disposition->addWidget(radio);
    }
    boutons->button(0)->setChecked(true);
    return groupe;
}

}  // namespace

// The counter is read FOR UPDATE, so a second workstation calling this on the same counter waits
// until the first transaction ends, then reads the number the first one recorded.
int PrendreNumeroDocument(const QString& colonne, int numeroSaisi, int numeroPropose) {
    TAPDataModule& dm = TAPDataModule::instance();
    const QString c = compteurSur(colonne);
    const SqlRows lignes =
        dm.select(Connexion::Annee, QStringLiteral("SELECT %1 FROM configuration FOR UPDATE").arg(c));
    if (lignes.isEmpty())
        throw AppError(QStringLiteral("Les paramètres de l'établissement ne sont pas renseignés."));
    qlonglong numero = numeroSaisi;
    // Example: the counter holds 41, so the proposal was 42. If the user kept 42 but another
    // workstation recorded 42 meanwhile, the locked read gives 42 and the number becomes 43. Had
    // he typed 100, 100 is recorded and the next proposal is 101.
    if (numeroSaisi == numeroPropose) {
        numero = suivant(lignes.first().id(c));
        // Only the kept-proposal path can reach the ceiling: a typed number has at most nine
        // digits, so it never exceeds 999999999 and is recorded as it is.
        if (numero == 0)
            throw AppError(kLimiteAtteinte);
    }
    // The counter always ends at the number handed out, whether that number came from the counter
    // or was typed.
    dm.execute(Connexion::Annee, QStringLiteral("UPDATE configuration SET %1 = :numero").arg(c),
               {{QStringLiteral("numero"), numero}});
    return int(numero);
}

TPriseServicePresenceEffective::TPriseServicePresenceEffective(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PriseServicePresenceEffective"));
    RadioGroupDocument = groupeRadios(this, QStringLiteral("Document"), QStringLiteral("RadioGroupDocument"),
                                      {QStringLiteral("Présence effective au poste"),
                                       QStringLiteral("Prise/Reprise de service")},
                                      Document, true);
    RadioGroupTypePrise = groupeRadios(this, QStringLiteral("Service..."), QStringLiteral("RadioGroupTypePrise"),
                                       {QStringLiteral("Pris"), QStringLiteral("Repris")}, TypePrise, true);
    GroupeAffectation = new QGroupBox(QStringLiteral("Affecté par :"), this);
    GroupeAffectation->setObjectName(QStringLiteral("GroupBoxAffectation"));
    RadioGroupTypeAffectation =
        groupeRadios(GroupeAffectation, QString(), QStringLiteral("RadioGroupTypeAffectation"),
                     {QStringLiteral("Arrêté"), QStringLiteral("Décision"), QStringLiteral("Note de service")},
                     TypeAffectation);
    LabelNumeroArreteDecisionNote = new QLabel(QStringLiteral("N° Arreté : "), GroupeAffectation);
    LabelNumeroArreteDecisionNote->setObjectName(QStringLiteral("LabelNumeroArreteDecisionNote"));
    EditNumeroAffectation = new QLineEdit(GroupeAffectation);
    EditNumeroAffectation->setObjectName(QStringLiteral("EditNumeroAffectation"));
    LimiterSaisie(EditNumeroAffectation, 100);
    LabelNumeroArreteDecisionNote->setBuddy(EditNumeroAffectation);
    auto* affectation = new QVBoxLayout(GroupeAffectation);
    affectation->addWidget(RadioGroupTypeAffectation);
    auto* numeroAffectation = new QHBoxLayout;
    numeroAffectation->addWidget(LabelNumeroArreteDecisionNote);
    numeroAffectation->addWidget(EditNumeroAffectation, 1);
    affectation->addLayout(numeroAffectation);

    EditFonction = new QLineEdit(this);
    EditFonction->setObjectName(QStringLiteral("EditFonction"));
    LimiterSaisie(EditFonction, 150);
    EditNumeroDocument = new QLineEdit(this);
    EditNumeroDocument->setObjectName(QStringLiteral("EditNumeroDocument"));
    // Nine digits at most keep every typed number within an int and within kNumeroMax.
    EditNumeroDocument->setMaxLength(9);
    // A running number: digits only (the counters are whole numbers).
    EditNumeroDocument->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), EditNumeroDocument));
    DateTimePickerDatePriseService = CreerChampDate(this, QStringLiteral("DateTimePickerDatePriseService"));
    DateTimePickerDatePriseService->setDate(QDate::currentDate());

    BitBtnImprimer = CreerBouton(this, QStringLiteral("&Imprimer"), QStringLiteral("BitBtnImprimer"));
    // Imprimer is the default button, so pressing Enter in a line edit prints.
    BitBtnImprimer->setDefault(true);
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnImprimer, &QPushButton::clicked, this, &TPriseServicePresenceEffective::BitBtnImprimerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked fires on a user click only, not on the setChecked calls made in Initialiser and
    // RadioGroupDocumentClick.
    connect(Document, &QButtonGroup::idClicked, this, &TPriseServicePresenceEffective::RadioGroupDocumentClick);
    connect(TypePrise, &QButtonGroup::idClicked, this, &TPriseServicePresenceEffective::RadioGroupTypePriseClick);
    connect(TypeAffectation, &QButtonGroup::idClicked, this,
            &TPriseServicePresenceEffective::RadioGroupTypeAffectationClick);

    auto* haut = new QHBoxLayout;
    haut->addWidget(RadioGroupDocument, 2);
    haut->addWidget(RadioGroupTypePrise, 1);
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("&Fonction :"), EditFonction);
    champs->addRow(QStringLiteral("N° &Document : "), EditNumeroDocument);
    champs->addRow(QStringLiteral("Date de prise/reprise de &service :"), DateTimePickerDatePriseService);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(haut);
    colonne->addWidget(GroupeAffectation);
    colonne->addLayout(champs);
    colonne->addLayout(LigneBoutons({}, {BitBtnImprimer, BitBtnFermer}));
    resize(560, 420);
}

// Resets the duty choice before the counter is read; NomChamp set here is set again by
// UpdateNumeroDocument from the radios.
void TPriseServicePresenceEffective::Initialiser(const QString& matricule, const QString& fonction) {
    Matricule_Enseignant = matricule;
    EditFonction->setText(fonction);
    TypePrise->button(Pris)->setChecked(true);
    LabelNumeroArreteDecisionNote->setText(QStringLiteral("N° Arreté : "));
    NomChamp = QStringLiteral("last_num_ap");
    UpdateNumeroDocument();
}

// The window lives on the stack for the modal run. The result of the counter read is not checked:
// when it fails, the window still opens with no proposal, and a typed number takes the typed path.
void TPriseServicePresenceEffective::Ouvrir(QWidget* parent, const QString& matricule, const QString& fonction) {
    TPriseServicePresenceEffective fenetre(parent);
    fenetre.Initialiser(matricule, fonction);
    fenetre.setWindowTitle(Session::current().TitreApplication +
                           QStringLiteral(" - Présence effective -- Prise et Reprise de service"));
    runModal(fenetre);
}

bool TPriseServicePresenceEffective::UpdateNumeroDocument() {
    // Attestations share one counter, while certificates use one per duty kind; for example,
    // Prise/Reprise with Repris checked reads last_num_cr.
    if (Document->checkedId() == Presence)
        NomChamp = QStringLiteral("last_num_ap");
    else
        NomChamp = TypePrise->checkedId() == Pris ? QStringLiteral("last_num_cp") : QStringLiteral("last_num_cr");
    return Lire([this] {
        // The counter is read without a lock because this is only a proposal;
        // PrendreNumeroDocument settles the number at printing. With no configuration row, the
        // proposal is 1.
        const SqlRows lignes = TAPDataModule::instance().select(
            Connexion::Annee, QStringLiteral("SELECT %1 FROM configuration").arg(compteurSur(NomChamp)));
        m_numeroPropose = int(suivant(lignes.isEmpty() ? 0 : lignes.first().id(NomChamp)));
        // No proposal past the last number: the user types the next one.
        EditNumeroDocument->setText(m_numeroPropose > 0 ? QString::number(m_numeroPropose) : QString());
        if (m_numeroPropose == 0)
            AfficherBoite(GenreBoite::Avertissement, kLimiteAtteinte);
    });
}

void TPriseServicePresenceEffective::RadioGroupDocumentClick() {
    // Changing the document puts the duty back to Pris before the counter is chosen, so a switch
    // always lands on last_num_ap or last_num_cp.
    TypePrise->button(Pris)->setChecked(true);
    UpdateNumeroDocument();
}

void TPriseServicePresenceEffective::RadioGroupTypePriseClick() {
    UpdateNumeroDocument();
}

void TPriseServicePresenceEffective::RadioGroupTypeAffectationClick() {
    static const QString libelles[] = {QStringLiteral("N° Arreté : "), QStringLiteral("N° Décision : "),
                                       QStringLiteral("N° Note de service : ")};
    // checkedId is -1 when no radio is checked; std::max turns that into the first label instead
    // of an index before the array.
    LabelNumeroArreteDecisionNote->setText(libelles[std::max(0, TypeAffectation->checkedId())]);
}

void TPriseServicePresenceEffective::BitBtnImprimerClick() {
    static const QString genres[] = {QStringLiteral("Arrêté"), QStringLiteral("Décision"),
                                     QStringLiteral("Note de Service")};
    // The same guard as for the label: -1 falls back to Arrêté.
    const QString typeAffectation = genres[std::max(0, TypeAffectation->checkedId())];
    const QString numeroAffectation = EditNumeroAffectation->text().trimmed();
    const QString fonction = EditFonction->text().trimmed();
    bool nombre = false;
    // toInt fails on an empty field, so nombre is false and the refusal below asks for the number;
    // the validator lets no other non-digit text through.
    const int numeroSaisi = EditNumeroDocument->text().trimmed().toInt(&nombre);
    if (Refuser({{!nombre || numeroSaisi < 1,
                  QStringLiteral("Veuillez saisir le numéro du document : un nombre entier supérieur à zéro.")}})) {
        EditNumeroDocument->setFocus();
        return;
    }

    TEtatPresenceEffectivePriseDeServiceForm etat;
    etat.PresenceEffective = Document->checkedId() == Presence;
    etat.DatePriseRepriseDeService = TexteDate(DateTimePickerDatePriseService->date());
    etat.Annee = Session::current().Annee;
    etat.DateDuJour = QDate::currentDate();

    // The number is taken and recorded in one transaction on the locked
    // counter: two workstations printing at once get two numbers.
    int numero = 0;
    // When Executer reports a failure, the method returns and nothing is printed.
    if (!Executer([&] { numero = PrendreNumeroDocument(NomChamp, numeroSaisi, m_numeroPropose); }))
        return;
    // Refreshes the proposal at once, so the field shows the number after the one just recorded,
    // e.g. 43 after 42.
    UpdateNumeroDocument();

    if (!etat.PrintPresenceEffectivePriseDeService(Matricule_Enseignant, typeAffectation,
                                                   TypePrise->checkedId() == Pris, fonction, QString::number(numero),
                                                   numeroAffectation))
        return;
    OptionsApercu options;
    // Example file names: Attestation_42.pdf for a presence attestation, Certificat_42.pdf for
    // either certificate.
    options.nomFichierPdf = (etat.PresenceEffective ? QStringLiteral("Attestation_") : QStringLiteral("Certificat_")) +
                            QString::number(numero) + QStringLiteral(".pdf");
    ApercuDocument(etat.QuickRep1(),
                   Session::current().TitreApplication +
                       QStringLiteral(" - Impression de l'attestation de présence effective"),
                   options);
}
