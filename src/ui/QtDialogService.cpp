/*
 * Holds the process-wide dialog service and the Qt implementation behind it. dialogs() hands out
 * whatever sits in a function-local slot, which starts as a QtDialogService. setDialogService
 * swaps the service and returns the previous one so a caller can restore it. Every message box
 * goes through showBox, which builds French buttons over the active window and reports the index
 * of the pressed button; the confirm methods compare that index against zero.
 */
#include "ui/QtDialogService.h"

#include "data/Session.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

std::unique_ptr<DialogService>& slot() {
    static std::unique_ptr<DialogService> service = std::make_unique<QtDialogService>();
    return service;
}

QString shown(const QString& text) {
    // Messages are written with Windows line ends; a box wants plain ones.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

struct Button {
    QString text;
    QMessageBox::ButtonRole role;
};

// Returns the index of the button pressed; Escape picks the reject button.
int showBox(QMessageBox::Icon icon, const QString& text, std::initializer_list<Button> buttons) {
    // The box is titled with the session's application title and parented to the active window,
    // which is null when no window of the application is active.
    QMessageBox box(icon, Session::current().TitreApplication, shown(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<QPushButton*> made;
    for (const Button& b : buttons)
        made.append(box.addButton(b.text, b.role));
    // The first button is the default, so Enter picks it; every caller lists its accepting button
    // first.
    box.setDefaultButton(made.first());
    box.exec();
    // If the pressed button is not one of those added, indexOf gives -1, which is not 0, so the
    // confirm methods return false.
    return int(made.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

}  // namespace

DialogService& dialogs() {
    return *slot();
}

std::unique_ptr<DialogService> setDialogService(std::unique_ptr<DialogService> service) {
    std::unique_ptr<DialogService> previous = std::move(slot());
    // A null service puts a fresh QtDialogService back, so dialogs() always has a service to
    // dereference.
    slot() = service ? std::move(service) : std::make_unique<QtDialogService>();
    return previous;
}

void QtDialogService::information(const QString& text) {
    showBox(QMessageBox::Information, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}});
}

void QtDialogService::warning(const QString& text) {
    showBox(QMessageBox::Warning, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}});
}

void QtDialogService::error(const QString& text) {
    showBox(QMessageBox::Critical, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}});
}

bool QtDialogService::confirmYesNo(const QString& text) {
    return showBox(QMessageBox::Question, text,
                   {{QStringLiteral("&Oui"), QMessageBox::YesRole}, {QStringLiteral("&Non"), QMessageBox::NoRole}}) == 0;
}

bool QtDialogService::confirmOkCancel(const QString& text) {
    return showBox(QMessageBox::Question, text,
                   {{QStringLiteral("OK"), QMessageBox::AcceptRole},
                    {QStringLiteral("Annuler"), QMessageBox::RejectRole}}) == 0;
}

QString QtDialogService::openFileName(const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(), filter);
}

QString QtDialogService::saveFileName(const QString& caption, const QString& filter, const QString& suggestion) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestion, filter);
}

QString QtDialogService::existingDirectory(const QString& caption, const QString& depart) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, depart);
}

QString QtDialogService::openPictureName(const QString& caption) {
    return openFileName(caption, QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif)"));
}
