#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

// The login of a command-line tool that writes or prints, after
// ConnecterOutil: the same check as the login window, then the right the
// matching window requires.
struct DroitOutil {
    QString droit;   // such as HORA_LINEA_PROGRAMMER_COURS
    QString action;  // ends "Vous n'êtes pas autorisé à …", such as "programmer les cours"
};
struct ExigenceOutil {
    QList<DroitOutil> droits;  // every one is required
    bool ecrit = false;        // writes: refused outside the active year
};

// The rights the tools ask for, as the matching windows do.
inline const DroitOutil kDroitProgrammerCours{QStringLiteral("HORA_LINEA_PROGRAMMER_COURS"),
                                              QStringLiteral("programmer les cours")};
inline const DroitOutil kDroitImprimerEmplois{QStringLiteral("HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS"),
                                              QStringLiteral("imprimer les emplois du temps")};
inline const DroitOutil kDroitSuspendreComptes{QStringLiteral("USR_SUSPENSION_ACTIVATION"),
                                               QStringLiteral("suspendre des comptes")};

// `login` is the --login option's value; when empty it is asked on the
// terminal (and refused when standard input is not one). The password is
// always one line of standard input, read without echo from a terminal; it
// is never an argument, never printed. On success the session holds the
// login, the name and the rights, for the journal and the right tests.
// Throws AppError with the French refusal.
void IdentifierOutil(const QString& login, const ExigenceOutil& exigence);

// --login LOGIN, with its help text.
QCommandLineOption OptionLoginOutil();
