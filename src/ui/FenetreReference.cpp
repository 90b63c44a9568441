#include "ui/FenetreReference.h"

#include <QRegularExpression>

#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/Errors.h"
#include "data/Utilitaires.h"
#include "ui/CentrerFenetre.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/GrilleSql.h"
#include "ui/LimiteSaisie.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

SqlParams Liaisons(const QList<std::pair<QString, QString>>& liaisons, const SqlRow& ligne) {
    SqlParams params;
    for (const auto& [parametre, champ] : liaisons)
        params.append({parametre, ligne.value(champ)});
    return params;
}

}  // namespace

QString CleDoublon(const QString& texte) {
    QString cle;
    cle.reserve(texte.size());
    for (const QChar c : texte) {
        if (c == QLatin1Char(' '))
            continue;
        cle += (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
    }
    return cle;
}

void RefuserDoublonSousVerrou(const QString& sql, const QList<std::pair<QString, QString>>& champs,
                              const QString& message, GenreBoite genre) {
    if (ConflitDoublon(TAPDataModule::instance().select(Connexion::Annee, sql + QStringLiteral(" FOR UPDATE")), champs))
        Abandonner(message, genre);
}

void EcrireSansDoublon(const std::function<void()>& ecrire, const QString& message, GenreBoite genre) {
    try {
        ecrire();
    } catch (const DbError& e) {
        if (e.serverCode() != kErreurCleEnDouble)
            throw;
        Refuser({{true, message, genre}});
        throw Abandon{};
    }
}

QLineEdit* CreerSaisie(QWidget* parent, const QString& nom, int longueur, bool majuscules) {
    auto* saisie = new QLineEdit(parent);
    saisie->setObjectName(nom);
    LimiterSaisie(saisie, longueur);
    if (majuscules) {
        QObject::connect(saisie, &QLineEdit::textChanged, saisie, [saisie](const QString& texte) {
            const QString capitales = texte.toUpper();
            if (capitales == texte)
                return;
            const int curseur = saisie->cursorPosition();
            saisie->setText(capitales);
            saisie->setCursorPosition(curseur);
        });
    }
    return saisie;
}

TFenetreReference::TFenetreReference(const Forme& forme, QWidget* parent)
    : QDialog(parent), m_forme(forme), m_tri(forme.tris, forme.triInitial, forme.regleSens) {
    Liste = new TListeRecherche(m_forme.liste, [this](const TListeRecherche&) { return Requete(); }, this);
    if (!m_forme.titreRecherche.isEmpty()) {
        auto* groupe = new QGroupBox(m_forme.titreRecherche, Liste);
        groupe->setObjectName(QStringLiteral("GroupBoxRecherche"));
        auto* ligne = new QHBoxLayout(groupe);
        ligne->addWidget(Liste->Texte);
        Liste->ligneFiltres()->addWidget(groupe, 1);
    }
    connect(Liste->Grille, &TGrilleSql::titreClique, this, [this](const QString& champ) {
        if (m_tri.Cliquer(champ))
            Rafraichirtab();
    });

    BoutonNouveau = CreerBouton(this, m_forme.texteNouveau, m_forme.nomNouveau);
    BoutonModifier = CreerBouton(this, QStringLiteral("&Modifier"), m_forme.nomModifier);
    BoutonSupprimer = CreerBouton(this, QStringLiteral("&Supprimer"), m_forme.nomSupprimer);
    BoutonFermer = CreerBouton(this, QStringLiteral("&Fermer"), m_forme.nomFermer);

    Panneau = new QGroupBox(this);
    Panneau->setObjectName(QStringLiteral("Panel1"));
    m_formulaire = new QFormLayout;
    m_formulaire->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    BoutonValider = CreerBouton(Panneau, m_forme.texteValider, m_forme.nomValider);
    BoutonAnnuler = CreerBouton(Panneau, QStringLiteral("&Annuler"), m_forme.nomAnnuler);
    BoutonFermerPanneau = CreerBouton(Panneau, m_forme.texteFermerPanneau, m_forme.nomFermerPanneau);
    auto* colonnePanneau = new QVBoxLayout(Panneau);
    colonnePanneau->addLayout(m_formulaire);
    colonnePanneau->addLayout(LigneBoutons({}, {BoutonValider, BoutonAnnuler, BoutonFermerPanneau}));

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(LigneBoutons({BoutonNouveau, BoutonModifier, BoutonSupprimer}, {BoutonFermer}));
    colonne->addWidget(Panneau);
    Panneau->hide();

    connect(BoutonNouveau, &QPushButton::clicked, this, &TFenetreReference::NouveauClick);
    connect(BoutonModifier, &QPushButton::clicked, this, &TFenetreReference::ModifierClick);
    connect(BoutonSupprimer, &QPushButton::clicked, this, &TFenetreReference::SupprimerClick);
    connect(BoutonFermer, &QPushButton::clicked, this, &QDialog::close);
    connect(BoutonValider, &QPushButton::clicked, this, &TFenetreReference::ValiderClick);
    connect(BoutonAnnuler, &QPushButton::clicked, this, &TFenetreReference::AnnulerClick);
    connect(BoutonFermerPanneau, &QPushButton::clicked, this, &TFenetreReference::FermerPanneauClick);

    // Keyboard paths of the list: Enter or a double click modifies, Insert
    // creates, Delete deletes (each only when its button is enabled).
    const auto siActif = [](QPushButton* bouton) {
        return [bouton] {
            if (bouton->isEnabled())
                bouton->click();
        };
    };
    connect(Liste, &TListeRecherche::activee, this, siActif(BoutonModifier));
    const QList<std::pair<QKeySequence, QPushButton*>> touches = {
        {QKeySequence(Qt::Key_Insert), BoutonNouveau},
        {QKeySequence(Qt::Key_Delete), BoutonSupprimer},
        {QKeySequence(Qt::Key_F2), BoutonModifier}};
    for (const auto& [touche, bouton] : touches) {
        auto* raccourci = new QShortcut(touche, Liste->Grille, nullptr, nullptr, Qt::WidgetShortcut);
        connect(raccourci, &QShortcut::activated, this, siActif(bouton));
    }
    resize(m_forme.largeur, m_forme.hauteurConsultation);
}

void TFenetreReference::Preparer() {
    const bool depuisPanneau = m_enEdition;
    m_enEdition = false;
    Panneau->hide();
    ActiverListe(true);
    // The panel took the focus with it: the keys of the list (Insert, F2,
    // Delete, Escape) must work again at once.
    if (depuisPanneau)
        Liste->Grille->setFocus();
    setHauteur(m_forme.hauteurConsultation);
    CentrerFenetre(this);
}

void TFenetreReference::setHauteur(int hauteur) {
    // The layout first takes in the panel just shown or hidden: otherwise
    // the minimum height of the edit state would still hold and leave the
    // browsing window taller than its list and buttons.
    layout()->activate();
    resize(width(), hauteur);
}

void TFenetreReference::ActiverListe(bool actif) {
    const bool droit = DroitDetenuAnneeActive(m_forme.droit);
    BoutonNouveau->setEnabled(actif && droit);
    BoutonModifier->setEnabled(actif && droit);
    BoutonSupprimer->setEnabled(actif && droit);
    BoutonFermer->setEnabled(actif);
    Liste->setEnabled(actif);
    BoutonNouveau->setDefault(actif);
    BoutonValider->setDefault(!actif);
}

void TFenetreReference::Rafraichirtab() {
    Liste->Rafraichir();
}

void TFenetreReference::ouvrirPanneau(Mode mode) {
    Bouton = mode;
    m_enEdition = true;
    ActiverListe(false);
    Panneau->show();
    setHauteur(m_forme.hauteurEdition);
    CentrerFenetre(this);
}

void TFenetreReference::NouveauClick() {
    m_ligne.reset();
    ouvrirPanneau(Creation);
    PreparerCreation();
}

void TFenetreReference::ModifierClick() {
    const auto ligne = Liste->LigneCourante();
    if (Refuser({{!ligne, m_forme.listeVideModifier.texte, m_forme.listeVideModifier.genre}}))
        return;
    m_ligne = ligne;
    ouvrirPanneau(Modification);
    PreparerModification(*ligne);
}

void TFenetreReference::AnnulerClick() {
    if (m_enEdition)
        AnnulerSaisie();
}

void TFenetreReference::AnnulerSaisie() {
    if (Bouton == Modification && m_ligne)
        PreparerModification(*m_ligne);
    else
        ViderChamps();
}

void TFenetreReference::FermerPanneauClick() {
    ViderChamps();
    Preparer();
    Rafraichirtab();
}

void TFenetreReference::reject() {
    if (m_enEdition) {
        FermerPanneauClick();
        return;
    }
    QDialog::reject();
}

bool ConflitDoublon(const SqlRows& lignes, const QList<std::pair<QString, QString>>& champs, const QString& cle,
                    const QString& soi) {
    const QString cleSoi = CleDoublon(soi);
    for (const SqlRow& ligne : lignes) {
        if (!cle.isEmpty() && CleDoublon(ligne.text(cle)) == cleSoi)
            continue;
        for (const auto& [champ, saisie] : champs)
            if (CleDoublon(ligne.text(champ)) == CleDoublon(saisie))
                return true;
    }
    return false;
}

bool TFenetreReference::doublonTrouve(const SqlRows& lignes, bool creation) {
    const QString cle = creation || !m_ligne ? QString() : Cle();
    const QString soi = cle.isEmpty() ? QString() : m_ligne->text(cle);
    for (const Doublon& doublon : Doublons(creation)) {
        if (ConflitDoublon(lignes, doublon.champs, cle, soi)) {
            Refuser({{true, doublon.message.texte, doublon.message.genre}});
            return true;
        }
    }
    return false;
}

void TFenetreReference::ValiderClick() {
    if (!m_enEdition)
        return;
    const bool creation = Bouton == Creation;
    if (ChampsRefuses())
        return;
    SqlRows lignes;
    if (!Lire([&] { lignes = TAPDataModule::instance().select(Connexion::Annee, RequeteDoublons()); }))
        return;
    if (doublonTrouve(lignes, creation))
        return;
    const QList<Doublon> doublons = Doublons(creation);
    const Message cleEnDouble = doublons.isEmpty() ? Message{} : doublons.first().message;
    const bool ecrit = Executer([&] {
        // Another workstation may have saved the same name since the walk
        // above. Read again, locking every row of the table (and the room
        // for new ones): creators and modifiers of the table then go one at
        // a time until the commit, and each sees what the last one saved.
        // Taken before the modified row's own lock, always in that order,
        // so that two modifiers cannot hold each other up.
        const QString verrou = RequeteDoublons() + QStringLiteral(" FOR UPDATE");
        if (doublonTrouve(TAPDataModule::instance().select(Connexion::Annee, verrou), creation))
            throw Abandon{};
        if (!creation)
            verrouillerLigneModifiee();
        if (doublons.isEmpty())
            Ecrire(creation);
        else
            EcrireSansDoublon([&] { Ecrire(creation); }, cleEnDouble.texte, cleEnDouble.genre);
    });
    if (ecrit) {
        if (creation)
            ApresCreation();
        else
            ApresModification();
    }
    CentrerFenetre(this);
}

bool TFenetreReference::verrouillerLigne(const SqlRow& ligne) {
    // Identifiers from the window's own fixed declarations, checked all the
    // same since they reach the statement's text.
    static const QRegularExpression identifiant(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_]+")));
    if (!identifiant.match(Table()).hasMatch() || !identifiant.match(Cle()).hasMatch())
        throw AppError(QStringLiteral("Aucun enregistrement à modifier."));
    return !TAPDataModule::instance()
                .select(Connexion::Annee, QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :cle FOR UPDATE").arg(Cle(), Table()),
                        {{QStringLiteral("cle"), ligne.value(Cle())}})
                .isEmpty();
}

void TFenetreReference::verrouillerLigneModifiee() {
    if (!m_ligne)
        throw AppError(QStringLiteral("Aucun enregistrement à modifier."));
    // Another workstation removed the row since the list was read: the
    // change would touch nothing and still be reported as done.
    if (!verrouillerLigne(*m_ligne))
        throw AppError(QStringLiteral("Cet enregistrement a été supprimé depuis un autre poste. "
                                      "Fermez le panneau et actualisez la liste."));
}

void TFenetreReference::ApresCreation() {
    Rafraichirtab();
    ViderChamps();
}

void TFenetreReference::ApresModification() {
    FermerPanneauClick();
}

bool TFenetreReference::gardeBloque(const SqlRow& ligne, bool dansTransaction) {
    for (const Garde& garde : Gardes()) {
        SqlRows lignes;
        const auto lire = [&] {
            lignes = TAPDataModule::instance().select(Connexion::Annee, garde.sql, Liaisons(garde.liaisons, ligne));
        };
        if (dansTransaction)
            lire();
        else if (!Lire(lire))
            return true;
        const bool bloque = garde.bloque ? garde.bloque(lignes, ligne) : !lignes.isEmpty();
        if (bloque) {
            if (garde.son)
                PlayFailureSound();
            AfficherBoite(garde.message.genre, garde.message.texte);
            return true;
        }
    }
    return false;
}

void TFenetreReference::SupprimerClick() {
    const auto ligne = Liste->LigneCourante();
    if (Refuser({{!ligne, m_forme.listeVideSupprimer.texte, m_forme.listeVideSupprimer.genre}}))
        return;
    if (gardeBloque(*ligne, false))
        return;
    if (!dialogs().confirmYesNo(m_forme.confirmation))
        return;
    // The guards are read again inside the transaction: another workstation
    // may have attached a row to this one while the question was shown.
    // The row itself is locked before anything that hangs on it, as the
    // week grids' save locks the classes and rooms it names before their
    // courses: whichever comes second waits for the other to end, and
    // neither holds what the other needs.
    const bool supprime = Executer(
        [&] {
            verrouillerLigne(*ligne);
            if (gardeBloque(*ligne, true))
                throw Abandon{};
            Supprimer(*ligne);
        },
        m_forme.echecSuppression);
    if (supprime)
        Rafraichirtab();
}
