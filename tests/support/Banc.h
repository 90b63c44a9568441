#pragma once

#include "data/Session.h"
#include "support/ScriptedDialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// How a test class starts: the year database of its year is always made
// anew; `velmis` too unless told not; then a session is opened in the year
// (the data module pointed at it), or only the data module, or neither (the
// tests open their session themselves).
struct Ouverture {
    bool velmis = true;
    enum Acces { Session, Module, Aucun } acces = Session;
};

// What a cleanup puts back besides the modal handler and the fail-fast
// services: with `horloge`, the server's clock to the real day; with
// `boitesVues`, a box that the test did not take fails it first.
struct Remise {
    bool horloge = false;
    bool boitesVues = false;
};

// What a test class of the program runs in, written once: a year database
// on the test server for the life of the class with a session in it; for
// each test the scripted boxes and sounds and the session of the user who
// acts; after it, what a test may have left behind put back (the server's
// day, the modal handler, the services).
//
// A test class derives from it and names its year. Unless it declares its
// own, the class then gets this initTestCase (ouvrirAnnee()),
// cleanupTestCase (the year dropped) and cleanup (ranger()). What a test
// class declares itself keeps what is its own (the rows it seeds, a trigger
// it drops) and calls the helpers below.
class Banc : public QObject {
    Q_OBJECT
public:
    explicit Banc(QString annee = {}, Ouverture ouverture = {})
        : m_annee(std::move(annee)), m_ouverture(ouverture) {}

protected:
    // `velmis` (unless told not) and the year database of `annee` made
    // anew, and the session or the data module opened in it.
    static void ouvrirAnnee(const QString& annee, Ouverture ouverture = {});

    // The scripted services, and the session of the user who acts: "admin"
    // in the active year, not a teacher, with `droits`.
    Session& debuter(const QStringList& droits);
    void installerServices();
    // The session of `login`, a teacher or not, in the active year; its
    // rights stay as they are.
    static Session& connecter(bool enseignant, const QString& login = QStringLiteral("admin"));

    // The modal handler and the fail-fast services back (see Remise).
    void ranger(Remise remise = {});

    ScriptedDialogs& boxes() { return m_services->dialogs(); }
    QStringList& sons() { return m_services->sounds().played; }

    std::unique_ptr<ScriptedServices> m_services;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { ranger(); }

private:
    QString m_annee;
    Ouverture m_ouverture;
};
