#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

// The two shapes every window handler takes.
//
//   if (Refuser({{aucuneClasse, "Veuillez sélectionner une classe"}})) return;
//   Executer([&] { ...statements... });
//
// Refuser checks the conditions in order and stops at the first that holds;
// Executer runs a change in one transaction and never lets an exception out
// of the slot that called it (Qt leaves that undefined).

enum class GenreBoite { Information, Avertissement, Erreur };

struct Refus {
    bool condition;
    QString message;
    GenreBoite genre = GenreBoite::Avertissement;
};

void AfficherBoite(GenreBoite genre, const QString& texte);

// Plays the failure sound and shows the message of the first condition that
// holds; true when one did (the caller stops).
bool Refuser(std::initializer_list<Refus> refus);

// How a failed change is told: `debut`, followed by the error's own message
// when `avecDetail`.
struct MessageEchec {
    QString debut = QStringLiteral("Une erreur est survenue. Opération annulée.\r\n");
    GenreBoite genre = GenreBoite::Erreur;
    bool avecDetail = true;
};

// Runs `corps` in a transaction of the year connection (statements and the
// journal row alike), commits and plays the success sound. On any exception
// the transaction is rolled back, the failure sound played and the failure
// shown; returns whether the change was committed. A body that wants to stop
// without an error box (a refusal found inside the transaction) throws
// Abandon after showing its own box.
bool Executer(const std::function<void()>& corps, const MessageEchec& echec = {});

struct Abandon {};

// Inside an Executer body: plays the failure sound, shows `message` and
// abandons the change (nothing is written, no second box).
[[noreturn]] void Abandonner(const QString& message, GenreBoite genre = GenreBoite::Erreur);

// Runs `corps` (a read that fills a window) and shows any error in the
// program's general error box instead of letting it leave the slot; true
// when it ran to the end.
bool Lire(const std::function<void()>& corps);
