/*
 * Draws a week timetable: column 0 holds each slot's time range or "Pause", columns 1 to 7 hold
 * the days, and the public methods number rows from 1. A replaceable colour function gives each
 * day cell's colours to the delegate. Heights go in two steps: AjusterHauteurs records each row's
 * demand in m_demandes, then repartir shares the viewport's height among the rows.
 */
#include "ui/GrilleSemaine.h"

#include "data/FormatsAffichage.h"
#include "model/Jours.h"
#include "ui/TexteCellule.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Space between a cell's border and its text.
constexpr int kMargeX = 3;
constexpr int kMargeY = 2;

// The largest level in [bas, haut] whose total fits in `disponible`; `bas`
// when none does.
template <class Total>
int niveauMax(int bas, int haut, int disponible, Total total) {
    // Binary search that relies on total never decreasing as the level grows; the midpoint rounds
    // up so the loop always ends. Example: bas 0, haut 10, fits up to 6: 5 fits, 8 fails, 6 fits,
    // 7 fails, so 6 is returned.
    while (bas < haut) {
        const int milieu = bas + (haut - bas + 1) / 2;
        if (total(milieu) <= disponible)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return bas;
}

class DelegueSemaine : public QStyledItemDelegate {
public:
    explicit DelegueSemaine(GrilleSemaine* grille) : QStyledItemDelegate(grille), m_grille(grille) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int ligne = index.row() + 1;
        const int jour = index.column();
        const QString texte = index.data().toString();
        painter->save();
        QColor fond;
        QColor encre = Qt::black;
        QFont police = option.font;
        // The time column has a fixed grey background and bold text; only the day cells ask the
        // grid's colour function.
        if (jour == 0) {
            fond = QColor(0xE8, 0xE8, 0xE8);
            police.setBold(true);
        } else {
            const CouleursCellule c = m_grille->Couleurs(ligne, jour);
            fond = c.fond;
            encre = c.texte;
        }
        painter->fillRect(option.rect, fond);
        // A selected day cell gets a 2-pixel blue frame inside it, over its own colour; the time
        // column never shows one.
        if (option.state & QStyle::State_Selected && jour > 0) {
            painter->setPen(QPen(QColor(0x33, 0x66, 0xCC), 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->setFont(police);
        painter->setPen(encre);
        const QRect zone = option.rect.adjusted(kMargeX, kMargeY, -kMargeX, -kMargeY);
        int alignement = jour == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        // Text of several lines is anchored at the top left, so its first lines stay visible when
        // the row is cut short.
        if (texte.contains(QLatin1Char('\n')))
            alignement = Qt::AlignLeft | Qt::AlignTop;
        DessinerTexteCellule(*painter, zone, alignement, texte);
        painter->restore();
    }

private:
    GrilleSemaine* m_grille;
};

}  // namespace

GrilleSemaine::GrilleSemaine(QWidget* parent, const QString& nom) : QTableWidget(parent) {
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
    // Stretched columns change width after the grid's own resize: the texts'
    // needs are measured again once they have settled.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // Every resized section fires this signal; the flag folds a burst of them into one queued
        // recount that runs once the layout has settled.
        if (m_ajustementPrevu)
            return;
        m_ajustementPrevu = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_ajustementPrevu = false;
                AjusterHauteurs();
            },
            Qt::QueuedConnection);
    });
    m_couleurs = [](int, int) { return CouleursCellule{Qt::white, Qt::black}; };
}

void GrilleSemaine::setCreneaux(const QList<TCHeure>& creneaux) {
    m_creneaux = creneaux;
    // clearContents deletes the old items; every slot then gets a header item and seven empty day
    // items, so item() returns a cell for any valid position.
    clearContents();
    setRowCount(int(creneaux.size()));
    for (int i = 0; i < creneaux.size(); ++i) {
        const TCHeure& h = creneaux.at(i);
        const QString entete = h.IsPause() ? QStringLiteral("Pause") : TextePlage(h.GetDebut(), h.GetFin());
        setItem(i, 0, new QTableWidgetItem(entete));
        for (int jour = 1; jour <= 7; ++jour)
            setItem(i, jour, new QTableWidgetItem);
    }
    AjusterHauteurs();
}

int GrilleSemaine::NumLigne(const QString& debut, const QString& fin) const {
    const QString entete = debut + QStringLiteral(" - ") + fin;
    for (int ligne = 1; ligne <= nombreLignes(); ++ligne)
        if (EnTeteLigne(ligne) == entete)
            return ligne;
    return 0;
}

QString GrilleSemaine::EnTeteLigne(int ligne) const {
    const QTableWidgetItem* cellule = ligne >= 1 ? item(ligne - 1, 0) : nullptr;
    return cellule ? cellule->text() : QString();
}

QString GrilleSemaine::DebutLigne(int ligne) const {
    return EnTeteLigne(ligne).section(QLatin1Char(' '), 0, 0);
}

bool GrilleSemaine::EstPause(int ligne) const {
    return ligne >= 1 && ligne <= nombreLignes() && m_creneaux.at(ligne - 1).IsPause();
}

QString GrilleSemaine::Texte(int ligne, int jour) const {
    const QTableWidgetItem* cellule = ligne >= 1 ? item(ligne - 1, jour) : nullptr;
    return cellule ? cellule->text() : QString();
}

void GrilleSemaine::setTexte(int ligne, int jour, const QString& texte) {
    // Column 0 and rows outside 1..nombreLignes() are ignored, so the time headers cannot be
    // written here.
    if (ligne < 1 || ligne > nombreLignes() || jour < 1 || jour > 7)
        return;
    QTableWidgetItem* cellule = item(ligne - 1, jour);
    cellule->setText(texte);
    cellule->setToolTip(texte);
    // While the stored demands still cover every row, only this row is measured again; otherwise
    // all rows are.
    if (m_demandes.size() == nombreLignes()) {
        m_demandes[ligne - 1] = demande(ligne);
        repartir();
    } else {
        AjusterHauteurs();
    }
}

void GrilleSemaine::ViderCellules() {
    for (int ligne = 1; ligne <= nombreLignes(); ++ligne)
        for (int jour = 1; jour <= 7; ++jour) {
            item(ligne - 1, jour)->setText(QString());
            item(ligne - 1, jour)->setToolTip(QString());
        }
    AjusterHauteurs();
}

void GrilleSemaine::setCouleurs(FonctionCouleurs couleurs) {
    m_couleurs = std::move(couleurs);
    viewport()->update();
}

CouleursCellule GrilleSemaine::Couleurs(int ligne, int jour) const {
    return m_couleurs(ligne, jour);
}

void GrilleSemaine::setHauteursPreferees(int cours, int pause) {
    m_hauteurCours = cours;
    m_hauteurPause = pause;
    AjusterHauteurs();
}

int GrilleSemaine::hauteurMinimaleCours() const {
    // Two lines of text plus the vertical margins: the least height a course row gets, even when
    // room is short.
    return 2 * fontMetrics().lineSpacing() + 2 * kMargeY;
}

int GrilleSemaine::demande(int ligne) const {
    if (EstPause(ligne))
        return m_hauteurPause;
    int besoin = 0;
    for (int jour = 1; jour < columnCount(); ++jour) {
        const QString texte = Texte(ligne, jour);
        if (!texte.isEmpty())
            besoin = qMax(besoin, HauteurTexteCellule(font(), columnWidth(jour) - 2 * kMargeX, texte));
    }
    // A course row asks for the largest of the preferred course height, the two-line minimum and
    // its tallest wrapped text plus margins.
    return std::max({m_hauteurCours, hauteurMinimaleCours(), besoin + 2 * kMargeY});
}

void GrilleSemaine::AjusterHauteurs() {
    m_demandes.clear();
    for (int ligne = 1; ligne <= nombreLignes(); ++ligne)
        m_demandes.append(demande(ligne));
    repartir();
}

void GrilleSemaine::repartir() {
    const int n = int(m_demandes.size());
    if (n != nombreLignes())
        return;
    int pauses = 0;
    int cours = 0;
    int demandeTotale = 0;
    for (int i = 0; i < n; ++i) {
        demandeTotale += m_demandes.at(i);
        if (EstPause(i + 1))
            pauses += m_demandes.at(i);
        else
            ++cours;
    }
    // Before the grid is shown its height means nothing: each row gets
    // what it asks for.
    const int disponible = isVisible() ? viewport()->height() : -1;
    const auto hauteurCours = [&](int i, int niveau) { return qMax(m_demandes.at(i), niveau); };
    int niveau = 0;
    if (disponible >= 0 && demandeTotale <= disponible) {
        // Room to spare: the course rows are raised to a common floor.
        niveau = niveauMax(0, disponible, disponible, [&](int plancher) {
            // Breaks stay at their demands, and each course row takes its demand or the floor,
            // whichever is larger. Example: 600 available, breaks 60, course rows asking 100, 150
            // and 100: a floor of 180 totals 600, 181 totals 603, so each course row becomes 180.
            int somme = pauses;
            for (int i = 0; i < n; ++i)
                somme += EstPause(i + 1) ? 0 : hauteurCours(i, plancher);
            return somme;
        });
    }
    // Short of room: every course row gets the same share, never under
    // the readable minimum; their texts are cut, whole in their tooltips.
    const bool partage = disponible >= 0 && demandeTotale > disponible;
    // Example: 500 available, breaks 60, four course rows: each gets (500 − 60) / 4 = 110, or the
    // two-line minimum if that is larger.
    const int part = cours > 0 ? qMax(hauteurMinimaleCours(), (disponible - pauses) / cours) : 0;
    for (int i = 0; i < n; ++i) {
        // Break rows keep their demand in every case; before the grid is shown niveau stays 0, so
        // each course row gets its own demand.
        if (EstPause(i + 1))
            setRowHeight(i, m_demandes.at(i));
        else
            setRowHeight(i, partage ? part : hauteurCours(i, niveau));
    }
}

void GrilleSemaine::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // A new viewport height changes what there is to share, and new column widths can change how
    // tall the wrapped texts are.
    AjusterHauteurs();
}

void GrilleSemaine::showEvent(QShowEvent* event) {
    QTableWidget::showEvent(event);
    // Until the grid is shown, repartir only gives each row its demand; the first show shares the
    // real height.
    AjusterHauteurs();
}
