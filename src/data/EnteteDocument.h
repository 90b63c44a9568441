#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The school's identity at the top of a printed document. A label the
// document does not have is left without a value (std::nullopt) and
// InitDocumentsHeader skips it; the report engine prints the others.
struct EnteteDocument {
    std::optional<QString> nomFr;      // French school name
    std::optional<QString> nomEn;      // English school name
    std::optional<QString> deviseFr;   // French motto
    std::optional<QString> deviseEn;   // English motto
    std::optional<QString> adresseFr;  // "B.P. ... Tél. ... town"
    std::optional<QString> adresseEn;  // "P.O. Box ... Phone ... town"
    std::optional<QString> anneeFr;    // "Année scolaire: 2011/2012"
    std::optional<QString> anneeEn;    // "Academic year: 2011/2012"

    bool aUnLogo = true;       // the document has a logo picture
    bool logoVisible = true;
    QByteArray logo;           // the picture's stored bytes; empty: cleared

    // A header with every label, all empty, and a logo.
    static EnteteDocument complet();
    // A header with the French labels only, and a logo.
    static EnteteDocument francais();
};

// Fills the labels and the logo the header has from the school's identity
// for the year: the `configuration` row's French name, the VELMIS_SCHOOL_*
// parameters and the logo parameter. With `logoMasquable`, the parameter
// NOTARA_DISPLAY_LOGO_ON_REPORT = "0" hides the logo. Throws AppError or
// DbError; the header may then be partly filled. Two statements in all.
void InitDocumentsHeader(EnteteDocument& entete, bool logoMasquable, const QString& anneeScolaire);
