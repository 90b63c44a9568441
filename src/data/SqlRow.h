#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <memory>
#include <utility>

// Values bound to a statement's named placeholders: {{"code", code}} binds :code.
using SqlParams = QList<std::pair<QString, QVariant>>;

// One fetched row, read by column name (without regard to case, as the
// statements spell columns either way).
class SqlRow {
public:
    using ColumnIndex = QHash<QString, int>;

    SqlRow(std::shared_ptr<const ColumnIndex> index, QList<QVariant> values)
        : m_index(std::move(index)), m_values(std::move(values)) {}

    // Throws DbError when the statement returned no such column: a typo in a
    // column name must not read as an empty value.
    const QVariant& value(const QString& column) const;

    bool isNull(const QString& column) const { return value(column).isNull(); }
    QString text(const QString& column) const { return value(column).toString(); }
    int integer(const QString& column) const { return value(column).toInt(); }
    qlonglong id(const QString& column) const { return value(column).toLongLong(); }
    double real(const QString& column) const { return value(column).toDouble(); }
    QDate date(const QString& column) const { return value(column).toDate(); }
    QTime time(const QString& column) const { return value(column).toTime(); }
    QDateTime dateTime(const QString& column) const { return value(column).toDateTime(); }
    QByteArray bytes(const QString& column) const { return value(column).toByteArray(); }

private:
    std::shared_ptr<const ColumnIndex> m_index;
    QList<QVariant> m_values;
};

using SqlRows = QList<SqlRow>;
