/*
 * Carries out the handler shapes. AfficherBoite sends a text to the dialog service according to
 * its kind, and Refuser and Abandonner add the failure sound to it. Executer wraps a change in a
 * TransactionGuard and turns each kind of exception into one box; Abandon, thrown by Abandonner
 * after its own box, is the one it ends silently. Lire guards reads the same way, with no
 * transaction and no sounds.
 */
#include "ui/Gestionnaires.h"

#include "data/ComptesServeur.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/Utilitaires.h"
#include "ui/DialogService.h"

void AfficherBoite(GenreBoite genre, const QString& texte) {
    switch (genre) {
    case GenreBoite::Information:
        dialogs().information(texte);
        break;
    case GenreBoite::Avertissement:
        dialogs().warning(texte);
        break;
    case GenreBoite::Erreur:
        dialogs().error(texte);
        break;
    }
}

bool Refuser(std::initializer_list<Refus> refus) {
    for (const Refus& r : refus) {
        if (r.condition) {
            PlayFailureSound();
            AfficherBoite(r.genre, r.message);
            return true;
        }
    }
    return false;
}

void Abandonner(const QString& message, GenreBoite genre) {
    PlayFailureSound();
    AfficherBoite(genre, message);
    throw Abandon{};
}

bool Executer(const std::function<void()>& corps, const MessageEchec& echec) {
    QString detail;
    try {
        // An exception out of corps skips commit(), so the guard leaves scope with the change
        // uncommitted.
        TransactionGuard transaction;
        corps();
        transaction.commit();
        PlaySuccessSound();
        return true;
    } catch (const Abandon&) {
        return false;
    } catch (const RefusServeur& e) {
        // The server's own refusal reads as the window's would.
        PlayFailureSound();
        AfficherBoite(GenreBoite::Erreur, e.message());
        return false;
    } catch (const AppError& e) {
        detail = e.message();
    } catch (const std::exception& e) {
        detail = QString::fromLocal8Bit(e.what());
    } catch (...) {
        detail = QStringLiteral("Erreur inconnue.");
    }
    // Reached only from the three generic catches: detail holds the error's text, added after
    // echec.debut when avecDetail is set.
    PlayFailureSound();
    AfficherBoite(echec.genre, echec.avecDetail ? echec.debut + detail : echec.debut);
    return false;
}

bool Lire(const std::function<void()>& corps) {
    try {
        corps();
        return true;
    } catch (const AppError& e) {
        dialogs().error(e.message());
    } catch (const std::exception& e) {
        dialogs().error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
