#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What an import did and what it left aside, one line each.
struct BilanNotara {
    // "(subject code, subject label) -- class -- teacher", one per
    // allocation created.
    QStringList creees;
    // "class -- subject -- teacher : why": rows of the marks product that
    // name no known class, no known teacher or no teacher at all, and rows
    // that lost to another teacher for the same class and lesson.
    QStringList ignorees;
    // "class -- lesson -- new teacher : why": allocations with current
    // courses whose teacher was kept, since the new one would be in two
    // places at once or a shared course would get two teachers.
    QStringList nonChangees;
};

// Told before each step: steps done, steps in all, what comes next.
using ProgressionNotara = std::function<void(int fait, int total, const QString& etape)>;

// Takes over the marks product's subjects and their teachers per class:
// every subject becomes a lesson unless one has its code or its title, and
// every subject taught in a class becomes that lesson's allocation to the
// class with the subject's teacher, or gives the existing allocations that
// teacher. A subject that matches a lesson by its title only is allocated
// under that lesson's code. Rows naming an unknown class or teacher, or no
// teacher, are left aside; an allocation that already has current courses
// changes teacher only when the new one is free at those moments. A few
// statements whatever the number of rows. Runs inside the caller's
// transaction and starts none; shows nothing; throws AppError / DbError,
// leaving the rollback to the caller. Running it again creates nothing twice.
BilanNotara RecupererLeconsDepuisNotara(const ProgressionNotara& progression = {});

// The closing message: the allocations created, then what was left aside.
QString TexteBilanNotara(const BilanNotara& bilan);

// The menu entry: the whole import in one transaction with its progress
// shown; the closing message comes once the change is committed (a warning
// when rows were left aside); on a failure the warning box and nothing of
// the run is kept.
void MenuParamtresRecupererNotaraClick();
