#pragma once

class TAccueil;

// The entries of the "&Paramètres" menu that this folder's windows answer.
void BrancherParametres(TAccueil& accueil);
