#pragma once

class RegistreMenus;

// The reference data windows' entries of "&Fichier" (levels, departments,
// rooms, classes, lessons, staff functions and grades).
void EnregistrerMenusReference(RegistreMenus& menus);
