#pragma once

class RegistreMenus;

// The "&Paramètres" menu and its entries of the settings windows.
void EnregistrerMenusParametres(RegistreMenus& menus);
