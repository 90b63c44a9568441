-- One school year's database ("bd_" + year code with "/" replaced by "_").
-- Run inside that database. Flags are CHAR(1) "1"/"0"; ids that the program
-- never gives on insert are AUTO_INCREMENT. Indexes follow the joins and
-- filters of the schedule and lesson-log statements.

-- School identity, users, parameters, journal --------------------------------

CREATE TABLE IF NOT EXISTS configuration (
  id                          INT          NOT NULL AUTO_INCREMENT,
  nom_fr                      VARCHAR(200) NULL,
  nom_en                      VARCHAR(200) NULL,
  devise_fr                   VARCHAR(200) NULL,
  devise_en                   VARCHAR(200) NULL,
  civilite_responsable        VARCHAR(50)  NULL,
  nom_responsable             VARCHAR(200) NULL,
  prefixe_qualite_responsable VARCHAR(50)  NULL,
  qualite_responsable         VARCHAR(200) NULL,
  signature_responsable       LONGBLOB     NULL,
  logo                        LONGBLOB     NULL,
  boite_postale               VARCHAR(50)  NULL,
  telephone                   VARCHAR(50)  NULL,
  fax                         VARCHAR(50)  NULL,
  adresse                     VARCHAR(200) NULL,
  localisation                VARCHAR(200) NULL,
  ville                       VARCHAR(100) NULL,
  prefixe_region              VARCHAR(50)  NULL,
  region                      VARCHAR(100) NULL,
  region_en                   VARCHAR(100) NULL,
  prefixe_departement         VARCHAR(50)  NULL,
  departement                 VARCHAR(100) NULL,
  departement_en              VARCHAR(100) NULL,
  prefixe_arrondissement      VARCHAR(50)  NULL,
  arrondissement              VARCHAR(100) NULL,
  code_etablissement          VARCHAR(50)  NULL,
  code_centre                 VARCHAR(50)  NULL,
  age_min                     INT          NULL,
  age_max                     INT          NULL,
  heure_du_edt                CHAR(1)      NOT NULL DEFAULT '0',
  suffixe_cp                  VARCHAR(100) NULL,
  suffixe_cr                  VARCHAR(100) NULL,
  suffixe_ap                  VARCHAR(100) NULL,
  last_num_ap                 INT          NOT NULL DEFAULT 0,
  last_num_cp                 INT          NOT NULL DEFAULT 0,
  last_num_cr                 INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS utilisateur (
  login         VARCHAR(30)  NOT NULL,
  pass          CHAR(40)     NOT NULL,
  etat          CHAR(1)      NOT NULL DEFAULT '1',
  nom           VARCHAR(100) NULL,
  is_enseignant CHAR(1)      NOT NULL DEFAULT '0',
  PRIMARY KEY (login)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS droits (
  utilisateur VARCHAR(30) NOT NULL,
  droit       VARCHAR(80) NOT NULL,
  PRIMARY KEY (utilisateur, droit)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS parametres (
  nom         VARCHAR(100) NOT NULL,
  valeur_text TEXT         NULL,
  valeur_blob LONGBLOB     NULL,
  description VARCHAR(255) NULL,
  type_param  VARCHAR(5)   NOT NULL DEFAULT 'CH',
  display     CHAR(1)      NOT NULL DEFAULT '1',
  PRIMARY KEY (nom)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS parametres_values (
  nom_parametre VARCHAR(100) NOT NULL,
  valeur        VARCHAR(200) NOT NULL,
  PRIMARY KEY (nom_parametre, valeur)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS journal (
  numero      INT          NOT NULL AUTO_INCREMENT,
  utilisateur VARCHAR(30)  NOT NULL,
  libelle     TEXT         NULL,
  poste       VARCHAR(120) NULL,
  operation   VARCHAR(50)  NULL,
  domaine     VARCHAR(100) NULL,
  `date`      DATE         NULL,
  heure       TIME         NULL,
  PRIMARY KEY (numero),
  KEY idx_journal_date (`date`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- School structure -----------------------------------------------------------

CREATE TABLE IF NOT EXISTS langue (
  id      INT          NOT NULL AUTO_INCREMENT,
  code    VARCHAR(20)  NOT NULL,
  libelle VARCHAR(100) NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS section (
  id        INT          NOT NULL AUTO_INCREMENT,
  code      VARCHAR(20)  NOT NULL,
  libelle   VARCHAR(100) NULL,
  id_langue INT          NULL,
  PRIMARY KEY (id),
  KEY idx_section_langue (id_langue)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS examens (
  num INT          NOT NULL AUTO_INCREMENT,
  nom VARCHAR(100) NOT NULL,
  PRIMARY KEY (num)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS series (
  num INT          NOT NULL AUTO_INCREMENT,
  nom VARCHAR(100) NOT NULL,
  PRIMARY KEY (num)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS examens_series (
  num_examen INT NOT NULL,
  num_serie  INT NOT NULL,
  PRIMARY KEY (num_examen, num_serie)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS niveau (
  code       VARCHAR(20)  NOT NULL,
  nom        VARCHAR(100) NOT NULL,
  ordre      INT          NOT NULL DEFAULT 1,
  id_section INT          NULL,
  examen     INT          NULL,
  PRIMARY KEY (code),
  KEY idx_niveau_section (id_section, ordre)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS classe (
  code            VARCHAR(20)  NOT NULL,
  lib             VARCHAR(100) NULL,
  niv             VARCHAR(20)  NULL,
  id_langue       INT          NULL,
  serie           INT          NULL,
  min_coefficient DOUBLE       NULL,
  effectif        INT          NULL,
  prof_titulaire  VARCHAR(20)  NULL,
  id_salle        INT          NULL,
  PRIMARY KEY (code),
  KEY idx_classe_niv (niv),
  KEY idx_classe_salle (id_salle)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS salle (
  id          INT          NOT NULL AUTO_INCREMENT,
  nom         VARCHAR(100) NOT NULL,
  description VARCHAR(255) NULL,
  capacite    INT          NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Staff ----------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS departement (
  num                     INT          NOT NULL AUTO_INCREMENT,
  nom                     VARCHAR(100) NOT NULL,
  animateur_pedagogique   VARCHAR(20)  NULL,
  PRIMARY KEY (num)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fonction (
  id          INT          NOT NULL AUTO_INCREMENT,
  code        VARCHAR(20)  NOT NULL,
  nom         VARCHAR(100) NOT NULL,
  description VARCHAR(255) NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_fonction_code (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grade (
  id                          INT          NOT NULL AUTO_INCREMENT,
  code                        VARCHAR(20)  NOT NULL,
  intitule                    VARCHAR(100) NOT NULL,
  volume_horaire_hebdomadaire INT          NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  UNIQUE KEY uq_grade_code (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS personne (
  mat  VARCHAR(20)  NOT NULL,
  nom  VARCHAR(100) NOT NULL,
  pnom VARCHAR(100) NULL,
  nat  VARCHAR(50)  NULL,
  tel  VARCHAR(50)  NULL,
  adr  VARCHAR(200) NULL,
  typ  VARCHAR(20)  NULL,
  PRIMARY KEY (mat),
  KEY idx_personne_typ (typ)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS personnel (
  mat                        VARCHAR(20)  NOT NULL,
  civilite                   VARCHAR(30)  NULL,
  stat                       VARCHAR(50)  NULL,
  spec                       VARCHAR(100) NULL,
  dept                       INT          NULL,
  cni                        VARCHAR(50)  NULL,
  id_fonction                INT          NULL,
  id_grade                   INT          NULL,
  date_naissance             DATE         NULL,
  diplome                    VARCHAR(100) NULL,
  matricule_professionnel    VARCHAR(50)  NULL,
  date_entree_administration DATE         NULL,
  date_nomination            DATE         NULL,
  date_prise_service         DATE         NULL,
  situation_matrimoniale     VARCHAR(30)  NULL,
  niv                        VARCHAR(50)  NULL,
  PRIMARY KEY (mat),
  KEY idx_personnel_dept (dept),
  KEY idx_personnel_grade (id_grade),
  KEY idx_personnel_fonction (id_fonction)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS photos (
  matricule VARCHAR(20) NOT NULL,
  photo     LONGBLOB    NULL,
  PRIMARY KEY (matricule)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Subjects, allocation, schedule, lesson log ---------------------------------

CREATE TABLE IF NOT EXISTS lecon (
  code           VARCHAR(20)  NOT NULL,
  intitule       VARCHAR(150) NOT NULL,
  id_departement INT          NULL,
  PRIMARY KEY (code),
  KEY idx_lecon_departement (id_departement)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS classe_lecon (
  id                          INT         NOT NULL AUTO_INCREMENT,
  code_classe                 VARCHAR(20) NOT NULL,
  code_lecon                  VARCHAR(20) NOT NULL,
  matricule_enseignant        VARCHAR(20) NULL,
  volume_horaire_hebdomadaire INT         NOT NULL DEFAULT 0,
  id_salle                    INT         NULL,
  PRIMARY KEY (id),
  KEY idx_cl_classe (code_classe, code_lecon),
  KEY idx_cl_lecon (code_lecon),
  KEY idx_cl_enseignant (matricule_enseignant),
  KEY idx_cl_salle (id_salle)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS heures (
  id    INT     NOT NULL AUTO_INCREMENT,
  debut TIME    NOT NULL,
  fin   TIME    NOT NULL,
  pause CHAR(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cours (
  id       INT         NOT NULL AUTO_INCREMENT,
  idheure  INT         NOT NULL,
  jour     VARCHAR(10) NOT NULL,
  id_salle INT         NULL,
  valide   CHAR(1)     NOT NULL DEFAULT '1',
  PRIMARY KEY (id),
  KEY idx_cours_salle (id_salle, valide),
  KEY idx_cours_moment (jour, idheure, valide),
  KEY idx_cours_valide (valide)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS classe_lecon_cours (
  id_classe_lecon INT NOT NULL,
  id_cours        INT NOT NULL,
  PRIMARY KEY (id_cours, id_classe_lecon),
  KEY idx_clc_classe_lecon (id_classe_lecon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS enseignements (
  id                   INT         NOT NULL AUTO_INCREMENT,
  `date`               DATE        NOT NULL,
  debut                TIME        NULL,
  fin                  TIME        NULL,
  matricule_enseignant VARCHAR(20) NOT NULL,
  nb_heures            INT         NOT NULL DEFAULT 0,
  valide               CHAR(1)     NOT NULL DEFAULT '0',
  resume               TEXT        NULL,
  PRIMARY KEY (id),
  KEY idx_ens_enseignant (matricule_enseignant, `date`),
  KEY idx_ens_date (`date`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS enseignements_cours (
  id_enseignement INT NOT NULL,
  id_cours        INT NOT NULL,
  PRIMARY KEY (id_enseignement, id_cours),
  KEY idx_ec_cours (id_cours)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The school calendar: one row, the first and last day of classes and the
-- school weekdays as seven "1"/"0", Monday first. Holidays and closures are
-- named date ranges, both days included.
CREATE TABLE IF NOT EXISTS calendrier_scolaire (
  id              INT     NOT NULL DEFAULT 1,
  premier_jour    DATE    NOT NULL,
  dernier_jour    DATE    NOT NULL,
  jours_de_classe CHAR(7) NOT NULL DEFAULT '1111110',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS conges_scolaires (
  id           INT          NOT NULL AUTO_INCREMENT,
  nom          VARCHAR(100) NOT NULL,
  premier_jour DATE         NOT NULL,
  dernier_jour DATE         NOT NULL,
  nature       VARCHAR(20)  NOT NULL DEFAULT 'Vacances',
  PRIMARY KEY (id),
  KEY idx_conges_periode (premier_jour, dernier_jour)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Tables kept by the suite's other products (marks, pupils) ------------------

CREATE TABLE IF NOT EXISTS matiere (
  code VARCHAR(20)  NOT NULL,
  lib  VARCHAR(150) NULL,
  PRIMARY KEY (code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS classe_matiere (
  classe     VARCHAR(20) NOT NULL,
  matiere    VARCHAR(20) NOT NULL,
  enseignant VARCHAR(20) NULL,
  PRIMARY KEY (classe, matiere),
  KEY idx_cm_enseignant (enseignant)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS config_nb_devoir_seq (
  id     INT         NOT NULL AUTO_INCREMENT,
  classe VARCHAR(20) NOT NULL,
  PRIMARY KEY (id),
  KEY idx_cnds_classe (classe)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS eleve (
  matricule VARCHAR(20)  NOT NULL,
  nom       VARCHAR(100) NULL,
  idclasse  VARCHAR(20)  NULL,
  PRIMARY KEY (matricule),
  KEY idx_eleve_classe (idclasse)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS generation_matricule (
  id          INT         NOT NULL AUTO_INCREMENT,
  level       VARCHAR(5)  NOT NULL,
  code_entite VARCHAR(20) NOT NULL,
  PRIMARY KEY (id),
  KEY idx_gm_entite (level, code_entite)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Indexes added after the tables above: ALTER ... IF NOT EXISTS, so that
-- running this script again adds them to a year made before them. --------

-- The hours over a period (summary, hours owed and lost) read the lesson log
-- by day range, grouped by teacher: this index carries what they sum, so
-- the entries themselves are not read.
ALTER TABLE enseignements ADD INDEX IF NOT EXISTS idx_ens_heures (`date`, matricule_enseignant, valide, nb_heures);

-- A timetable brought in from another program ---------------------------------

-- How an allocation's weekly hours are taught: in blocks of consecutive
-- hours ("2+1+1"; NULL: one hour at a time), and which allocations are one
-- lesson shared by their classes (the same number: taught together).
ALTER TABLE classe_lecon ADD COLUMN IF NOT EXISTS decoupage VARCHAR(100) NULL;
ALTER TABLE classe_lecon ADD COLUMN IF NOT EXISTS regroupement INT NULL;
ALTER TABLE classe_lecon ADD INDEX IF NOT EXISTS idx_cl_regroupement (regroupement);

-- Moments when a teacher ('E', by matricule) or a class ('C', by code)
-- cannot have a course.
CREATE TABLE IF NOT EXISTS indisponibilite (
  id      INT         NOT NULL AUTO_INCREMENT,
  type    CHAR(1)     NOT NULL,
  code    VARCHAR(20) NOT NULL,
  jour    VARCHAR(10) NOT NULL,
  idheure INT         NOT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY uq_indisponibilite (type, code, jour, idheure)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The days of the school's week in order, numbered as the grids number
-- them (1 = Lundi); no row: Monday to Saturday.
CREATE TABLE IF NOT EXISTS jours_semaine (
  numero INT         NOT NULL,
  nom    VARCHAR(10) NOT NULL,
  PRIMARY KEY (numero)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
