#include "support/Banc.h"

#include "support/CahierDeTexte.h"
#include "support/FailFast.h"
#include "support/TestDatabase.h"

#include <QtTest>

void Banc::ouvrirAnnee(const QString& annee, Ouverture ouverture) {
    if (ouverture.velmis)
        testdb::recreateVelmis();
    testdb::recreateYear(annee);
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
    s.AnneeActive = true;
    return s;
}

Session& Banc::debuter(const QStringList& droits) {
    installerServices();
    Session& s = connecter(false);
    s.Droits = droits;
    return s;
}

void Banc::ranger(Remise remise) {
    if (remise.horloge)
        cahier::fixerAujourdhui({});
    setModalHandler(failingModalHandler());
    if (remise.boitesVues)
        QVERIFY2(boxes().boxes.isEmpty(), "a box was shown that the test did not check");
    m_services.reset();
}
