/*
 * Shows and saves four settings of the configuration table: three suffix texts and a yes/no flag
 * stored as '1' or '0'. Ouvrir builds the dialog on the stack and calls Charger to fill it. It
 * runs the dialog modally only when that read succeeds. Enregistrer writes all four columns in one
 * update and closes the dialog only when that update went through.
 */
#include "shell/TFormParamHoralinea.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TFormParamHoralinea::TFormParamHoralinea(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormParamHoralinea"));
    auto edit = [this](const char* nom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        LimiterSaisie(e, 50);
        return e;
    };
    EditSuffixeCertificatDePriseDeService = edit("EditSuffixeCertificatDePriseDeService");
    EditSuffixeCertificatDeRepriseDeService = edit("EditSuffixeCertificatDeRepriseDeService");
    EditAttestationDePresence = edit("EditAttestationDePresence");
    CheckBoxHeuresDues = new QCheckBox(
        QStringLiteral("Afficher le nombre d'heures dues sur l'empois de temps des enseignants"), this);
    CheckBoxHeuresDues->setObjectName(QStringLiteral("CheckBoxHeuresDues"));
    ButtonEnregistrer = CreerBouton(this, QStringLiteral("Enregistrer"), QStringLiteral("ButtonEnregistrer"));
    // Enregistrer is the default button and Fermer is kept from becoming one, so Enter in a field
    // saves rather than closes.
    ButtonEnregistrer->setDefault(true);
    ButtonFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("ButtonFermer"));
    ButtonFermer->setAutoDefault(false);
    connect(ButtonEnregistrer, &QPushButton::clicked, this, &TFormParamHoralinea::ButtonEnregistrerClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Suffixe Certificat de prise de service : "), EditSuffixeCertificatDePriseDeService);
    champs->addRow(QStringLiteral("Suffixe Certificat de reprise de service : "),
                   EditSuffixeCertificatDeRepriseDeService);
    champs->addRow(QStringLiteral("Suffixe Attestation de présence :"), EditAttestationDePresence);
    champs->addRow(CheckBoxHeuresDues);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addStretch(1);
    colonne->addLayout(LigneBoutons({}, {ButtonEnregistrer, ButtonFermer}));
    resize(703, 266);
}

bool TFormParamHoralinea::Charger() {
    // Only saving depends on PeutModifier; the values are read and shown in either case.
    ButtonEnregistrer->setEnabled(Session::current().PeutModifier());
    return Lire([this] {
        const SqlRows lignes = TAPDataModule::instance().select(
            Connexion::Annee, QStringLiteral("SELECT heure_du_edt, suffixe_cp, suffixe_cr, suffixe_ap FROM configuration"));
        // With no configuration row the fields stay blank and the box unchecked, and Charger still
        // returns Lire's result.
        if (lignes.isEmpty())
            return;
        const SqlRow& c = lignes.first();
        // Only the exact text '1' checks the box; NULL, '0' or anything else leaves it clear.
        CheckBoxHeuresDues->setChecked(c.text(QStringLiteral("heure_du_edt")) == QLatin1String("1"));
        EditSuffixeCertificatDePriseDeService->setText(c.text(QStringLiteral("suffixe_cp")));
        EditSuffixeCertificatDeRepriseDeService->setText(c.text(QStringLiteral("suffixe_cr")));
        EditAttestationDePresence->setText(c.text(QStringLiteral("suffixe_ap")));
    });
}

void TFormParamHoralinea::Ouvrir(QWidget* parent, const QString& titre) {
    TFormParamHoralinea fenetre(parent);
    // Nothing is shown when the settings could not be read.
    if (!fenetre.Charger())
        return;
    fenetre.setWindowTitle(titre);
    runModal(fenetre);
}

void TFormParamHoralinea::ButtonEnregistrerClick() {
    const bool fait = Executer([this] {
        // The update is reached only after VerrouillerConfiguration; when it fails, Abandonner is
        // called with kConfigurationAbsente.
        if (!VerrouillerConfiguration())
            Abandonner(kConfigurationAbsente);
        // All four columns are written from the controls as they stand, with the flag sent as '1'
        // or '0'.
        TAPDataModule::instance().execute(
            Connexion::Annee,
            QStringLiteral("UPDATE configuration SET \nheure_du_edt = :heures,\nsuffixe_cp = :cp,\nsuffixe_cr = :cr,\n"
                           "suffixe_ap = :ap"),
            {{QStringLiteral("heures"), CheckBoxHeuresDues->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
             {QStringLiteral("cp"), EditSuffixeCertificatDePriseDeService->text()},
             {QStringLiteral("cr"), EditSuffixeCertificatDeRepriseDeService->text()},
             {QStringLiteral("ap"), EditAttestationDePresence->text()}});
    });
    // When Executer reports failure the dialog stays open with the typed values.
    if (fait)
        accept();
}
