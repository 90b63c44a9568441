#pragma once

#include <QString>
#include <QStringList>

// The bench's own private MariaDB instance, started and filled through the
// project's scripts (tools/db-server.sh, tools/create-databases.sh), never
// the demo's or the tests'.
class ServeurBench {
public:
    ServeurBench(QString instance, quint16 port);

    // Starts the instance (or finds it running). Throws AppError.
    void demarrer();
    // Drops and creates `velmis` and the years' databases with their tables.
    void creerBases(const QStringList& annees);

    QString dossier() const;
    QString fichierConnexion() const { return dossier() + QStringLiteral("/connection.ini"); }

private:
    void lancer(const QString& script, const QStringList& arguments);

    QString m_instance;
    quint16 m_port;
};
