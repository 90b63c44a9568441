#pragma once

class TAccueil;

// Wires the staff windows and the staff lists to their menu entries.
void BrancherPersonnel(TAccueil& accueil);
