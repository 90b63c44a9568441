#pragma once

class RegistreMenus;

// The staff entries: the "&Personnel" submenu of "&Fichier" and the staff
// lists of "Imprimer".
void EnregistrerMenusPersonnel(RegistreMenus& menus);
