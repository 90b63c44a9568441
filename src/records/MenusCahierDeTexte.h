#pragma once

class RegistreMenus;

// The lesson log's entries and the documents of "Imprimer", with the choosers
// that lead to them.
void EnregistrerMenusCahierDeTexte(RegistreMenus& menus);
