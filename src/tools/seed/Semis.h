#pragma once

#include "data/ConnectionSettings.h"
#include "tools/seed/ModeleEcole.h"
#include "tools/seed/Profils.h"

#include <QDate>
#include <QString>

#include <functional>

namespace semis {

struct OptionsSemis {
    // The day the school is seeded as of: the active year's log runs up to
    // the day before. The same day and seed always give the same rows.
    QDate jour = QDate::currentDate();
    QString annee;    // "2026/2027": the active year, fully filled; empty: the year in progress on `jour`
    QString archive;  // "2025/2026": the closed year before it; empty: the year before `annee`
    Taille taille = Taille::Demo;
    quint64 graine = 2026;
};

// The options with their empty years filled from their day.
OptionsSemis completer(OptionsSemis options);

// The days the active year's lesson log covers; `dernier` is before
// `premier` when the year's lessons have not started on the seeding day.
struct PeriodeCahier {
    QDate premier;
    QDate dernier;
    bool vide() const { return dernier < premier; }
};
PeriodeCahier periodeCahier(const OptionsSemis& options);

struct RapportSemis {
    QString annee;
    QString archive;
    PeriodeCahier cahier;
    int classes = 0;
    int enseignants = 0;
    int salles = 0;
    int allocations = 0;
    int cours = 0;
    int entrees = 0;
    int heuresNonPlacees = 0;
    QList<Utilisateur> comptes;  // of the current year
};

// Which account of the file: the program's (rows only) or the one that
// may empty tables and create databases (keys admin_user, admin_password;
// the program's when the file names none).
enum class Compte { Application, Administration };

// The server's host, port, user and password from an INI file without
// section (keys host, port, user, password), as tools/db-server.sh writes
// it. Throws AppError with a French message.
ConnectionSettings lireConnexion(const QString& fichier, Compte compte = Compte::Application);

// Fills the two year databases and the rows of `velmis` that belong to
// them. The databases and their tables must exist. `journal` receives one
// French line per step. Throws AppError (DbError for the server's refusals).
RapportSemis semer(const ConnectionSettings& connexion, const OptionsSemis& options,
                   const std::function<void(const QString&)>& journal = {});

// The school the seeder would write for a year seeded on `jour`, built in
// memory only.
Ecole genererEcole(const QString& annee, const QDate& jour, Taille taille, quint64 graine, bool archive);

}  // namespace semis
