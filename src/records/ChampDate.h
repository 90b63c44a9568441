#pragma once

#include <QDateEdit>

// A date picker of the lesson log's windows: named, with its calendar,
// shown as "dd/MM/yyyy".
inline QDateEdit* CreerChampDate(QWidget* parent, const QString& nom) {
    auto* date = new QDateEdit(parent);
    date->setObjectName(nom);
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return date;
}
