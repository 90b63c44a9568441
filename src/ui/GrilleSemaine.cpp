#include "ui/GrilleSemaine.h"

#include "model/Jours.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QString kFormatHeure = QStringLiteral("HH:mm");

class DelegueSemaine : public QStyledItemDelegate {
public:
    explicit DelegueSemaine(TGrilleSemaine* grille) : QStyledItemDelegate(grille), m_grille(grille) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int ligne = index.row() + 1;
        const int jour = index.column();
        const QString texte = index.data().toString();
        painter->save();
        QColor fond;
        QColor encre = Qt::black;
        QFont police = option.font;
        if (jour == 0) {
            fond = QColor(0xE8, 0xE8, 0xE8);
            police.setBold(true);
        } else {
            const CouleursCellule c = m_grille->Couleurs(ligne, jour);
            fond = c.fond;
            encre = c.texte;
        }
        painter->fillRect(option.rect, fond);
        if (option.state & QStyle::State_Selected && jour > 0) {
            painter->setPen(QPen(QColor(0x33, 0x66, 0xCC), 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->setFont(police);
        painter->setPen(encre);
        const QRect zone = option.rect.adjusted(3, 2, -3, -2);
        int alignement = jour == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        if (texte.contains(QLatin1Char('\n')))
            alignement = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        painter->drawText(zone, alignement, texte);
        painter->restore();
    }

private:
    TGrilleSemaine* m_grille;
};

}  // namespace

TGrilleSemaine::TGrilleSemaine(QWidget* parent, const QString& nom) : QTableWidget(parent) {
    setObjectName(nom);
    setColumnCount(8);
    QStringList titres{QStringLiteral("Horaires")};
    titres.append(kNomsJours);
    setHorizontalHeaderLabels(titres);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    setColumnWidth(0, 100);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move among the cells; Tab goes on to the window's next
    // field, as it would never leave a grid that wraps around.
    setTabKeyNavigation(false);
    setWordWrap(true);
    setItemDelegate(new DelegueSemaine(this));
    m_couleurs = [](int, int) { return CouleursCellule{Qt::white, Qt::black}; };
}

void TGrilleSemaine::setCreneaux(const QList<TCHeure>& creneaux) {
    m_creneaux = creneaux;
    clearContents();
    setRowCount(int(creneaux.size()));
    for (int i = 0; i < creneaux.size(); ++i) {
        const TCHeure& h = creneaux.at(i);
        const QString entete = h.IsPause() ? QStringLiteral("Pause")
                                           : h.GetDebut().toString(kFormatHeure) + QStringLiteral(" - ") +
                                                 h.GetFin().toString(kFormatHeure);
        setItem(i, 0, new QTableWidgetItem(entete));
        for (int jour = 1; jour <= 7; ++jour)
            setItem(i, jour, new QTableWidgetItem);
        setRowHeight(i, h.IsPause() ? kHauteurPause : kHauteurCours);
    }
}

int TGrilleSemaine::NumLigne(const QString& debut, const QString& fin) const {
    const QString entete = debut + QStringLiteral(" - ") + fin;
    for (int ligne = 1; ligne <= nombreLignes(); ++ligne)
        if (EnTeteLigne(ligne) == entete)
            return ligne;
    return 0;
}

QString TGrilleSemaine::EnTeteLigne(int ligne) const {
    const QTableWidgetItem* cellule = ligne >= 1 ? item(ligne - 1, 0) : nullptr;
    return cellule ? cellule->text() : QString();
}

QString TGrilleSemaine::DebutLigne(int ligne) const {
    return EnTeteLigne(ligne).section(QLatin1Char(' '), 0, 0);
}

bool TGrilleSemaine::EstPause(int ligne) const {
    return ligne >= 1 && ligne <= nombreLignes() && m_creneaux.at(ligne - 1).IsPause();
}

QString TGrilleSemaine::Texte(int ligne, int jour) const {
    const QTableWidgetItem* cellule = ligne >= 1 ? item(ligne - 1, jour) : nullptr;
    return cellule ? cellule->text() : QString();
}

void TGrilleSemaine::setTexte(int ligne, int jour, const QString& texte) {
    if (ligne < 1 || ligne > nombreLignes() || jour < 1 || jour > 7)
        return;
    item(ligne - 1, jour)->setText(texte);
}

void TGrilleSemaine::ViderCellules() {
    for (int ligne = 1; ligne <= nombreLignes(); ++ligne)
        for (int jour = 1; jour <= 7; ++jour)
            item(ligne - 1, jour)->setText(QString());
}

void TGrilleSemaine::setCouleurs(FonctionCouleurs couleurs) {
    m_couleurs = std::move(couleurs);
    viewport()->update();
}

CouleursCellule TGrilleSemaine::Couleurs(int ligne, int jour) const {
    return m_couleurs(ligne, jour);
}
