#include "shell/TAssistantConfig.h"

#include "data/APDataModule.h"
#include "data/MotDePasse.h"
#include "data/CatalogueDroits.h"
#include "data/ServerClock.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "ui/DialogService.h"
#include "ui/LimiteSaisie.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kLargeur = 541;
constexpr int kHauteur = 500;
constexpr int kBarreBoutons = 52;
const QString kErreur = QStringLiteral("Une erreur est survenue. \r\n");

QLabel* texte(const QString& libelle, QWidget* parent, int ecart = 0, bool gras = false) {
    auto* label = new QLabel(libelle, parent);
    label->setWordWrap(true);
    QFont police = label->font();
    police.setPointSize(police.pointSize() + ecart);
    police.setBold(gras);
    label->setFont(police);
    return label;
}

// A page with a title band at its top and its fields below.
QVBoxLayout* pageAvecTitre(QWidget* page, const QString& titre, const QString& sousTitre = {}) {
    auto* bande = new QWidget(page);
    bande->setAutoFillBackground(true);
    QPalette p = bande->palette();
    p.setColor(QPalette::Window, Qt::white);
    bande->setPalette(p);
    auto* bandeLayout = new QVBoxLayout(bande);
    bandeLayout->setContentsMargins(20, 14, 20, 14);
    bandeLayout->addWidget(texte(titre, bande, 3, true));
    if (!sousTitre.isEmpty())
        bandeLayout->addWidget(texte(sousTitre, bande));

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bande);
    auto* contenu = new QVBoxLayout;
    contenu->setContentsMargins(30, 24, 30, 12);
    layout->addLayout(contenu, 1);
    return contenu;
}

// The welcome and end pages: the program's picture on a coloured band at the
// left, the text at the right.
QVBoxLayout* pageAvecImage(QWidget* page) {
    auto* bande = new QLabel(page);
    bande->setFixedWidth(160);
    bande->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    bande->setStyleSheet(QStringLiteral("background: #1f4e99; padding-top: 40px;"));
    const QString image = CheminImage(kImageLogoProgramme);
    if (QFileInfo::exists(image))
        bande->setPixmap(QPixmap(image).scaled(112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bande);
    auto* contenu = new QVBoxLayout;
    contenu->setContentsMargins(24, 30, 24, 12);
    layout->addLayout(contenu, 1);
    return contenu;
}

QLineEdit* champ(QWidget* parent, const QString& nom, int longueur, const QString& valeur = {}) {
    auto* edit = new QLineEdit(valeur, parent);
    edit->setObjectName(nom);
    LimiterSaisie(edit, longueur);
    return edit;
}

}  // namespace

TAssistantConfig::TAssistantConfig(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("AssistantConfig"));
    setWindowTitle(QStringLiteral("AcademiaPilot Version 1.0 -- Assistant de Configuration"));
    // A title bar without its buttons, kept above the other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kLargeur, kHauteur);

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->setGeometry(0, 0, kLargeur, kHauteur - kBarreBoutons);

    // Welcome.
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    {
        QVBoxLayout* contenu = pageAvecImage(Panel1);
        contenu->addWidget(texte(QStringLiteral("Bienvenue dans l'Assistant de configuration de AcademiaPilot"),
                                 Panel1, 5, true));
        contenu->addSpacing(24);
        contenu->addWidget(texte(QStringLiteral("Cet Assistant vous aide à :"), Panel1, 1));
        contenu->addSpacing(10);
        for (const QString& ligne :
             {QStringLiteral("Etablir une connexion avec la base de donnée"),
              QStringLiteral("- Enregistrer toutes les informations à propos de              votre établissement "
                             "scolaire"),
              QStringLiteral("- Créer le compte administrateur"),
              QStringLiteral("- Initialiser la première session scolaire ")}) {
            QLabel* label = texte(ligne, Panel1);
            label->setIndent(12);
            contenu->addWidget(label);
            contenu->addSpacing(4);
        }
        contenu->addStretch();
    }

    // School year.
    Panel5 = new QWidget;
    Panel5->setObjectName(QStringLiteral("Panel5"));
    {
        QVBoxLayout* contenu = pageAvecTitre(Panel5, QStringLiteral("Paramètres de connexion de VELMIS Notara"));
        AnneeScolaireEdit = champ(Panel5, QStringLiteral("AnneeScolaireEdit"), 9);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Année scolaire :"), AnneeScolaireEdit);
        contenu->addLayout(form);
        contenu->addStretch();
    }

    // School.
    Panel4 = new QWidget;
    Panel4->setObjectName(QStringLiteral("Panel4"));
    {
        QVBoxLayout* contenu = pageAvecTitre(Panel4, QStringLiteral("Informations sur votre établissement scolaire"));
        NomEtablissementEdit =
            champ(Panel4, QStringLiteral("NomEtablissementEdit"), 100, QStringLiteral("ETABLISSEMENT DU SUCCES"));
        DeviseEdit = champ(Panel4, QStringLiteral("DeviseEdit"), 100);
        LocalisationEdit =
            champ(Panel4, QStringLiteral("LocalisationEdit"), 200, QStringLiteral("Quartier du succès"));
        TelephoneEdit = champ(Panel4, QStringLiteral("TelephoneEdit"), 50);
        TelephoneEdit->setPlaceholderText(QStringLiteral("(+237) 600 00 00 00"));
        AdresseEdit = champ(Panel4, QStringLiteral("AdresseEdit"), 50);
        FaxEdit = champ(Panel4, QStringLiteral("FaxEdit"), 40);

        // The name is required: marked with a red star.
        auto* nom = new QHBoxLayout;
        nom->addWidget(NomEtablissementEdit);
        auto* requis = new QLabel(QStringLiteral("*"), Panel4);
        requis->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        requis->setToolTip(QStringLiteral("Champ obligatoire"));
        nom->addWidget(requis);

        auto* form = new QFormLayout;
        form->setVerticalSpacing(10);
        form->addRow(QStringLiteral("Nom :"), nom);
        form->addRow(QStringLiteral("Devise :"), DeviseEdit);
        form->addRow(QStringLiteral("Localisation :"), LocalisationEdit);
        form->addRow(QStringLiteral("Téléphone :"), TelephoneEdit);
        form->addRow(QStringLiteral("Adresse :"), AdresseEdit);
        form->addRow(QStringLiteral("Fax :"), FaxEdit);
        contenu->addLayout(form);
        contenu->addStretch();
    }

    // Administrator.
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    {
        QVBoxLayout* contenu = pageAvecTitre(Panel2, QStringLiteral("Administration et sécurite des informations"),
                                             QStringLiteral("Créer et activer le compte administrateur"));
        NomUtilisateurEdit = champ(Panel2, QStringLiteral("NomUtilisateurEdit"), 30, QStringLiteral("Administrateur"));
        LoginEdit = champ(Panel2, QStringLiteral("LoginEdit"), 30, QStringLiteral("admin"));
        MotDePasseAPEdit = champ(Panel2, QStringLiteral("MotDePasseAPEdit"), 30);
        ConfirmMotDePasseEdit = champ(Panel2, QStringLiteral("ConfirmMotDePasseEdit"), 30);
        MotDePasseAPEdit->setEchoMode(QLineEdit::Password);
        ConfirmMotDePasseEdit->setEchoMode(QLineEdit::Password);
        auto* form = new QFormLayout;
        form->setVerticalSpacing(10);
        form->addRow(QStringLiteral("Nom :"), NomUtilisateurEdit);
        form->addRow(QStringLiteral("Login :"), LoginEdit);
        form->addRow(QStringLiteral("Mot de passe :"), MotDePasseAPEdit);
        form->addRow(QStringLiteral("Confirmer mot de passe :"), ConfirmMotDePasseEdit);
        contenu->addLayout(form);
        contenu->addStretch();
    }

    // End.
    Panel6 = new QWidget;
    Panel6->setObjectName(QStringLiteral("Panel6"));
    {
        QVBoxLayout* contenu = pageAvecImage(Panel6);
        contenu->addWidget(
            texte(QStringLiteral("L'Assistant a terminé la configuration de AcademiaPilot"), Panel6, 5, true));
        contenu->addStretch();
    }

    for (QWidget* page : {Panel1, Panel5, Panel4, Panel2, Panel6})
        Pages->addWidget(page);

    BitBtn3 = new QPushButton(QStringLiteral("&Précédent"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    BitBtn4 = new QPushButton(QStringLiteral("&Suivant"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setDefault(true);
    BitBtn5 = new QPushButton(QStringLiteral("&Quitter"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TAssistantConfig::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TAssistantConfig::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TAssistantConfig::BitBtn5Click);

    auto* barre = new QWidget(this);
    barre->setGeometry(0, kHauteur - kBarreBoutons, kLargeur, kBarreBoutons);
    auto* boutons = new QHBoxLayout(barre);
    boutons->setContentsMargins(12, 10, 12, 12);
    boutons->addStretch();
    boutons->addWidget(BitBtn3);
    boutons->addWidget(BitBtn4);
    boutons->addSpacing(16);
    boutons->addWidget(BitBtn5);
    auto* ligne = new QFrame(this);
    ligne->setFrameShape(QFrame::HLine);
    ligne->setFrameShadow(QFrame::Sunken);
    ligne->setGeometry(0, kHauteur - kBarreBoutons - 1, kLargeur, 2);

    // As the start-up sequence opens it: welcome page, no way back yet.
    afficher(Panel1);
    BitBtn3->hide();
    BitBtn4->show();
    Etape = 0;
    Num = 1;
}

void TAssistantConfig::afficher(QWidget* page) {
    Pages->setCurrentWidget(page);
}

void TAssistantConfig::BitBtn4Click() {
    switch (Etape) {
    case 0:
        afficher(Panel5);
        Etape = 1;
        BitBtn3->show();
        BitBtn4->show();
        AnneeScolaireEdit->setFocus();
        break;
    case 1:
        etapeAnnee();
        break;
    case 2:
        // A name of blanks only would be stored empty once trimmed.
        if (NomEtablissementEdit->text().trimmed().isEmpty()) {
            dialogs().error(QStringLiteral("Veuillez entrer le nom de l'établissement scolaire."));
            return;
        }
        afficher(Panel2);
        Etape = 3;
        break;
    case 3:
        if (LoginEdit->text().length() <= 3) {
            dialogs().error(QStringLiteral("Veuillez entrer un login d'au moins quatre caractères."));
            return;
        }
        // The first account holds every administration right: an empty or
        // short password would leave the school's records open to anyone.
        if (MotDePasseAPEdit->text().size() < kLongueurMinimaleMotDePasse) {
            dialogs().error(kMotDePasseTropCourt);
            return;
        }
        if (MotDePasseAPEdit->text() != ConfirmMotDePasseEdit->text()) {
            dialogs().error(QStringLiteral("La confirmation du mot de passe est incorrecte."));
            return;
        }
        if (const QString refus = RefusMotDePasse(MotDePasseAPEdit->text()); !refus.isEmpty()) {
            dialogs().error(refus);
            return;
        }
        afficher(Panel6);
        BitBtn4->setText(QStringLiteral("&Terminer"));
        Etape = 4;
        break;
    case 4:
        terminer();
        break;
    default:
        break;
    }
}

void TAssistantConfig::etapeAnnee() {
    const QString code = annee();
    const ConnectionSettings& s = m_session;
    if (!TestDatabaseConnection(BaseInstallation, s.Utilisateur, s.MotDePasse, s.Port, s.Serveur)) {
        dialogs().information(QStringLiteral("LA BASE DE DONNEE N'EXISTE PAS"));
        return;
    }
    const QString base = NomBaseDeDonneesAnnee(code);
    if (!TestDatabaseConnection(base, s.Utilisateur, s.MotDePasse, s.Port, s.Serveur)) {
        dialogs().information(QStringLiteral("LA BASE DE DONNEE POUR L'ANNEE ") + code +
                              QStringLiteral(" N'EXISTE PAS"));
        return;
    }
    TAPDataModule& dm = TAPDataModule::instance();
    try {
        dm.setParameters(Connexion::Installation, s, BaseInstallation);
        dm.setParameters(Connexion::Annee, s, base);
        // Decided again at each pass: the user may have come back and typed
        // another year.
        ConfigurationVide = dm.select(Connexion::Annee, QStringLiteral("SELECT nom_fr FROM configuration")).isEmpty();
        const bool connue =
            !dm.select(Connexion::Installation,
                       QStringLiteral("SELECT code, active, date_debut, date_fin FROM annee_scolaire WHERE code = :code"),
                       {{QStringLiteral("code"), code}})
                 .isEmpty();
        flag = !connue;
        dm.CloseAllDataSet();
        if (!connue || ConfigurationVide) {
            afficher(Panel4);
            Etape = 2;
            Num = 1;
        } else {
            Num = 0;
            afficher(Panel6);
            BitBtn4->setText(QStringLiteral("&Terminer"));
            Etape = 4;
        }
    } catch (const AppError& e) {
        dialogs().error(kErreur + e.message());
    }
}

void TAssistantConfig::terminer() {
    TAPDataModule& dm = TAPDataModule::instance();
    const QString code = annee();
    const QString nomEtablissement = NomEtablissementEdit->text().trimmed();
    const QString login = LoginEdit->text();
    try {
        const QString aujourdhui = GetServerDateTime().toString(QStringLiteral("yyyy/MM/dd"));
        // Every write runs in one transaction of the year connection, the
        // installation's list of years reached by its qualified name on the
        // same server: a failure at any statement leaves neither a year
        // without its administrator nor an administrator without its year.
        const QString annees = QStringLiteral("`") + BaseInstallation + QStringLiteral("`.`annee_scolaire`");
        TransactionGuard transaction;
        if (flag) {
            dm.execute(Connexion::Annee,
                       QStringLiteral("UPDATE ") + annees +
                           QStringLiteral(" SET active = '0', date_fin = :date_fin WHERE active = '1'"),
                       {{QStringLiteral("date_fin"), aujourdhui}});
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO ") + annees +
                           QStringLiteral("(code, active, date_debut, nom_etablissement)\n"
                                          "VALUES(:code, :active, :date_debut, :nom_etablissement)"),
                       {{QStringLiteral("code"), code},
                        {QStringLiteral("active"), QStringLiteral("1")},
                        {QStringLiteral("date_debut"), aujourdhui},
                        {QStringLiteral("nom_etablissement"), nomEtablissement}});
        }
        if (ConfigurationVide) {
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO CONFIGURATION(nom_fr, devise_fr, localisation, telephone, fax, "
                                      "adresse)\nVALUES(:nom, :devise, :localisation, :telephone, :fax, :adresse)"),
                       {{QStringLiteral("nom"), nomEtablissement},
                        {QStringLiteral("devise"), DeviseEdit->text()},
                        {QStringLiteral("localisation"), LocalisationEdit->text()},
                        {QStringLiteral("telephone"), TelephoneEdit->text()},
                        {QStringLiteral("fax"), FaxEdit->text()},
                        {QStringLiteral("adresse"), AdresseEdit->text()}});
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO utilisateur(login, pass, etat, nom)\nVALUES(:login, ") +
                           HachageMotDePasse(QStringLiteral(":pass")) + QStringLiteral(", :etat, :nom)"),
                       {{QStringLiteral("login"), login},
                        {QStringLiteral("pass"), MotDePasseAPEdit->text()},
                        {QStringLiteral("etat"), QStringLiteral("1")},
                        {QStringLiteral("nom"), NomUtilisateurEdit->text()}});
            // The administrator's rights in one statement, every value bound.
            QStringList lignes;
            SqlParams valeurs;
            const QStringList& droits = DroitsPremierAdministrateur();
            for (int i = 0; i < droits.size(); ++i) {
                lignes << QStringLiteral("(:utilisateur%1, :droit%1)").arg(i);
                valeurs.append({QStringLiteral("utilisateur%1").arg(i), login});
                valeurs.append({QStringLiteral("droit%1").arg(i), droits[i]});
            }
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO droits(utilisateur, droit)\nVALUES ") +
                           lignes.join(QStringLiteral(",\n")),
                       valeurs);
        }
        transaction.commit();
    } catch (const AppError& e) {
        dialogs().error(kErreur + e.message());
        return;
    }

    dialogs().information(QStringLiteral("PARAMETRES ENREGISTRES AVEC SUCCES"));
    m_session.AnneeActive = true;
    m_session.Annee = code;
    m_session.BaseDeDonnees = NomBaseDeDonneesAnnee(code);
    m_session.Login = login;
    m_session.Name = NomUtilisateurEdit->text();
    // The administrator's password stays with the server, not in the session.
    MotDePasseAPEdit->clear();
    ConfirmMotDePasseEdit->clear();
    OK = true;
    accept();
}

void TAssistantConfig::BitBtn3Click() {
    switch (Etape) {
    case 1:
        afficher(Panel1);
        Etape = 0;
        BitBtn3->hide();
        break;
    case 2:
        afficher(Panel5);
        Etape = 1;
        break;
    case 3:
        afficher(Panel4);
        Etape = 2;
        break;
    case 4:
        afficher(Num == 1 ? Panel2 : Panel5);
        Etape = Num == 1 ? 3 : 1;
        BitBtn4->setText(QStringLiteral("&Suivant"));
        break;
    default:
        break;
    }
    BitBtn4->show();
}

void TAssistantConfig::BitBtn5Click() {
    // The caller ends the program when the wizard did not complete.
    if (dialogs().confirmYesNo(QStringLiteral("Voulez-vous quitter le logiciel et le paramètrer plus tard?")))
        QDialog::reject();
}

void TAssistantConfig::reject() {
    BitBtn5Click();
}
