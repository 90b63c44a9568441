#pragma once

#include "data/Errors.h"
#include "model/ClientMariaDB.h"
#include "model/FichierSauvegarde.h"

#include <QString>
#include <QStringList>

// Restore of a backup (SauvegarderServeur) into an empty server or over
// the same databases, then the server's accounts made to work again: the
// definer account and the procedures of horalinea_securite (db/securite.sql,
// as this program knows it), the program's accounts (made again from the
// backup when the server lacks them) with every year's tables granted.
// Needs a server administrator's account (CREATE USER, GRANT OPTION, SET
// USER), as the upgrade script does.

// The restore was refused: databases of the backup exist on the server and
// replacing them was not asked for. Nothing was changed.
class BasesDejaPresentes : public AppError {
public:
    explicit BasesDejaPresentes(const QStringList& bases);
    QStringList bases;
};

struct ResultatRestauration {
    EnteteSauvegarde sauvegarde;
    QStringList remplacees;      // databases that were dropped and restored
    QString copieAvant;          // the backup of what was replaced
    QStringList comptes;         // the program's accounts granted ("user@host")
    QStringList avertissements;  // what is left to the technician
};

// The databases of `bases` that exist on the server.
QStringList BasesPresentes(const ClientMariaDB& client, const QStringList& bases);

// Restores `fichier`. When databases of the backup exist: refused
// (BasesDejaPresentes) unless `remplacer`; then everything is first backed
// up into `dossierCopie`, and the databases are dropped before the load.
// The file is checked before anything is dropped. Throws AppError with the
// French cause.
ResultatRestauration RestaurerServeur(const ClientMariaDB& client, const QString& fichier, bool remplacer,
                                      const QString& dossierCopie, const Avancement& avancement = {});

// The accounts' part alone (after a restore, or to mend a server): what
// RestaurerServeur does once the databases are loaded.
void RetablirComptes(const ClientMariaDB& client, const QList<CompteProgramme>& sauvegardes,
                     ResultatRestauration& resultat);
