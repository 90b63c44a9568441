/*
 * Implements the test bench's setup and teardown. For each class, it rebuilds and opens the named
 * year database. For each test, debuter installs scripted services and a session, and ranger
 * undoes what the test may have left behind.
 */
#include "support/Banc.h"

#include "support/CahierDeTexte.h"
#include "support/FailFast.h"
#include "support/TestDatabase.h"

#include <QtTest>

void Banc::ouvrirAnnee(const QString& annee, Ouverture ouverture) {
    if (ouverture.velmis)
        testdb::recreateVelmis();
    testdb::recreateYear(annee);
    // Aucun only rebuilds the databases and leaves the opening to the test.
    switch (ouverture.acces) {
    case Ouverture::Session:
        testdb::openSession(annee);
        break;
    case Ouverture::Module:
        testdb::connectModule(annee);
        break;
    case Ouverture::Aucun:
        break;
    }
}

void Banc::initTestCase() {
    if (!m_annee.isEmpty())
        ouvrirAnnee(m_annee, m_ouverture);
}

void Banc::cleanupTestCase() {
    if (!m_annee.isEmpty())
        testdb::dropYear(m_annee);
}

void Banc::installerServices() {
    m_services = std::make_unique<ScriptedServices>();
}

Session& Banc::connecter(bool enseignant, const QString& login) {
    Session& s = Session::current();
    s.Login = login;
    s.IsEnseignant = enseignant;
    // connecter always places the session in the active year before passing it to jetonServeur.
    s.AnneeActive = true;
    testdb::jetonServeur(s);
    return s;
}

Session& Banc::debuter(const QStringList& droits) {
    installerServices();
    Session& s = connecter(false);
    s.Droits = droits;
    // The server checks the rights itself: it must see the same.
    testdb::jetonServeur(s, &droits);
    return s;
}

void Banc::ranger(Remise remise) {
    if (remise.horloge)
        cahier::fixerAujourdhui({});
    // Reinstalling the failing modal handler means that a modal opened by a later test without a
    // handler of its own fails instead of blocking.
    setModalHandler(failingModalHandler());
    // Refused logins count on the server across workstations: one test's
    // refusals must not lock the next test's account.
    testdb::exec(QStringLiteral("DELETE FROM horalinea_securite.echec_connexion"));
    // The unchecked-box check runs before the services are released, since boxes() reads them.
    if (remise.boitesVues && !boxes().boxes.isEmpty())
        QFAIL(qPrintable(QStringLiteral("a box was shown that the test did not check: ") +
                         boxes().boxes.first().text));
    m_services.reset();
}
