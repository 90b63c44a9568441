#include "app/TAccueil.h"

#include <QFileInfo>
#include <QPixmap>
#include <QVBoxLayout>

TAccueil::TAccueil(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Accueil"));
    setWindowTitle(kTitreApplication);
    resize(1024, 700);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    Label1 = new QLabel(central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(central);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* banner : {Label1, Label2}) {
        banner->setAlignment(Qt::AlignCenter);
        QFont font = banner->font();
        font.setPointSize(banner == Label1 ? 16 : 12);
        font.setBold(banner == Label1);
        banner->setFont(font);
    }

    auto* splash = new QLabel(central);
    splash->setObjectName(QStringLiteral("ImageAccueil"));
    splash->setAlignment(Qt::AlignCenter);
    const QString picture = QStringLiteral("images/accueil.png");
    if (QFileInfo::exists(picture))
        splash->setPixmap(QPixmap(picture));
    else
        splash->setText(kTitreApplication);

    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(splash, 1);
    setCentralWidget(central);
}

void TAccueil::AfficherSession() {
    const Session& s = session();
    setWindowTitle(s.TitreApplication);
}
