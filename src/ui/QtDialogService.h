/*
 * Declares the Qt-backed DialogService. Its message boxes block until a button is pressed, and its
 * file dialogs return the chosen path, or an empty string when cancelled.
 */
#pragma once

#include "ui/DialogService.h"

// The real boxes and file dialogs, in French, over the active window.
class QtDialogService : public DialogService {
public:
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    bool confirmYesNo(const QString& text) override;
    bool confirmOkCancel(const QString& text) override;
    QString openFileName(const QString& caption, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& filter, const QString& suggestion) override;
    // Opens a file dialog filtered to the common image extensions.
    QString openPictureName(const QString& caption) override;
    QString existingDirectory(const QString& caption, const QString& depart) override;
};
