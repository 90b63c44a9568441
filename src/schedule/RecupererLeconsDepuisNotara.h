#pragma once

// Takes over the marks product's subjects and their teachers per class:
// every subject becomes a lesson unless one has its code or its title, and
// every subject taught in a class becomes that lesson's allocation to the
// class with the subject's teacher, or gives an existing allocation that
// teacher. A subject that matches a lesson by its title only is allocated
// under that lesson's code. Lists the allocations it created in a message
// box shown before it returns. Runs inside the caller's transaction and
// starts none; throws AppError / DbError, leaving the rollback to the
// caller. Running it again creates nothing twice.
void RecupererLeconsDepuisNotara();

// The menu entry: the whole import in one transaction, committed once the
// closing message is closed; on a failure the warning box and nothing of
// the run is kept.
void MenuParamtresRecupererNotaraClick();
