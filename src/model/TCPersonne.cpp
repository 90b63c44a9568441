/*
 * Builds a person from its six texts, each stored as given with no check.
 */
#include "model/TCPersonne.h"

TCPersonne::TCPersonne(const QString& Matricule, const QString& Nom, const QString& Prenom,
                       const QString& Nationalite, const QString& Telephone, const QString& Adresse)
    : m_matricule(Matricule),
      m_nom(Nom),
      m_prenom(Prenom),
      m_nationalite(Nationalite),
      m_telephone(Telephone),
      m_adresse(Adresse) {}
