#pragma once

#include "data/ConnectionSettings.h"

#include <QString>
#include <QStringList>

inline const QString kTitreApplication = QStringLiteral("VELMIS Horalinea 2019");

// The state of a workstation's run: connection settings (read once from the
// settings file), the opened school year and the logged-in user. One
// instance for the whole run, kept by the main window; windows read it.
struct Session : ConnectionSettings {
    QString TitreApplication = kTitreApplication;

    QString Annee;          // code of the opened school year, such as 2011/2012
    QString BaseDeDonnees;  // its database, "bd_" + code with "/" -> "_"
    bool AnneeActive = false;
    // A year after the active one, being prepared: not an archive.
    bool AnneeEnPreparation = false;
    // The active year and a year in preparation take changes; archives not.
    bool PeutModifier() const { return AnneeActive || AnneeEnPreparation; }

    QString Login;
    // The server's proof of this login, passed to the procedures that
    // change accounts and rights; never written anywhere.
    QString Jeton;
    QString Name;
    bool IsEnseignant = false;
    QStringList Droits;

    static Session& current();
};
