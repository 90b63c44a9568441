/*
 * Runs a reference table window from a Forme: a searchable, sortable list with a hidden edit panel
 * whose fields come from DeclarerChamps. Nouveau and Modifier open the panel and disable the list.
 * Valider checks required fields, refuses duplicates read once unlocked and once under FOR UPDATE
 * inside a transaction, then writes an INSERT or UPDATE built from the declared fields. Supprimer
 * runs the guards, asks, then locks, checks the guards again and deletes in one transaction. Table
 * and column names are checked before they reach statement text.
 */
#include "ui/FenetreReference.h"

#include <QRegularExpression>

#include <algorithm>

#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/Errors.h"
#include "data/Utilitaires.h"
#include "ui/CentrerFenetre.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Formulaire.h"
#include "ui/GrilleSql.h"
#include "ui/LimiteSaisie.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Identifiers from the windows' own fixed declarations, checked all the
// same since they reach a statement's text.
void VerifierIdentifiants(const QStringList& noms) {
    // Letters and underscores only, over the whole name: a name with a digit, a space or a dot,
    // such as "code2", is refused before the statement is built.
    static const QRegularExpression identifiant(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_]+")));
    for (const QString& nom : noms)
        if (!identifiant.match(nom).hasMatch())
            throw AppError(QStringLiteral("Aucun enregistrement à modifier."));
}

// Binds each guard parameter to the named field of the chosen row, e.g. {"id", "IdSalle"} gives
// :id the row's IdSalle.
SqlParams Liaisons(const QList<std::pair<QString, QString>>& liaisons, const SqlRow& ligne) {
    SqlParams params;
    for (const auto& [parametre, champ] : liaisons)
        params.append({parametre, ligne.value(champ)});
    return params;
}

}  // namespace

// Duplicate comparison key: spaces removed and only A to Z lowered, so "Salle A 1" and "salleA1"
// both give "sallea1"; an accented capital such as É stays as it is.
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
    // Inside a transaction the FOR UPDATE locks last until it ends; no row is set aside as the one
    // being edited, so every row read counts.
    if (ConflitDoublon(TAPDataModule::instance().select(Connexion::Annee, sql + QStringLiteral(" FOR UPDATE")), champs))
        Abandonner(message, genre);
}

// The server's duplicate-key error, once both reads have passed, is shown as the given refusal and
// turned into an Abandon; any other database error is rethrown unchanged.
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

// A null QVariant rather than 0 when the control is not a line edit or its text is no integer:
// "12" gives 12, "" or "12a" gives null, which ChampsRefuses' default rule treats as missing.
QVariant EntierSaisi(const QWidget* saisie) {
    bool entier = false;
    const auto* ligne = qobject_cast<const QLineEdit*>(saisie);
    const int valeur = ligne ? ligne->text().toInt(&entier) : 0;
    return entier ? QVariant(valeur) : QVariant();
}

QLineEdit* CreerSaisie(QWidget* parent, const QString& nom, int longueur, bool majuscules) {
    auto* saisie = new QLineEdit(parent);
    saisie->setObjectName(nom);
    LimiterSaisie(saisie, longueur);
    if (majuscules)
        SaisieEnMajuscules(saisie);
    return saisie;
}

FenetreReference::FenetreReference(const Forme& forme, QWidget* parent)
    : QDialog(parent), m_forme(forme), m_tri(forme.tris, forme.triInitial, forme.regleSens) {
    Liste = new ListeRecherche(m_forme.liste, [this](const ListeRecherche&) { return Requete(); }, this);
    // The search text gets a titled frame only when the form gives a title; the frame then takes
    // the stretch of the filter row.
    if (!m_forme.titreRecherche.isEmpty()) {
        auto* groupe = new QGroupBox(m_forme.titreRecherche, Liste);
        groupe->setObjectName(QStringLiteral("GroupBoxRecherche"));
        auto* ligne = new QHBoxLayout(groupe);
        ligne->addWidget(Liste->Texte);
        Liste->ligneFiltres()->addWidget(groupe, 1);
    }
    connect(Liste->Grille, &GrilleSql::titreClique, this, [this](const QString& champ) {
        // The list is read again only when Cliquer returns true for the clicked column.
        if (m_tri.Cliquer(champ))
            Rafraichirtab();
    });

    BoutonNouveau = CreerBouton(this, m_forme.texteNouveau, m_forme.nomNouveau);
    BoutonModifier = CreerBouton(this, QStringLiteral("&Modifier"), m_forme.nomModifier);
    BoutonSupprimer = CreerBouton(this, QStringLiteral("&Supprimer"), m_forme.nomSupprimer);
    BoutonFermer = CreerBouton(this, QStringLiteral("&Fermer"), m_forme.nomFermer);

    // The edit panel is built once and shown only while a row is created or modified; its form
    // layout receives the fields of DeclarerChamps.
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

    connect(BoutonNouveau, &QPushButton::clicked, this, &FenetreReference::NouveauClick);
    connect(BoutonModifier, &QPushButton::clicked, this, &FenetreReference::ModifierClick);
    connect(BoutonSupprimer, &QPushButton::clicked, this, &FenetreReference::SupprimerClick);
    connect(BoutonFermer, &QPushButton::clicked, this, &QDialog::close);
    connect(BoutonValider, &QPushButton::clicked, this, &FenetreReference::ValiderClick);
    connect(BoutonAnnuler, &QPushButton::clicked, this, &FenetreReference::AnnulerClick);
    connect(BoutonFermerPanneau, &QPushButton::clicked, this, &FenetreReference::FermerPanneauClick);

    // Keyboard paths of the list: Enter or a double click modifies, Insert
    // creates, Delete deletes (each only when its button is enabled).
    const auto siActif = [](QPushButton* bouton) {
        // Testing isEnabled makes the keys obey the same rules as the buttons: without the right
        // for the active year, or while the panel is open, they do nothing.
        return [bouton] {
            if (bouton->isEnabled())
                bouton->click();
        };
    };
    connect(Liste, &ListeRecherche::activee, this, siActif(BoutonModifier));
    const QList<std::pair<QKeySequence, QPushButton*>> touches = {
        {QKeySequence(Qt::Key_Insert), BoutonNouveau},
        {QKeySequence(Qt::Key_Delete), BoutonSupprimer},
        {QKeySequence(Qt::Key_F2), BoutonModifier}};
    for (const auto& [touche, bouton] : touches) {
        // WidgetShortcut: the keys act only while the grid has focus, so Delete in the search text
        // or in a panel field edits text instead of deleting a row.
        auto* raccourci = new QShortcut(touche, Liste->Grille, nullptr, nullptr, Qt::WidgetShortcut);
        connect(raccourci, &QShortcut::activated, this, siActif(bouton));
    }
    resize(m_forme.largeur, m_forme.hauteurConsultation);
}

void FenetreReference::Preparer() {
    // depuisPanneau remembers whether the panel was open before the state is cleared.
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

void FenetreReference::setHauteur(int hauteur) {
    // The layout first takes in the panel just shown or hidden: otherwise
    // the minimum height of the edit state would still hold and leave the
    // browsing window taller than its list and buttons.
    layout()->activate();
    resize(width(), hauteur);
}

void FenetreReference::ActiverListe(bool actif) {
    // The three edit buttons need both the browsing state and the form's right for the active
    // year; Fermer needs only the browsing state. The default button moves so Enter creates while
    // browsing and validates while editing.
    const bool droit = DroitDetenuAnneeActive(m_forme.droit);
    BoutonNouveau->setEnabled(actif && droit);
    BoutonModifier->setEnabled(actif && droit);
    BoutonSupprimer->setEnabled(actif && droit);
    BoutonFermer->setEnabled(actif);
    Liste->setEnabled(actif);
    BoutonNouveau->setDefault(actif);
    BoutonValider->setDefault(!actif);
}

void FenetreReference::Rafraichirtab() {
    Liste->Rafraichir();
}

void FenetreReference::ouvrirPanneau(Mode mode) {
    // Bouton keeps the mode that ValiderClick and AnnulerSaisie consult until the next opening.
    Bouton = mode;
    m_enEdition = true;
    ActiverListe(false);
    Panneau->show();
    setHauteur(m_forme.hauteurEdition);
    CentrerFenetre(this);
}

void FenetreReference::NouveauClick() {
    m_ligne.reset();
    ouvrirPanneau(Creation);
    // Key fields left read-only by a previous modification must be typed again for a new row.
    for (const ChampPlace& place : m_champs)
        if (place.champ.cleSaisie)
            if (auto* saisie = qobject_cast<QLineEdit*>(place.controle))
                saisie->setReadOnly(false);
    PreparerCreation();
}

void FenetreReference::ModifierClick() {
    const auto ligne = Liste->LigneCourante();
    if (Refuser({{!ligne, m_forme.listeVideModifier.texte, m_forme.listeVideModifier.genre}}))
        return;
    // The row is kept as read from the list; its key value is what the lock and the UPDATE target
    // later.
    m_ligne = ligne;
    ouvrirPanneau(Modification);
    PreparerModification(*ligne);
}

void FenetreReference::AnnulerClick() {
    if (m_enEdition)
        AnnulerSaisie();
}


void FenetreReference::FermerPanneauClick() {
    // The list is read again so that rows saved while the panel was open appear.
    ViderChamps();
    Preparer();
    Rafraichirtab();
}

void FenetreReference::reject() {
    // Escape reaches reject: while editing it closes the panel, and a second Escape closes the
    // window.
    if (m_enEdition) {
        FermerPanneauClick();
        return;
    }
    QDialog::reject();
}

bool ConflitDoublon(const SqlRows& lignes, const QList<std::pair<QString, QString>>& champs, const QString& cle,
                    const QString& soi) {
    // The edited row's own key goes through the same lowering, so that row never conflicts with
    // itself; with an empty cle every row is compared. Example: editing row 7 named "Lab", row 7
    // is skipped while row 9 named "lab " conflicts.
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

bool FenetreReference::doublonTrouve(const SqlRows& lignes, bool creation) {
    // A creation, or a modification without a row, compares with every row; otherwise the edited
    // row's key value is excluded.
    const QString cle = creation || !m_ligne ? QString() : Cle();
    const QString soi = cle.isEmpty() ? QString() : m_ligne->text(cle);
    // Rules are tried in order and only the first conflict is reported.
    for (const Doublon& doublon : Doublons(creation)) {
        if (ConflitDoublon(lignes, doublon.champs, cle, soi)) {
            Refuser({{true, doublon.message.texte, doublon.message.genre}});
            return true;
        }
    }
    return false;
}

void FenetreReference::ValiderClick() {
    if (!m_enEdition)
        return;
    const bool creation = Bouton == Creation;
    // Required fields are checked before any reading, so a blank entry never reaches the database.
    if (ChampsRefuses())
        return;
    SqlRows lignes;
    // A first unlocked read gives the usual refusal quickly; a failed read stops here.
    if (!Lire([&] { lignes = TAPDataModule::instance().select(Connexion::Annee, RequeteDoublons()); }))
        return;
    if (doublonTrouve(lignes, creation))
        return;
    const QList<Doublon> doublons = Doublons(creation);
    // The first rule's message also stands for a duplicate-key error from the server, which names
    // no rule.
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
        // Only a committed write leads on; after a failure or an Abandon the panel stays open with
        // the input as typed.
        if (creation)
            ApresCreation();
        else
            ApresModification();
    }
    CentrerFenetre(this);
}

bool FenetreReference::verrouillerLigne(const SqlRow& ligne) {
    // Table and key reach the statement text, the key value goes as a parameter; the lock holds
    // until the transaction ends, and an empty result means the row no longer exists.
    VerifierIdentifiants({Table(), Cle()});
    return !TAPDataModule::instance()
                .select(Connexion::Annee, QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :cle FOR UPDATE").arg(Cle(), Table()),
                        {{QStringLiteral("cle"), ligne.value(Cle())}})
                .isEmpty();
}

void FenetreReference::verrouillerLigneModifiee() {
    // Without a row there is no key to update, so the write is refused before any statement.
    if (!m_ligne)
        throw AppError(QStringLiteral("Aucun enregistrement à modifier."));
    // Another workstation removed the row since the list was read: the
    // change would touch nothing and still be reported as done.
    if (!verrouillerLigne(*m_ligne))
        throw AppError(QStringLiteral("Cet enregistrement a été supprimé depuis un autre poste. "
                                      "Fermez le panneau et actualisez la liste."));
}


void FenetreReference::ApresModification() {
    FermerPanneauClick();
}

bool FenetreReference::gardeBloque(const SqlRow& ligne, bool dansTransaction) {
    // Each guard is a statement with parameters taken from the row: by default any row found
    // blocks, unless the guard's own bloque decides from the rows read.
    for (const Garde& garde : Gardes()) {
        SqlRows lignes;
        const auto lire = [&] {
            lignes = TAPDataModule::instance().select(Connexion::Annee, garde.sql, Liaisons(garde.liaisons, ligne));
        };
        // Inside a transaction the read runs directly and an error propagates to it; outside, a
        // read Lire reports as failed counts as blocking, so the deletion stops.
        if (dansTransaction)
            lire();
        else if (!Lire(lire))
            return true;
        const bool bloque = garde.bloque ? garde.bloque(lignes, ligne) : !lignes.isEmpty();
        if (bloque) {
            // The first blocking guard shows its own message, with the failure sound when asked,
            // and ends the walk.
            if (garde.message.son)
                PlayFailureSound();
            AfficherBoite(garde.message.genre, garde.message.texte);
            return true;
        }
    }
    return false;
}

void FenetreReference::SupprimerClick() {
    const auto ligne = Liste->LigneCourante();
    if (Refuser({{!ligne, m_forme.listeVideSupprimer.texte, m_forme.listeVideSupprimer.genre}}))
        return;
    // A first guard pass before the question spares the user a confirmation that would only be
    // refused.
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

void FenetreReference::DeclarerChamps(const QList<Champ>& champs) {
    // Each declared control must exist among the panel's children under its widget name; otherwise
    // qFatal stops the program.
    for (const Champ& champ : champs) {
        auto* controle = Panneau->findChild<QWidget*>(champ.widget);
        if (!controle)
            qFatal("%s: no control named %s", metaObject()->className(), qPrintable(champ.widget));
        m_champs.append({champ, controle});
        // A field without a label is still read, shown and written, but not placed in the form.
        if (champ.libelle.isEmpty())
            continue;
        if (champ.aCote.isEmpty()) {
            m_formulaire->addRow(champ.libelle, controle);
            continue;
        }
        // The field takes the room its row leaves; a control of fixed width
        // beside it (a button) keeps its width.
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(controle, 1);
        for (const QString& nom : champ.aCote) {
            auto* voisin = Panneau->findChild<QWidget*>(nom);
            if (!voisin)
                qFatal("%s: no control named %s", metaObject()->className(), qPrintable(nom));
            // E.g. a field with a fixed-width button beside it: the field gets stretch 1, the
            // button 0 and keeps its size; any other neighbour shares the room.
            ligne->addWidget(voisin, voisin->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed ? 0 : 1);
        }
        m_formulaire->addRow(champ.libelle, ligne);
    }
}

const FenetreReference::ChampPlace* FenetreReference::champ(const QString& colonne) const {
    // A linear walk returning the first field declared for the column, so declaration order
    // decides among duplicates.
    for (const ChampPlace& place : m_champs)
        if (place.champ.colonne == colonne)
            return &place;
    return nullptr;
}

QWidget* FenetreReference::PremierChamp() const {
    return m_champs.isEmpty() ? nullptr : m_champs.first().controle;
}

QVariant FenetreReference::Valeur(const QString& colonne) const {
    const ChampPlace* place = champ(colonne);
    if (!place)
        return {};
    // A field's own reader wins; otherwise only line edits and plain text edits give a value, and
    // any other control, combo boxes included, gives a null QVariant.
    if (place->champ.lire)
        return place->champ.lire(place->controle);
    if (const auto* saisie = qobject_cast<const QLineEdit*>(place->controle))
        return saisie->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(place->controle))
        return memo->toPlainText();
    return {};
}

void FenetreReference::afficher(const ChampPlace& place, const SqlRow& ligne) const {
    if (place.champ.afficher) {
        place.champ.afficher(place.controle, ligne);
        return;
    }
    // source names the row field to show when it differs from the written column; with neither,
    // the control is left untouched.
    const QString source = place.champ.source.isEmpty() ? place.champ.colonne : place.champ.source;
    if (source.isEmpty())
        return;
    const QString texte = ligne.text(source);
    if (auto* saisie = qobject_cast<QLineEdit*>(place.controle))
        saisie->setText(texte);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(place.controle))
        memo->setPlainText(texte);
    else if (auto* liste = qobject_cast<QComboBox*>(place.controle))
        liste->setCurrentIndex(liste->findText(texte));
}

void FenetreReference::vider(const ChampPlace& place) const {
    if (auto* saisie = qobject_cast<QLineEdit*>(place.controle))
        saisie->clear();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(place.controle))
        memo->clear();
    else if (auto* liste = qobject_cast<QComboBox*>(place.controle))
        liste->setCurrentIndex(-1);
}

void FenetreReference::PreparerCreation() {
    ViderChamps();
    if (QWidget* premier = PremierChamp())
        premier->setFocus();
}

void FenetreReference::PreparerModification(const SqlRow& ligne) {
    QWidget* focus = nullptr;
    for (const ChampPlace& place : m_champs) {
        afficher(place, ligne);
        if (place.champ.cleSaisie)
            if (auto* saisie = qobject_cast<QLineEdit*>(place.controle))
                saisie->setReadOnly(true);
        // Focus goes to the field the form names; without one, to the first field that is not a
        // key and has a column. E.g. fields code (key), nom, remarque: nom gets the focus.
        const bool designe = m_forme.focusModification.isEmpty()
                                 ? !focus && !place.champ.cleSaisie && !place.champ.colonne.isEmpty()
                                 : place.champ.widget == m_forme.focusModification;
        if (designe)
            focus = place.controle;
    }
    if (focus)
        focus->setFocus();
}

void FenetreReference::ViderChamps() {
    // Only fields marked vide are emptied; the others keep what they show across entries.
    for (const ChampPlace& place : m_champs)
        if (place.champ.vide)
            vider(place);
}

void FenetreReference::AnnulerSaisie() {
    // A field marked garde keeps its current input on cancel; when no field is marked, the whole
    // panel is reset as on opening, focus included.
    const bool toutRevient =
        std::none_of(m_champs.cbegin(), m_champs.cend(), [](const ChampPlace& place) { return place.champ.garde; });
    if (toutRevient) {
        if (Bouton == Modification && m_ligne) {
            PreparerModification(*m_ligne);
        } else {
            ViderChamps();
            if (QWidget* premier = PremierChamp())
                premier->setFocus();
        }
        return;
    }
    for (const ChampPlace& place : m_champs) {
        if (place.champ.garde)
            continue;
        // Each unmarked field is shown again from the row, or emptied for a creation when marked
        // vide; the focus stays where it is.
        if (Bouton == Modification && m_ligne)
            afficher(place, *m_ligne);
        else if (place.champ.vide)
            vider(place);
    }
}

bool FenetreReference::ChampsRefuses() {
    for (const ChampPlace& place : m_champs) {
        // Only fields with a refusal message are checked, in declaration order; the first refused
        // one is reported alone.
        const Message& refus = place.champ.refus;
        if (refus.texte.isEmpty())
            continue;
        const QVariant valeur = Valeur(place.champ.colonne);
        // The default rule refuses a null value or a text blank after trimming, e.g. "   "; a
        // field's own refuse replaces it.
        const bool refuse = place.champ.refuse ? place.champ.refuse(valeur)
                                               : valeur.isNull() || (valeur.typeId() == QMetaType::QString &&
                                                                     valeur.toString().trimmed().isEmpty());
        if (!refuse)
            continue;
        if (refus.son)
            PlayFailureSound();
        AfficherBoite(refus.genre, refus.texte);
        return true;
    }
    return false;
}

QString FenetreReference::RequeteDoublons() const {
    return m_forme.requeteDoublons;
}

QString FenetreReference::Cle() const {
    return m_forme.cle;
}

QString FenetreReference::Table() const {
    return m_forme.table;
}

QList<FenetreReference::Doublon> FenetreReference::Doublons(bool creation) const {
    QList<Doublon> doublons;
    for (const RegleDoublon& regle : creation ? m_forme.doublonsCreation : m_forme.doublonsModification) {
        // Each rule becomes pairs of column and current input, compared later through CleDoublon.
        Doublon doublon{{}, regle.message};
        for (const QString& colonne : regle.colonnes)
            doublon.champs.append({colonne, Valeur(colonne).toString()});
        doublons.append(doublon);
    }
    return doublons;
}

void FenetreReference::Ecrire(bool creation) {
    QStringList colonnes;
    SqlParams valeurs;
    for (const ChampPlace& place : m_champs) {
        const QString& colonne = place.champ.colonne;
        // Fields without a column are never written; key fields are written on creation only,
        // since an UPDATE targets the row by its stored key.
        if (colonne.isEmpty() || (place.champ.cleSaisie && !creation))
            continue;
        QVariant valeur = Valeur(colonne);
        // Trimming happens only on creation and only where the field asks; a modification writes
        // the text as entered.
        if (creation && place.champ.rogneEnCreation)
            valeur = valeur.toString().trimmed();
        colonnes.append(colonne);
        valeurs.append({colonne, valeur});
    }
    VerifierIdentifiants(colonnes + QStringList{Table(), Cle()});
    QString sql;
    if (creation) {
        // With columns code and nom this gives "INSERT INTO t (code, nom) VALUES(:code, :nom)",
        // each parameter named after its column.
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES(:%3)")
                  .arg(Table(), colonnes.join(QStringLiteral(", ")), colonnes.join(QStringLiteral(", :")));
    } else {
        if (!m_ligne)
            throw AppError(QStringLiteral("Aucun enregistrement à modifier."));
        QStringList affectations;
        for (const QString& colonne : colonnes)
            affectations.append(QStringLiteral("%1 = :%1").arg(colonne));
        // E.g. "UPDATE t SET nom = :nom WHERE id = :cle_de_la_ligne", the key bound to the value
        // read when the panel opened.
        sql = QStringLiteral("UPDATE %1 SET %2\nWHERE %3 = :cle_de_la_ligne")
                  .arg(Table(), affectations.join(QStringLiteral(", ")), Cle());
        valeurs.append({QStringLiteral("cle_de_la_ligne"), m_ligne->value(Cle())});
    }
    TAPDataModule::instance().execute(Connexion::Annee, sql, valeurs);
}

void FenetreReference::ApresCreation() {
    // The panel stays open for another entry: the list is refreshed, the vide fields emptied and
    // the first field focused.
    Rafraichirtab();
    ViderChamps();
    if (QWidget* premier = PremierChamp())
        premier->setFocus();
}

QList<FenetreReference::Garde> FenetreReference::Gardes() const {
    return m_forme.gardes;
}

void FenetreReference::Supprimer(const SqlRow& ligne) {
    VerifierIdentifiants({Table(), Cle()});
    TAPDataModule::instance().execute(Connexion::Annee, QStringLiteral("DELETE FROM %1 WHERE %2 = :cle").arg(Table(), Cle()),
                                      {{QStringLiteral("cle"), ligne.value(Cle())}});
}
