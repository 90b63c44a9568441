#pragma once

#include <QChar>
#include <QDate>
#include <QSet>
#include <QString>

#include <functional>

// Small routines shared by every window. None keeps state between calls.

// Sounds, named relative to the program's data (CheminRessource) and played
// without waiting; a missing file plays nothing.
inline const QString kSonSucces = QStringLiteral("son/succes.wav");
inline const QString kSonEchec = QStringLiteral("son/echec.wav");
inline const QString kSonOuverture = QStringLiteral("son/ouverture.wav");
void PlaySuccessSound();
void PlayFailureSound();
void PlayOpeningSound();  // after a successful login

// The workstation's identity, as the journal and the check log record it.
QString GetNomPoste();                // computer name, empty when longer than 15
QString GetNomUtilisateurSysteme();   // system user name, empty when longer than 15
QString GetLocalIPAddress();

// "Monsieur" -> "M.", "Madame" -> "Mme", "Mademoiselle" -> "Mlle",
// "Sœur" -> "Sr.", anything else unchanged. Exact comparison.
QString GetAbreviationCivilite(const QString& civilite);
// The same, but "Sœur" and anything else give an empty text.
QString GetAbreviationCiviliteCourte(const QString& civilite);

// "Lundi le, 7 Janvier 2019": today's date on the workstation, or the date
// given.
QString GetDateLongueFr();
QString GetDateLongueFr(const QDate& date);

// The part of `texte` before the first `caractere`; the whole text when it
// does not occur.
QString CopierJusqua(const QString& texte, QChar caractere);

// A new staff matricule for the year: characters 8 and 9 of the year code,
// a random capital letter and the first free number 01..99 of that letter;
// another letter when all 99 are taken. A number is taken while any row of
// the year names it (staff, account, rights, lesson log, allocation, head of
// a department or a class, portrait). The server is asked once per letter
// tried. Throws AppError when every letter is full, DbError on a failure.
QString GenererMatricule(const QString& codeAnnee);
// The same with the letters drawn by `tirerLettre` (0 for A ... 25 for Z),
// for tests. A letter already found full is never asked for twice: the
// next letter that is not full is tried in its place.
QString GenererMatricule(const QString& codeAnnee, const std::function<int()>& tirerLettre,
                         const QSet<QString>& exclus = {});
// Inside a transaction: locks the school's settings (`configuration`) until
// the commit; false when the row is not there (deleted, or never made by
// the installation), so that an update would change nothing.
bool VerrouillerConfiguration();
inline const QString kConfigurationAbsente =
    QStringLiteral("La fiche de l'établissement est absente de la base (supprimée depuis un autre poste ou jamais "
                   "créée) : rien n'a été enregistré.");

// The registration numbers (in capitals) that some row of the year names
// and that match the LIKE pattern `motif` ("40K__", or a whole number).
QSet<QString> MatriculesPris(const QString& motif);

// Files shipped with the program (sounds, pictures), named relative to its
// data folder ("son/succes.wav"), wherever the program was started from.
// Looked up in DossiersRessources() only, never in the working folder (a
// stray "son" folder there is not the program's); the path beside the
// program when none holds the file.
QString CheminRessource(const QString& relatif);

// Pictures shipped with the program, in the folder "images" of its data.
inline const QString kImageEtablissement = QStringLiteral("etab.bmp");
inline const QString kImageUtilisateur = QStringLiteral("utilisateur.bmp");
inline const QString kImageDate = QStringLiteral("date.bmp");
inline const QString kImageHeure = QStringLiteral("heure.bmp");
inline const QString kImageLogoBlanc = QStringLiteral("logo_blanc.bmp");
inline const QString kImagePhotoPersonnel = QStringLiteral("photo_personnel.bmp");
inline const QString kImageLogoProgramme = QStringLiteral("logo_horalinea.png");
inline const QString kImageAccueil = QStringLiteral("accueil.png");
// Full path of a picture of that folder (whether or not the file exists).
QString CheminImage(const QString& nomFichier);
