#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVariant>

#include <optional>

// Combo boxes and check lists hold entity objects with their items. The
// objects are kept by value in the item's data, so the widget owns them:
// emptying or destroying the widget frees them, and nothing can dangle.

template <class T>
void AjouterElement(QComboBox* combo, const QString& text, T entity) {
    combo->addItem(text, QVariant::fromValue(std::move(entity)));
}

template <class T>
std::optional<T> ElementA(const QComboBox* combo, int index) {
    if (index < 0 || index >= combo->count())
        return std::nullopt;
    const QVariant data = combo->itemData(index);
    if (!data.canConvert<T>())
        return std::nullopt;
    return data.value<T>();
}

template <class T>
std::optional<T> ElementCourant(const QComboBox* combo) {
    return ElementA<T>(combo, combo->currentIndex());
}

// A check list is a QListWidget whose items carry a check box.
template <class T>
QListWidgetItem* AjouterElement(QListWidget* list, const QString& text, T entity, bool checked = false) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, QVariant::fromValue(std::move(entity)));
    return item;
}

template <class T>
std::optional<T> ElementA(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    if (!item || !item->data(Qt::UserRole).canConvert<T>())
        return std::nullopt;
    return item->data(Qt::UserRole).value<T>();
}

template <class T>
QList<T> ElementsCoches(const QListWidget* list) {
    QList<T> checked;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            if (auto entity = ElementA<T>(list, row))
                checked.append(*entity);
    return checked;
}

// Fills a combo box from a loader's list: the pseudo-entry ("all",
// "none") first when given, then every entity, each shown by `texte`.
// The first item is selected unless `aucuneSelection`.
template <class T, class Texte>
void Remplir(QComboBox* combo, const QList<T>& liste, Texte texte, std::optional<T> pseudo = std::nullopt,
             bool aucuneSelection = false) {
    const QSignalBlocker bloque(combo);
    combo->clear();
    if (pseudo)
        AjouterElement(combo, texte(*pseudo), *pseudo);
    for (const T& entity : liste)
        AjouterElement(combo, texte(entity), entity);
    combo->setCurrentIndex(aucuneSelection || combo->count() == 0 ? -1 : 0);
}

// Frees the objects of the items and empties the widget; nothing when absent.
inline void ViderComboBox(QComboBox* combo) {
    if (combo)
        combo->clear();
}

inline void ViderCheckListBox(QListWidget* list) {
    if (list)
        list->clear();
}
