/*
 * The base dialog of the parameter value editors. It shows the name and the description, leaves an
 * empty `zoneValeur()` that each subclass fills with its control, and wires "&Enregistrer" to the
 * pure virtual slot. Each subclass's slot writes its value into `Parametre`, then calls `Sauver`,
 * which runs the optional step and `TParametre::Update` in one `Executer` call.
 */
#include "shell/TFormModifValeurParametre.h"

#include "data/Session.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"

#include <QLabel>
#include <QVBoxLayout>

TFormModifValeurParametre::TFormModifValeurParametre(const TParametre& parametre, const QString& nom,
                                                     QWidget* parent)
    : QDialog(parent), Parametre(parametre) {
    // `Parametre` is a value member, so editors change this copy and never the caller's object.
    setObjectName(nom);
    LabelNom = new QLabel(parametre.GetNom(), this);
    LabelNom->setObjectName(QStringLiteral("LabelNom"));
    LabelNom->setAlignment(Qt::AlignCenter);
    LabelNom->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    LabelDescription = new QLabel(parametre.GetDescription(), this);
    LabelDescription->setObjectName(QStringLiteral("LabelDescription"));
    LabelDescription->setWordWrap(true);
    BitBtnEnregistrer = CreerBouton(this, QStringLiteral("&Enregistrer"), QStringLiteral("BitBtnEnregistrer"));
    // Enter triggers Enregistrer, while Fermer never becomes default.
    BitBtnEnregistrer->setDefault(true);
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    BitBtnFermer->setAutoDefault(false);
    connect(BitBtnEnregistrer, &QPushButton::clicked, this, &TFormModifValeurParametre::BitBtnEnregistrerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LabelNom);
    colonne->addWidget(LabelDescription);
    m_zoneValeur = new QVBoxLayout;
    // Stretch factor 1 gives the value zone all the extra height.
    colonne->addLayout(m_zoneValeur, 1);
    colonne->addLayout(LigneBoutons({}, {BitBtnEnregistrer, BitBtnFermer}));
    resize(427, 331);
}

bool TFormModifValeurParametre::Sauver(const std::function<void()>& avant) {
    const bool fait = Executer(
        [&] {
            // An empty `std::function` is skipped; a given step runs before the update inside the
            // same `Executer` call.
            if (avant)
                avant();
            TParametre::Update(Session::current().Annee, Parametre);
        },
        MessageEchec{QStringLiteral("Une erreure est survenue\r\n")});
    // On failure the dialog stays open, so the user can save again or close.
    if (fait)
        accept();
    return fait;
}
