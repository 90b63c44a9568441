#include "shell/TAssistantConfig.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TAssistantConfig::TAssistantConfig(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("AssistantConfig"));
    setWindowTitle(QStringLiteral("AcademiaPilot Version 1.0 -- Assistant de Configuration"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(541, 500);

    auto* intro = new QLabel(
        QStringLiteral("Aucune année scolaire n'est encore ouverte sur ce serveur.\n\n"
                       "La configuration initiale (année scolaire, établissement, compte administrateur) "
                       "se fait avec l'outil d'installation de la suite."),
        this);
    intro->setWordWrap(true);

    AnneeScolaireEdit = new QLineEdit(this);
    AnneeScolaireEdit->setObjectName(QStringLiteral("AnneeScolaireEdit"));
    AnneeScolaireEdit->setReadOnly(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Année scolaire :"), AnneeScolaireEdit);

    BitBtn5 = new QPushButton(QStringLiteral("&Quitter"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
}
