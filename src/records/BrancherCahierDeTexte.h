#pragma once

class TAccueil;

// The main window's entries of the lesson log: its review and the summary
// of the hours over a period ("&Remplir" and the detailed hours go through
// the teacher chooser, wired with the schedule's entries).
void BrancherCahierDeTexte(TAccueil& a);
