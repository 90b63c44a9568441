#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testdb {
class ScopedEnv;
}

// Runs a command-line program of the build (src/NAME) as on a workstation:
// the program's settings file, pointing at the test server, sits in a
// temporary system folder for the life of the object (VELMIS_SYSTEM_DIR),
// and the program draws offscreen. The installation database must list
// the year the program is asked for.
class OutilLigneDeCommande {
public:
    // One refused run of a tool: its arguments, its standard input (the
    // password line), whether its year is the active one, and what its
    // error output must say.
    struct Refus {
        QStringList arguments;
        QByteArray entree;
        bool anneeActive = true;
        QString message;
    };

    struct Sortie {
        int code = -2;  // -2: still running after a minute; -1: crashed
        QString texte;  // standard output
        QString erreurs;
    };

    OutilLigneDeCommande();
    ~OutilLigneDeCommande();

    // `entree` is the tool's standard input (the password line), closed after.
    Sortie lancer(const QString& programme, const QStringList& arguments, const QByteArray& entree = {}) const;
    // An account of the year `annee` (replaced when it exists), active or
    // suspended, with its rights; its password hashed as the program does.
    static void ajouterCompte(const QString& annee, const QString& login, const QString& motDePasse, bool actif,
                              const QStringList& droits);
    // Marks `annee` active or not in the installation database.
    static void marquerActive(const QString& annee, bool active);
    // A path in the temporary folder.
    QString chemin(const QString& nom) const { return m_dossier.filePath(nom); }

private:
    QTemporaryDir m_dossier;
    std::unique_ptr<testdb::ScopedEnv> m_systeme;
    std::unique_ptr<testdb::ScopedEnv> m_plateforme;
};
