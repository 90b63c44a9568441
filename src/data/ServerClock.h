#pragma once

#include <QDateTime>
#include <QString>

// The database server's current date and time, read on the installation
// connection: "today" for every stored record is the server's, not the
// workstation's. Throws DbError, or AppError when the server gives no
// single row.
QDateTime GetServerDateTime();

// The school year that starts in the server's current year: 2019 gives
// "2019/2020".
QString GetDefaultAnneeScolaire();
