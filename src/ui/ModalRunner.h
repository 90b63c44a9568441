#pragma once

#include <QDialog>

#include <functional>

// Shows a window modally and returns its result. Every modal child window is
// opened through here, so a test can see which window a handler opened and
// drive it instead of waiting on a real modal loop.
int runModal(QDialog& dialog);

using ModalHandler = std::function<int(QDialog&)>;
// An empty handler restores the real modal loop.
void setModalHandler(ModalHandler handler);
