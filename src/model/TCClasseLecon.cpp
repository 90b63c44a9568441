/*
 * Builds class-lesson allocations from optional parts and compares two of them by class code,
 * lesson code and teacher matricule only.
 */
#include "model/TCClasseLecon.h"

TCClasseLecon::TCClasseLecon(int Id, std::optional<TCClasse> Classe, std::optional<TCLecon> Lecon,
                             std::optional<TCEnseignant> Enseignant, std::optional<TCSalle> Salle)
    : m_id(Id),
      m_classe(std::move(Classe)),
      m_lecon(std::move(Lecon)),
      m_enseignant(std::move(Enseignant)),
      m_salle(std::move(Salle)) {}

// Delegates with id 0, the same id the default constructor leaves.
TCClasseLecon::TCClasseLecon(std::optional<TCClasse> Classe, std::optional<TCLecon> Lecon,
                             std::optional<TCEnseignant> Enseignant, std::optional<TCSalle> Salle)
    : TCClasseLecon(0, std::move(Classe), std::move(Lecon), std::move(Enseignant), std::move(Salle)) {}

bool TCClasseLecon::egale(const TCClasseLecon& ClasseLecon) const {
    // A missing part yields an empty code, so two allocations that both lack their teacher still
    // match on that part.
    return CodeClasse() == ClasseLecon.CodeClasse() && CodeLecon() == ClasseLecon.CodeLecon() &&
           MatriculeEnseignant() == ClasseLecon.MatriculeEnseignant();
}
