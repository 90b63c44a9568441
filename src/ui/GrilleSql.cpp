#include "ui/GrilleSql.h"

#include "ui/Clavier.h"

#include <QHeaderView>
#include <QKeyEvent>

GrilleSql::GrilleSql(const QString& nom, QList<ColonneGrille> colonnes, QWidget* parent)
    : QTableView(parent), m_modele(new ModeleLignes(colonnes, this)) {
    setObjectName(nom);
    setModel(m_modele);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move among the rows; Tab goes on to the window's next field.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* titres = horizontalHeader();
    titres->setSectionsClickable(true);
    titres->setHighlightSections(false);
    titres->setStretchLastSection(true);
    for (int i = 0; i < colonnes.size(); ++i) {
        if (colonnes.at(i).largeur > 0)
            setColumnWidth(i, colonnes.at(i).largeur);
    }
    connect(titres, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && section < m_modele->colonnes().size())
            emit titreClique(m_modele->colonnes().at(section).champ);
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { emit ligneCouranteChangee(); });
}

void GrilleSql::setLignes(SqlRows lignes) {
    m_modele->setLignes(std::move(lignes));
    // The model reset left no current row: the first one becomes current,
    // and listeners hear of the change once, whatever the row count.
    if (nombreLignes() > 0)
        PositionnerSurLigne(0);
    else
        emit ligneCouranteChangee();
}

std::optional<SqlRow> GrilleSql::LigneCourante() const {
    const QModelIndex courant = currentIndex();
    if (!courant.isValid() || courant.row() >= nombreLignes())
        return std::nullopt;
    return m_modele->lignes().at(courant.row());
}

void GrilleSql::PositionnerSurLigne(int ligne) {
    if (ligne < 0 || ligne >= nombreLignes())
        return;
    const QModelIndex index = m_modele->index(ligne, 0);
    if (index == currentIndex())
        emit ligneCouranteChangee();
    setCurrentIndex(index);
    selectRow(ligne);
}

bool GrilleSql::Positionner(const QString& champ, const QVariant& valeur) {
    for (int i = 0; i < nombreLignes(); ++i) {
        if (m_modele->lignes().at(i).value(champ) == valeur) {
            PositionnerSurLigne(i);
            return true;
        }
    }
    return false;
}

void GrilleSql::keyPressEvent(QKeyEvent* event) {
    const int touche = event->key();
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter || m_touches.contains(touche)) {
        emit activee();
        event->accept();
        return;
    }
    // A window's pop-up menu, on the current row.
    if (ToucheMenuContextuel(event) && contextMenuPolicy() == Qt::CustomContextMenu) {
        emit customContextMenuRequested(visualRect(currentIndex()).center());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GrilleSql::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // Also below the last row: the window says what acting on no row means.
    emit activee();
}
