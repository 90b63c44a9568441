#pragma once

#include "model/TCClasse.h"
#include "model/TCEnseignant.h"
#include "model/TCLecon.h"
#include "model/TCSalle.h"

#include <optional>

// The most weekly hours an allocation may hold: a full week of six days of
// ten course slots, more than any class can be taught one lesson. Fixed
// rather than read from the slots, so that an allocation typed before the
// slots are set up is not refused. The allocation window refuses more, and
// automatic placement sets aside a stored value beyond it.
inline constexpr int kVolumeHebdomadaireMax = 60;

// A lesson given to a class by a teacher (table classe_lecon). The room is
// the allocation's usual room where the choosers build it, the course's
// room where a course's allocations are read back. A part that could not be
// found stays missing.
class TCClasseLecon {
public:
    TCClasseLecon() = default;
    TCClasseLecon(int Id, std::optional<TCClasse> Classe, std::optional<TCLecon> Lecon,
                  std::optional<TCEnseignant> Enseignant, std::optional<TCSalle> Salle);
    TCClasseLecon(std::optional<TCClasse> Classe, std::optional<TCLecon> Lecon,
                  std::optional<TCEnseignant> Enseignant, std::optional<TCSalle> Salle);

    int getId() const { return m_id; }
    const std::optional<TCClasse>& getClasse() const { return m_classe; }
    const std::optional<TCLecon>& getLecon() const { return m_lecon; }
    const std::optional<TCEnseignant>& getEnseignant() const { return m_enseignant; }
    const std::optional<TCSalle>& getSalle() const { return m_salle; }

    // Codes of the parts, empty when the part is missing.
    QString CodeClasse() const { return m_classe ? m_classe->GetCode() : QString(); }
    QString CodeLecon() const { return m_lecon ? m_lecon->GetCode() : QString(); }
    QString MatriculeEnseignant() const { return m_enseignant ? m_enseignant->GetMatricule() : QString(); }

    // Same class, lesson and teacher; ids and rooms are not compared.
    bool egale(const TCClasseLecon& ClasseLecon) const;

private:
    int m_id = 0;
    std::optional<TCClasse> m_classe;
    std::optional<TCLecon> m_lecon;
    std::optional<TCEnseignant> m_enseignant;
    std::optional<TCSalle> m_salle;
};
