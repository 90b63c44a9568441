#pragma once

#include "model/ClientMariaDB.h"
#include "model/FichierSauvegarde.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Backup of the whole server: `velmis`, every year's database and
// `horalinea_securite` (tables, triggers and procedures), dumped by
// mariadb-dump in one transaction, so the file is consistent even while
// workstations write. The file is owner-only from its creation and gets its
// final name only once complete.

struct ResultatSauvegarde {
    QString fichier;  // the complete file
    qint64 octets = 0;
    QStringList bases;
    QStringList avertissements;  // what the file lacks (French sentences)
};

// The databases of the school on the server, in backup order: velmis, the
// years, horalinea_securite.
QStringList BasesDeLEcole(const ClientMariaDB& client,
                          const QString& quoi = QStringLiteral("La lecture du serveur a échoué"));

// Writes a backup into `dossier` (made owner-only when missing), named
// after `moment` with `prefixe` ("horalinea-" or "horalinea-avant-
// restauration-"). Throws AppError with the French cause; no file is left
// behind then.
ResultatSauvegarde SauvegarderServeur(const ClientMariaDB& client, const QString& dossier,
                                      const Avancement& avancement = {},
                                      const QDateTime& moment = QDateTime::currentDateTime(),
                                      const QString& prefixe = QStringLiteral("horalinea-"));
