#pragma once

class TAccueil;

// Wires the schedule windows to their entries of the main window's menus.
void BrancherEmploiDuTemps(TAccueil& accueil);
