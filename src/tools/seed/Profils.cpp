#include "tools/seed/Profils.h"

namespace semis {

Profil profilDe(Taille taille) {
    if (taille == Taille::Demo) {
        // A small bilingual lycée: one or two classes a level.
        return Profil{
            {{"6E", "", 2}, {"5E", "", 1}, {"4E", "", 1}, {"3E", "", 1},
             {"2NDE", "A", 1}, {"2NDE", "C", 1}, {"1ERE", "A", 1}, {"1ERE", "D", 1},
             {"TLE", "C", 1}, {"TLE", "D", 1},
             {"F1", "", 2}, {"F2", "", 1}, {"F3", "", 1}, {"F4", "", 1}, {"F5", "", 1},
             {"LS", "Science", 1}, {"US", "Arts", 1}},
            34, 0, 8, 4, true, 1, 35, 55, 1, 1, 1};
    }
    // The scale of a large school on a shared server: 80 classes, 150
    // teachers, 60 rooms, 10 slots a day over 6 days; about 2,500 log
    // entries a week, some 100,000 by the end of June.
    return Profil{
        {{"6E", "", 8}, {"5E", "", 8}, {"4E", "", 7}, {"3E", "", 7},
         {"2NDE", "A", 3}, {"2NDE", "C", 3}, {"1ERE", "A", 3}, {"1ERE", "C", 2}, {"1ERE", "D", 2},
         {"TLE", "A", 3}, {"TLE", "C", 2}, {"TLE", "D", 2},
         {"F1", "", 5}, {"F2", "", 5}, {"F3", "", 4}, {"F4", "", 4}, {"F5", "", 4},
         {"LS", "Arts", 2}, {"LS", "Science", 2}, {"US", "Arts", 2}, {"US", "Science", 2}},
        150, 60, 10, 4, false, 1, 25, 40, 3, 2, 2};
}

}  // namespace semis
