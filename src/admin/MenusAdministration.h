#pragma once

class RegistreMenus;

// The account and rights windows' entries: the password change (in "&Fichier")
// and the "Administration" menu.
void EnregistrerMenusAdministration(RegistreMenus& menus);
