#pragma once

#include "ui/ModalRunner.h"

#include <QString>

// Every test program starts with these services: a message box, a
// confirmation, a modal window or an end of the program that no test
// scripted fails the running test at once, instead of waiting on a real
// box or slipping through with a default answer.
void installFailFastServices();

// The modal handler that fails the running test with the window's class:
// what a test puts back after scripting a window of its own.
ModalHandler failingModalHandler();

// Fails the running test with `what` (outside any test: ends the program).
void failUnexpected(const QString& what);
