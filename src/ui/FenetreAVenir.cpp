/*
 * Shows the not-yet-available notice through the dialog service.
 */
#include "ui/FenetreAVenir.h"

#include "ui/DialogService.h"

void AnnoncerFenetreAVenir() {
    dialogs().information(kTexteFenetreAVenir);
}
