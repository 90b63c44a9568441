#pragma once

class TAccueil;

// Wires the main window's entries of the reference data windows.
void BrancherReference(TAccueil& accueil);
