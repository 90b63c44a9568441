/*
 * Runs a dialog through the installed handler when one is set, otherwise through the dialog's own
 * exec loop.
 */
#include "ui/ModalRunner.h"

namespace {

ModalHandler& handler() {
    static ModalHandler current;
    return current;
}

}  // namespace

int runModal(QDialog& dialog) {
    if (handler())
        return handler()(dialog);
    return dialog.exec();
}

void setModalHandler(ModalHandler newHandler) {
    handler() = std::move(newHandler);
}
