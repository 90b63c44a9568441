#pragma once

#include <QString>

#include <memory>

// Every message box, confirmation and file dialog of the program goes
// through this service, so tests can see what would have been shown and
// answer in place of the user.
class DialogService {
public:
    virtual ~DialogService() = default;

    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // A confirmation with "Oui" and "Non"; true for "Oui".
    virtual bool confirmYesNo(const QString& text) = 0;
    // A confirmation with "OK" and "Annuler"; true for "OK".
    virtual bool confirmOkCancel(const QString& text) = 0;

    // An empty text when the user cancels.
    virtual QString openFileName(const QString& caption, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& filter, const QString& suggestion) = 0;
    virtual QString openPictureName(const QString& caption) = 0;
    // An existing folder, starting from `depart`; empty when cancelled.
    virtual QString existingDirectory(const QString& /*caption*/, const QString& /*depart*/) { return {}; }
};

DialogService& dialogs();
// Installs a service and returns the previous one.
std::unique_ptr<DialogService> setDialogService(std::unique_ptr<DialogService> service);
