/*
 * Builds the rights editor and loads and saves one account's right codes. The tab pages are laid
 * out from PagesEditeurDroits(), and each code box is tied to its code. Codes read from DROITS go
 * through UpdateRights into ListeDroit and the boxes. A click goes through CaseDroitClick and
 * cocher, which keep ListeDroit and every box of a code in step and apply the dependency row.
 * Saving sends the difference against m_droitsLus to comptes::modifierDroits. The Initialized flag
 * is shared by all of them: while it is false, the toggled handlers return at once, so ticking
 * boxes from code never runs the click logic.
 */
#include "admin/TAttributionDroitsForm.h"

#include "admin/DispositionDroits.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/ComptesServeur.h"
#include "model/TCUtilisateur.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A select-all box shows its page as mixed until it is used: a click from
// the mixed state ticks the whole page, from ticked unticks it, so both
// actions stay within reach of the mouse and the Space key.
class CaseToutSelectionner : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Only Checked and Unchecked alternate here, so a click never leaves the box mixed and
    // ToutSelectionnerClick can read it as yes or no. Mixed is only ever set from code.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// Joins the codes with a comma and a space, e.g. "A, B". An empty list gives an empty string.
QString Jointure(const QStringList& codes) {
    return codes.join(QStringLiteral(", "));
}

}  // namespace

TAttributionDroitsForm::TAttributionDroitsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AttributionDroitsForm"));
    resize(596, 519);

    ComboBoxUtilisateur = new QComboBox(this);
    ComboBoxUtilisateur->setObjectName(QStringLiteral("ComboBoxUtilisateur"));
    ComboBoxUtilisateur->setMinimumWidth(320);
    connect(ComboBoxUtilisateur, &QComboBox::currentIndexChanged, this,
            &TAttributionDroitsForm::ComboBoxUtilisateurChange);
    auto* haut = new QHBoxLayout;
    haut->addWidget(new QLabel(QStringLiteral("Utilisateur"), this));
    haut->addWidget(ComboBoxUtilisateur, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // One sub-tab widget per product name, made the first time a page of that product comes up.
    // The hash reference starts null, so later pages of the same product join the same sub-tabs in
    // list order.
    QHash<QString, QTabWidget*> produits;
    const QList<PageDroits>& pages = PagesEditeurDroits();
    for (int i = 0; i < pages.size(); ++i) {
        const PageDroits& p = pages.at(i);
        if (p.produit.isEmpty()) {
            PageControl1->addTab(construirePage(i), p.titre);
            continue;
        }
        QTabWidget*& sousOnglets = produits[p.produit];
        if (!sousOnglets) {
            sousOnglets = new QTabWidget(PageControl1);
            PageControl1->addTab(sousOnglets, p.produit);
        }
        sousOnglets->addTab(construirePage(i), p.titre);
    }

    // Each action has a button at the top beside the account choice and one at the bottom. Both
    // buttons of a pair go to the same slot.
    BitBtnEnregistrer = CreerBouton(this, QStringLiteral("Enregistrer"), QStringLiteral("BitBtnEnregistrer"));
    BitBtnEnregistrer2 = CreerBouton(this, QStringLiteral("Enregistrer"), QStringLiteral("BitBtnEnregistrer2"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("BitBtnFermer"));
    BitBtnFermer2 = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("BitBtnFermer2"));
    for (QPushButton* b : {BitBtnEnregistrer, BitBtnEnregistrer2})
        connect(b, &QPushButton::clicked, this, &TAttributionDroitsForm::BitBtnEnregistrerClick);
    for (QPushButton* b : {BitBtnFermer, BitBtnFermer2})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    haut->addWidget(BitBtnEnregistrer2);
    haut->addWidget(BitBtnFermer2);

    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(haut);
    colonne->addWidget(PageControl1, 1);
    colonne->addLayout(LigneBoutons({}, {BitBtnEnregistrer, BitBtnFermer}));
}

QWidget* TAttributionDroitsForm::construirePage(int indexPage) {
    const PageDroits& p = PagesEditeurDroits().at(indexPage);
    auto* page = new QWidget;
    // The name is "TabSheet" plus the tab text with non-word characters removed: "Emploi du temps"
    // gives "TabSheetEmploidutemps".
    page->setObjectName(QStringLiteral("TabSheet") + QString(p.onglet()).remove(QRegularExpression(QStringLiteral("\\W"))));
    auto* grille = new QGridLayout(page);
    QCheckBox* toutSelectionner = nullptr;
    // Only a page that names a select-all box gets one. It is recorded by name and against its
    // page index, which is how ToutSelectionnerClick finds the page's boxes.
    if (!p.nomToutSelectionner.isEmpty()) {
        toutSelectionner = new CaseToutSelectionner(QStringLiteral("Tout sélectionner"), page);
        toutSelectionner->setObjectName(p.nomToutSelectionner);
        toutSelectionner->setTristate(true);
        toutSelectionner->setCheckState(Qt::PartiallyChecked);
        m_cases.insert(p.nomToutSelectionner, toutSelectionner);
        m_pageDe.insert(toutSelectionner, indexPage);
        connect(toutSelectionner, &QCheckBox::clicked, this, [this, toutSelectionner] { ToutSelectionnerClick(toutSelectionner); });
    }
    for (int i = 0; i < p.cases.size(); ++i) {
        const CaseDroit& c = p.cases.at(i);
        // A code may have several boxes, hence the multi-hash. The handler is on toggled, so it
        // also runs when code sets the state, and Initialized decides whether it acts.
        auto* box = new QCheckBox(LibelleCase(c.code, p.onglet()), page);
        box->setObjectName(c.nom);
        m_cases.insert(c.nom, box);
        m_casesParCode.insert(c.code, box);
        box->setProperty("code", c.code);
        if (toutSelectionner)
            m_toutSelectionnerDe.insert(box, toutSelectionner);
        connect(box, &QCheckBox::toggled, this, [this, box] { CaseDroitClick(box); });
        // With a right column starting at k, boxes from k on go to column 1 with their rows
        // restarting at 0. For seven boxes and k = 4, indices 0–3 take rows 0–3 on the left and
        // indices 4–6 take rows 0–2 on the right.
        const bool droite = p.debutColonneDroite >= 0 && i >= p.debutColonneDroite;
        const int ligne = droite ? i - p.debutColonneDroite : i;
        grille->addWidget(box, ligne, droite ? 1 : 0);
    }
    // With k = 4, the stretch row is 4 and select-all goes in row 5. With no right column and
    // seven boxes, they are rows 7 and 8.
    const int fin = p.debutColonneDroite >= 0 ? p.debutColonneDroite : int(p.cases.size());
    grille->setRowStretch(fin, 1);
    if (toutSelectionner)
        grille->addWidget(toutSelectionner, fin + 1, 0);
    return page;
}

void TAttributionDroitsForm::Ouvrir(QWidget* parent) {
    const Session& s = Session::current();
    TAttributionDroitsForm fenetre(parent);
    bool lu = Lire([&] {
        // Blocked so filling the combo does not load rights for each item added. The first account
        // is loaded explicitly below.
        const QSignalBlocker bloque(fenetre.ComboBoxUtilisateur);
        LoadComboboxUtilisateur(fenetre.ComboBoxUtilisateur, s.Annee, true, false);
    });
    if (!lu)
        return;
    if (fenetre.ComboBoxUtilisateur->count() == 0) {
        dialogs().information(QStringLiteral("Aucun utilisateur n'est enregistré."));
        return;
    }
    // UpdateRights sets it back to true once the first account's boxes are ticked.
    fenetre.Initialized = false;
    if (!Lire([&] { fenetre.UpdateRights(ElementCourant<TCUtilisateur>(fenetre.ComboBoxUtilisateur)->GetLogin()); }))
        return;
    // In an archive nothing can be changed; saving rewrites the rights as loaded.
    for (int i = 0; i < fenetre.PageControl1->count(); ++i)
        fenetre.PageControl1->widget(i)->setEnabled(s.PeutModifier());
    fenetre.setWindowTitle(s.TitreApplication + QStringLiteral(" - Gestion des droits des utilisateurs"));
    runModal(fenetre);
}

void TAttributionDroitsForm::UpdateRights(const QString& Login) {
    const SqlRows lignes = TAPDataModule::instance().select(
        Connexion::Annee, QStringLiteral("SELECT droit FROM DROITS WHERE utilisateur = :login"),
        {{QStringLiteral("login"), Login}});
    ListeDroit.clear();
    for (const SqlRow& r : lignes)
        ListeDroit.append(r.text(QStringLiteral("droit")));
    // m_droitsLus is the base against which the next save computes additions and removals. Codes
    // that no box shows stay in both lists and never count as changes.
    m_droitsLus = ListeDroit;
    AncienneDroits = Jointure(ListeDroit);
    // Ticking with Initialized false makes CaseDroitClick return at once, so loading applies no
    // dependencies.
    SwitchInitializedTo(false);
    for (auto it = m_casesParCode.cbegin(); it != m_casesParCode.cend(); ++it)
        it.value()->setChecked(ListeDroit.contains(it.key()));
    SwitchInitializedTo(true);
}

void TAttributionDroitsForm::cocher(const QString& code, bool coche) {
    // Added only if absent, so the list never holds a code twice. Unticking removes every copy.
    if (coche && !ListeDroit.contains(code))
        ListeDroit.append(code);
    if (!coche)
        ListeDroit.removeAll(code);
    // Every box of the code shows it: the two boxes of NOTE_IMPRESSION
    // never disagree with the list that is saved.
    const bool avant = Initialized;
    // The previous value is restored rather than forced to true. Forcing false stops these changes
    // from re-entering CaseDroitClick, so dependencies apply one level only, not chained.
    SwitchInitializedTo(false);
    for (QCheckBox* box : CasesDuCode(code))
        box->setChecked(coche);
    SwitchInitializedTo(avant);
}

void TAttributionDroitsForm::CaseDroitClick(QCheckBox* caseDroit) {
    if (!Initialized)
        return;
    const QString code = caseDroit->property("code").toString();
    const bool coche = caseDroit->isChecked();
    // A ticked code ticks the codes in avec. An unticked one unticks those in sans. The clicked
    // code also goes through cocher so that its other boxes follow.
    const DependanceDroit dependances = DependancesDuDroit(code);
    cocher(code, coche);
    for (const QString& autre : coche ? dependances.avec : dependances.sans)
        cocher(autre, coche);
    // Any single change makes the page's select-all mixed again, so its next click ticks the whole
    // page.
    rendreIndetermine(caseDroit);
}

void TAttributionDroitsForm::rendreIndetermine(QCheckBox* caseDroit) {
    // A box on a page without select-all has no entry and gets null. Signals are blocked so this
    // does not run ToutSelectionnerClick.
    if (QCheckBox* tout = m_toutSelectionnerDe.value(caseDroit)) {
        const QSignalBlocker bloque(tout);
        tout->setCheckState(Qt::PartiallyChecked);
    }
}

void TAttributionDroitsForm::ToutSelectionnerClick(QCheckBox* toutSelectionner) {
    if (!Initialized)
        return;
    const bool coche = toutSelectionner->checkState() == Qt::Checked;
    const PageDroits& page = PagesEditeurDroits().at(m_pageDe.value(toutSelectionner));
    for (const CaseDroit& c : page.cases) {
        QCheckBox* box = m_cases.value(c.nom);
        // Each change runs CaseDroitClick, which applies dependencies and sets this select-all box
        // back to mixed.
        if (box->isChecked() != coche)
            box->setChecked(coche);  // its own handler: code and dependencies
    }
    // Puts back the chosen state after the per-box handlers made it mixed.
    const QSignalBlocker bloque(toutSelectionner);
    toutSelectionner->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

void TAttributionDroitsForm::ComboBoxUtilisateurChange() {
    const auto utilisateur = ElementCourant<TCUtilisateur>(ComboBoxUtilisateur);
    // Null when the combo has no current item. Reloading drops unsaved ticks of the previous
    // account.
    if (utilisateur)
        Lire([&] { UpdateRights(utilisateur->GetLogin()); });
}

void TAttributionDroitsForm::BitBtnEnregistrerClick() {
    const auto utilisateur = ElementCourant<TCUtilisateur>(ComboBoxUtilisateur);
    if (!utilisateur)
        return;
    const QString login = utilisateur->GetLogin();
    NouveauxDroits = Jointure(ListeDroit);
    if (ListeDroit.isEmpty() &&
        !dialogs().confirmYesNo(QStringLiteral("L'utilisateur '") + utilisateur->GetNom() +
                                QStringLiteral("' n'aura plus de droits, voulez-vous continuer?"))) {
        // Declining reloads the account, so the unticking is undone.
        Lire([&] { UpdateRights(login); });
        return;
    }
    // What this administrator changed, against the rights as loaded: only
    // that is applied, to the rights as they stand now. Another
    // administrator's change saved meanwhile on the same account survives.
    QStringList ajouts;
    QStringList retraits;
    // Loaded A, B and now B, C gives ajouts C and retraits A. An unchanged list sends two empty
    // lists.
    for (const QString& code : ListeDroit)
        if (!m_droitsLus.contains(code))
            ajouts.append(code);
    for (const QString& code : m_droitsLus)
        if (!ListeDroit.contains(code))
            retraits.append(code);
    // The server applies the change to the rights as they stand, refuses
    // one that would leave nobody able to grant rights, and journals it.
    const bool fait = Executer(
        [&] {
            const comptes::DroitsModifies droits = comptes::modifierDroits(login, ajouts, retraits);
            AncienneDroits = droits.avant;
            NouveauxDroits = droits.apres;
        },
        {QStringLiteral("Opération annulée. Une erreur s'est produite ")});
    // The boxes show the account as it now stands, other changes included,
    // and the next save of this visit starts from there.
    if (fait)
        Lire([&] { UpdateRights(login); });
}
