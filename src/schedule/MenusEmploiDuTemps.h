#pragma once

class RegistreMenus;

// The schedule windows' entries: the "&Emplois de temps" menu and the
// schedule's settings of "&Paramètres".
void EnregistrerMenusEmploiDuTemps(RegistreMenus& menus);
