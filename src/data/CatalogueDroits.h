#pragma once

#include "data/Session.h"

#include <QList>
#include <QString>

// One right of the suite's catalogue. `onglet` is the rights editor's tab
// that shows the code's box, with " › " between a product and its page
// ("VELMIS Notara › Notes"). `teste` is true for the codes this program
// itself tests; the others are only stored and edited here.
//
// NOTE_IMPRESSION is the one code shown by two boxes in the editor. The
// catalogue keeps it once, with its first box ("Gestion des dépenses" under
// "VELMIS Eduvantis › Autres"); its second box is described by
// `autreLibelle` / `autreOnglet` ("Impression" under "VELMIS Notara ›
// Notes"), empty for every other code. BoitesEditeurDroits() lists both.
struct DefinitionDroit {
    QString code;
    QString libelle;
    QString onglet;
    bool teste = false;
    QString autreLibelle = {};
    QString autreOnglet = {};
};

// All 90 distinct codes: the 23 this program tests, the 13 of its own groups
// kept for the suite, then the 54 of the sibling products by editor tab.
const QList<DefinitionDroit>& CatalogueDroits();

// The definition of `code`, or nullptr when the catalogue does not know it
// (exact, case-sensitive).
const DefinitionDroit* DefinitionDuDroit(const QString& code);

// One tick box of the rights editor: 91 boxes for 90 codes.
struct BoiteDroit {
    QString code;
    QString libelle;
    QString onglet;
};
QList<BoiteDroit> BoitesEditeurDroits();

// The two forms of test. Codes compare for exact, case-sensitive equality
// against the session's list read at login; one code never matches another
// by prefix.
bool DroitDetenu(const Session& session, const QString& code);               // held
// held in an active year (or one in preparation: not an archive)
bool DroitDetenuAnneeActive(const Session& session, const QString& code);

// Convenience forms on Session::current().
bool DroitDetenu(const QString& code);
bool DroitDetenuAnneeActive(const QString& code);

// The 90 codes, in the catalogue's order.
QStringList CodesDuCatalogue();

// The codes the installation wizard grants the first administrator, in
// order, when he is not given every code of the catalogue.
const QStringList& DroitsPremierAdministrateur();
