#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include "tools/seed/Calendrier.h"

// The school of one year as the seeder builds it in memory before writing
// it: one struct per table, with the ids the rows will carry. Ids are given
// by the seeder (the tables are emptied first) so that the same seed always
// gives the same rows.
namespace semis {

struct Langue {
    int id;
    QString code;
    QString libelle;
};

struct Section {
    int id;
    QString code;
    QString libelle;
    int idLangue;
};

struct Examen {
    int num;
    QString nom;
};

struct Serie {
    int num;
    QString nom;
};

struct ExamenSerie {
    int numExamen;
    int numSerie;
};

struct Niveau {
    QString code;
    QString nom;
    int ordre;
    int idSection;
    int examen;  // 0: none
};

struct Classe {
    QString code;
    QString lib;
    QString niv;
    int idLangue;
    int serie = 0;  // 0: none
    int effectif = 0;
    QString profTitulaire;
    int idSalle = 0;  // 0: none
    QString programme;  // key of the class's weekly programme
    QString lv2;        // second foreign language, French section from 4e
};

enum class GenreSalle { Classe, Sport, Informatique, LaboPhysique, LaboSvt, Autre };

struct Salle {
    int id;
    QString nom;
    QString description;
    int capacite;
    GenreSalle genre;
};

struct Departement {
    int num;
    QString nom;
    QString animateur;  // matricule, may be empty
};

struct Fonction {
    int id;
    QString code;
    QString nom;
    QString description;
};

struct Grade {
    int id;
    QString code;
    QString intitule;
    int volume;
};

// A person with a staff record (tables personne and personnel).
struct Membre {
    QString mat;
    QString nom;
    QString pnom;
    QString nat;
    QString tel;
    QString adr;
    QString civilite;
    QString stat;
    QString spec;
    int dept = 0;  // 0: none
    QString cni;
    int idFonction = 0;
    int idGrade = 0;
    QDate naissance;
    QString diplome;
    QString matriculePro;
    QDate entreeAdministration;
    QDate nomination;
    QDate priseService;
    QString situation;
    QString niv;
    bool enseignant = false;
    int charge = 0;  // weekly hours allocated (teachers)
};

struct Lecon {
    QString code;
    QString intitule;
    int idDepartement;
};

struct Allocation {
    int id;
    QString classe;
    QString lecon;
    QString enseignant;
    int volume;
    int idSalle;
};

struct Heure {
    int id;
    QTime debut;
    QTime fin;
    bool pause;
};

struct Cours {
    int id;
    int idHeure;
    int jour;  // 1 = Lundi ... 6 = Samedi
    int idSalle;
    QList<int> allocations;
};

struct Entree {
    int id;
    QDate date;
    QTime debut;
    QTime fin;
    QString enseignant;
    bool valide;
    QString resume;
    QList<int> cours;
};

struct Eleve {
    QString matricule;
    QString nom;
    QString classe;
};

struct Matiere {
    QString code;
    QString lib;
};

struct ClasseMatiere {
    QString classe;
    QString matiere;
    QString enseignant;
};

struct Parametre {
    QString nom;
    QString valeurText;
    QByteArray valeurBlob;
    QString description;
    QString typeParam;
};

// The configuration row: the school's identity.
struct Identite {
    QString nomFr, nomEn, deviseFr, deviseEn;
    QString civiliteResponsable, nomResponsable, prefixeQualite, qualite;
    QString boitePostale, telephone, fax, adresse, localisation, ville;
    QString prefixeRegion, region, regionEn;
    QString prefixeDepartement, departement, departementEn;
    QString prefixeArrondissement, arrondissement;
    QString codeEtablissement, codeCentre;
    int ageMin, ageMax;
    QString suffixeCp, suffixeCr, suffixeAp;
    QByteArray logo;
};

struct Utilisateur {
    QString login;
    QString motDePasse;  // clear text: the server stores SHA1() of it
    QString nom;
    bool enseignant;
    QStringList droits;
    QString role;  // for the accounts list
};

struct Ecole {
    QString annee;
    QDate rentree;  // Monday of the first week of lessons
    QDate finDesCours;   // last day of lessons
    QList<Conge> conges;  // the year's holidays, which the log skips

    Identite identite;
    QList<Parametre> parametres;
    QList<Langue> langues;
    QList<Section> sections;
    QList<Examen> examens;
    QList<Serie> series;
    QList<ExamenSerie> examensSeries;
    QList<Niveau> niveaux;
    QList<Classe> classes;
    QList<Salle> salles;
    QList<Departement> departements;
    QList<Fonction> fonctions;
    QList<Grade> grades;
    QList<Membre> personnel;
    QList<Lecon> lecons;
    QList<Allocation> allocations;
    QList<Heure> heures;
    QList<Cours> cours;
    QList<Entree> entrees;
    QList<Eleve> eleves;
    QList<Matiere> matieres;
    QList<ClasseMatiere> classesMatieres;
    QList<Utilisateur> utilisateurs;

    int heuresNonPlacees = 0;  // allocated hours the week had no room for
};

}  // namespace semis
