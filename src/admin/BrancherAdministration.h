#pragma once

class TAccueil;

// Wires the account and rights windows to their menu entries.
void BrancherAdministration(TAccueil& accueil);
