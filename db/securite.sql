-- Accounts and rights checked by the server.
--
-- The program's database account may read the accounts (never their
-- password digests) and the rights, but may not write either: logins,
-- passwords, accounts and rights change only through the procedures below.
-- They run as `horalinea_securite`, a locked account nobody logs in with, and
-- check the password or the caller's session and rights themselves, so that
-- knowing the program's database password is not enough to act as someone.
--
-- Run as a server administrator (root through the socket, or an account
-- with CREATE USER, GRANT OPTION and SET USER). Every statement only creates
-- or replaces what it defines: running it again upgrades an installation.
-- Then declare the program's account: CALL horalinea_securite.declarer_compte_programme('horalinea', 'hôte').

-- The routines keep the connection's character set: names with any
-- character must pass through them whole.
SET NAMES utf8mb4;

CREATE DATABASE IF NOT EXISTS horalinea_securite CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
USE horalinea_securite;

-- Open sessions: only the SHA-256 of a token is kept, so that even a reader
-- of this table could not act with one.
CREATE TABLE IF NOT EXISTS session_ouverte (
  jeton_hache CHAR(64)     NOT NULL,
  base        VARCHAR(64)  NOT NULL,
  login       VARCHAR(30)  NOT NULL,
  poste       VARCHAR(120) NULL,
  expire      DATETIME     NOT NULL,
  PRIMARY KEY (jeton_hache),
  KEY idx_session_expire (expire)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Refused logins per account, whatever the workstation and the year.
CREATE TABLE IF NOT EXISTS echec_connexion (
  login         VARCHAR(30) NOT NULL,
  echecs        INT         NOT NULL DEFAULT 0,
  premier_echec DATETIME    NOT NULL,
  bloque_jusqua DATETIME    NULL,
  PRIMARY KEY (login)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The program's database account(s), to which the year databases' tables
-- are granted one by one (accorder_annee).
CREATE TABLE IF NOT EXISTS compte_programme (
  utilisateur VARCHAR(80)  NOT NULL,
  hote        VARCHAR(255) NOT NULL,
  PRIMARY KEY (utilisateur, hote)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE USER IF NOT EXISTS 'horalinea_securite'@'localhost' ACCOUNT LOCK;
ALTER USER 'horalinea_securite'@'localhost' ACCOUNT LOCK;
GRANT SELECT, INSERT, UPDATE, DELETE ON `bd\_%`.* TO 'horalinea_securite'@'localhost';
GRANT SELECT ON `velmis`.* TO 'horalinea_securite'@'localhost';
-- Making a year active (activer_annee) is the one write to `velmis`
-- (granted on the database: its tables may not exist yet when this runs).
GRANT UPDATE ON `velmis`.* TO 'horalinea_securite'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON `horalinea_securite`.* TO 'horalinea_securite'@'localhost';

DELIMITER //

-- ---------------------------------------------------------------------------
-- Inner routines (not granted to the program)

-- The database of an existing school year, or NULL: the name is built from
-- a checked code, never taken from the caller.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
FUNCTION base_annee(p_annee VARCHAR(9)) RETURNS VARCHAR(64)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  IF p_annee IS NULL OR p_annee NOT REGEXP '^[0-9]{4}/[0-9]{4}$' THEN
    RETURN NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM velmis.annee_scolaire WHERE code = p_annee) THEN
    RETURN NULL;
  END IF;
  RETURN CONCAT('bd_', REPLACE(p_annee, '/', '_'));
END//

CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
FUNCTION base_active(p_base VARCHAR(64)) RETURNS TINYINT
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM velmis.annee_scolaire
                 WHERE active = '1' AND CONCAT('bd_', REPLACE(code, '/', '_')) = p_base);
END//

-- Whether the year of `p_base` may change data: the active year, or a year
-- in preparation (its code comes after the active year's). Earlier years
-- are archives. Codes "AAAA/AAAA" compare as text in year order.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
FUNCTION base_modifiable(p_base VARCHAR(64)) RETURNS TINYINT
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM velmis.annee_scolaire A
                 WHERE CONCAT('bd_', REPLACE(A.code, '/', '_')) = p_base
                   AND (A.active = '1' OR A.code > (SELECT MIN(code) FROM velmis.annee_scolaire WHERE active = '1')));
END//

CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
FUNCTION code_de_base(p_base VARCHAR(64)) RETURNS VARCHAR(9)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  RETURN (SELECT code FROM velmis.annee_scolaire WHERE CONCAT('bd_', REPLACE(code, '/', '_')) = p_base LIMIT 1);
END//

-- One row of the year's journal, dated by the server.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE journaliser(p_base VARCHAR(64), p_login VARCHAR(30), p_poste VARCHAR(120), p_libelle TEXT,
                      p_operation VARCHAR(50))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  PREPARE s FROM CONCAT('INSERT INTO `', p_base, '`.journal (utilisateur, libelle, poste, operation, domaine, `date`, heure) ',
                        'VALUES (?, ?, ?, ?, ''Administration de la Base de donnees'', CURDATE(), TIME_FORMAT(NOW(), ''%H:%i:00''))');
  EXECUTE s USING p_login, p_libelle, p_poste, p_operation;
  DEALLOCATE PREPARE s;
END//

-- Whether `p_login` is an active account of `p_base` holding `p_droit`.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE detient_droit(p_base VARCHAR(64), p_login VARCHAR(30), p_droit VARCHAR(80), OUT p_oui TINYINT)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  PREPARE s FROM CONCAT('SELECT COUNT(*) INTO @horalinea_n FROM `', p_base, '`.droits D JOIN `', p_base,
                        '`.utilisateur U ON U.login = D.utilisateur WHERE U.login = ? AND U.etat = ''1'' AND D.droit = ?');
  EXECUTE s USING p_login, p_droit;
  DEALLOCATE PREPARE s;
  SET p_oui = @horalinea_n > 0;
END//

-- The account behind a token: its year database, login and workstation, or
-- a refusal in @horalinea_refus. With `p_droit`, the account must hold it,
-- in the active year or a year in preparation.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE session_de(p_jeton VARCHAR(128), p_droit VARCHAR(80),
                     OUT p_base VARCHAR(64), OUT p_login VARCHAR(30), OUT p_poste VARCHAR(120))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_oui TINYINT DEFAULT 0;
  SET p_base = NULL, p_login = NULL, p_poste = NULL;
  SELECT base, login, poste INTO p_base, p_login, p_poste FROM session_ouverte
   WHERE jeton_hache = SHA2(p_jeton, 256) AND expire > NOW();
  IF p_login IS NULL THEN
    SET @horalinea_refus = 'Votre session a expiré. Veuillez vous reconnecter.';
  ELSE
    PREPARE s FROM CONCAT('SELECT COUNT(*) INTO @horalinea_n FROM `', p_base, '`.utilisateur WHERE login = ? AND etat = ''1''');
    EXECUTE s USING p_login;
    DEALLOCATE PREPARE s;
    IF @horalinea_n = 0 THEN
      SET @horalinea_refus = 'Votre compte n''est pas actif.';
    ELSEIF p_droit IS NOT NULL THEN
      IF NOT base_modifiable(p_base) THEN
        SET @horalinea_refus = CONCAT('L''année scolaire ', code_de_base(p_base),
                                      ' n''est pas l''année active : rien n''y est enregistré.');
      ELSE
        CALL detient_droit(p_base, p_login, p_droit, v_oui);
        IF NOT v_oui THEN
          SET @horalinea_refus = 'Vous n''avez pas le droit d''effectuer cette opération.';
        END IF;
      END IF;
    END IF;
  END IF;
  IF @horalinea_refus IS NOT NULL THEN
    SET p_base = NULL, p_login = NULL, p_poste = NULL;
  END IF;
END//

-- Counts a refused password for `p_login` (an existing account). The fifth
-- within 15 minutes blocks the account for 15 minutes, with a journal row.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE compter_echec(p_base VARCHAR(64), p_login VARCHAR(30), p_poste VARCHAR(120))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_echecs INT DEFAULT 0;
  INSERT INTO echec_connexion (login, echecs, premier_echec) VALUES (p_login, 1, NOW())
  ON DUPLICATE KEY UPDATE
    echecs = IF(premier_echec < NOW() - INTERVAL 15 MINUTE OR bloque_jusqua IS NOT NULL, 1, echecs + 1),
    premier_echec = IF(premier_echec < NOW() - INTERVAL 15 MINUTE OR bloque_jusqua IS NOT NULL, NOW(), premier_echec),
    bloque_jusqua = NULL;
  SELECT echecs INTO v_echecs FROM echec_connexion WHERE login = p_login;
  IF v_echecs >= 5 THEN
    UPDATE echec_connexion SET bloque_jusqua = NOW() + INTERVAL 15 MINUTE WHERE login = p_login;
    CALL journaliser(p_base, p_login, p_poste,
                     CONCAT('Blocage du compte ', p_login, ' pendant 15 minutes après 5 connexions refusées'),
                     'Blocage');
  END IF;
END//

-- Whether `p_login` is blocked now; the message says until when.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE verifier_blocage(p_login VARCHAR(30), OUT p_message VARCHAR(255))
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  DECLARE v_fin DATETIME DEFAULT NULL;
  SELECT bloque_jusqua INTO v_fin FROM echec_connexion WHERE login = p_login AND bloque_jusqua > NOW();
  SET p_message = IF(v_fin IS NULL, NULL,
                     CONCAT('Ce compte est bloqué après 5 connexions refusées. Réessayez après ',
                            DATE_FORMAT(v_fin, '%H:%i'), '.'));
END//

-- The stored login matching `p_login` and `p_pass` in `p_base` (the server
-- compares logins regardless of case and trailing blanks), its state, name
-- and kind; @horalinea_trouve = 0 when none matches.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE lire_compte(p_base VARCHAR(64), p_login VARCHAR(30), p_pass VARCHAR(30))
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  SET @horalinea_trouve = 0, @horalinea_c_login = NULL, @horalinea_c_etat = NULL, @horalinea_c_nom = NULL,
      @horalinea_c_enseignant = NULL, @horalinea_c_initial = NULL;
  IF p_pass IS NULL THEN
    PREPARE s FROM CONCAT('SELECT COUNT(*), MAX(login), MAX(etat), MAX(nom), MAX(is_enseignant), MAX(pass = SHA1(CONVERT(login USING latin1))) ',
                          'INTO @horalinea_trouve, @horalinea_c_login, @horalinea_c_etat, @horalinea_c_nom, @horalinea_c_enseignant, @horalinea_c_initial ',
                          'FROM `', p_base, '`.utilisateur WHERE login = ?');
    EXECUTE s USING p_login;
  ELSE
    PREPARE s FROM CONCAT('SELECT COUNT(*), MAX(login), MAX(etat), MAX(nom), MAX(is_enseignant), MAX(pass = SHA1(CONVERT(login USING latin1))) ',
                          'INTO @horalinea_trouve, @horalinea_c_login, @horalinea_c_etat, @horalinea_c_nom, @horalinea_c_enseignant, @horalinea_c_initial ',
                          'FROM `', p_base, '`.utilisateur WHERE login = ? AND pass = SHA1(CONVERT(? USING latin1))');
    EXECUTE s USING p_login, p_pass;
  END IF;
  DEALLOCATE PREPARE s;
END//

-- The rights of `p_login` in `p_base`, comma-separated, in code order.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE lire_droits(p_base VARCHAR(64), p_login VARCHAR(30), OUT p_droits TEXT)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  PREPARE s FROM CONCAT('SELECT GROUP_CONCAT(droit ORDER BY droit SEPARATOR '','') INTO @horalinea_d FROM `', p_base,
                        '`.droits WHERE utilisateur = ?');
  EXECUTE s USING p_login;
  DEALLOCATE PREPARE s;
  SET p_droits = IFNULL(@horalinea_d, '');
END//

CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE ecrire_mot_de_passe(p_base VARCHAR(64), p_login VARCHAR(30), p_pass VARCHAR(30))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  PREPARE s FROM CONCAT('UPDATE `', p_base, '`.utilisateur SET pass = SHA1(CONVERT(? USING latin1)) WHERE login = ?');
  EXECUTE s USING p_pass, p_login;
  DEALLOCATE PREPARE s;
END//

-- Gives (p_ajout = 1) or takes away (0) the comma-separated rights
-- `p_codes` of `p_login`; `p_donnes` gets ", " + each right actually given.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE appliquer_droits(p_base VARCHAR(64), p_login VARCHAR(30), p_codes TEXT, p_ajout TINYINT,
                           INOUT p_donnes TEXT)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_reste TEXT DEFAULT IFNULL(p_codes, '');
  DECLARE v_code VARCHAR(80);
  IF p_ajout THEN
    PREPARE s FROM CONCAT('INSERT IGNORE INTO `', p_base, '`.droits (utilisateur, droit) VALUES (?, ?)');
  ELSE
    PREPARE s FROM CONCAT('DELETE FROM `', p_base, '`.droits WHERE utilisateur = ? AND droit = ?');
  END IF;
  WHILE v_reste <> '' DO
    SET v_code = SUBSTRING_INDEX(v_reste, ',', 1);
    SET v_reste = IF(LOCATE(',', v_reste) > 0, SUBSTRING(v_reste, LOCATE(',', v_reste) + 1), '');
    EXECUTE s USING p_login, v_code;
    IF p_ajout AND ROW_COUNT() > 0 THEN
      SET p_donnes = IF(IFNULL(p_donnes, '') = '', v_code, CONCAT(p_donnes, ', ', v_code));
    END IF;
  END WHILE;
  DEALLOCATE PREPARE s;
END//

-- The rights of `p_login` as the journal shows them (", "-joined, in code
-- order), read under lock so that another editor's commit is seen.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE droits_verrouilles(p_base VARCHAR(64), p_login VARCHAR(30), OUT p_droits TEXT)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  PREPARE s FROM CONCAT('SELECT GROUP_CONCAT(droit ORDER BY droit SEPARATOR '', '') INTO @horalinea_d FROM `', p_base,
                        '`.droits WHERE utilisateur = ? FOR UPDATE');
  EXECUTE s USING p_login;
  DEALLOCATE PREPARE s;
  SET p_droits = IFNULL(@horalinea_d, '');
END//

-- ---------------------------------------------------------------------------
-- What the program calls. Each sets @horalinea_refus to the French refusal,
-- or to NULL when the work was done.

-- Login into the year `p_annee`. Accepted: a token (valid 12 hours), the
-- login as stored, the name, teacher or not, the rights, and whether the
-- password is still the initial one (the registration number).
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE ouvrir_session(p_annee VARCHAR(9), p_login VARCHAR(30), p_pass VARCHAR(30), p_poste VARCHAR(120))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64);
  DECLARE v_blocage VARCHAR(255);
  DECLARE v_droits TEXT;
  DECLARE v_jeton CHAR(64);
  SET @horalinea_refus = NULL, @horalinea_issue = 'incorrecte', @horalinea_jeton = NULL, @horalinea_login = NULL,
      @horalinea_nom = NULL, @horalinea_enseignant = NULL, @horalinea_droits = NULL, @horalinea_initial = NULL;
  SET v_base = base_annee(p_annee);
  IF v_base IS NULL THEN
    SET @horalinea_issue = 'annee', @horalinea_refus = CONCAT('L''année scolaire ', IFNULL(p_annee, ''), ' n''existe pas.');
  ELSE
    CALL lire_compte(v_base, p_login, NULL);
    IF @horalinea_trouve = 0 THEN
      SET @horalinea_refus = 'Nom d''utilisateur ou mot de passe incorrect...';
    ELSE
      -- The account as stored, whatever the case the user typed.
      SET p_login = @horalinea_c_login;
      CALL verifier_blocage(p_login, v_blocage);
      IF v_blocage IS NOT NULL THEN
        SET @horalinea_issue = 'bloque', @horalinea_refus = v_blocage;
      ELSE
        CALL lire_compte(v_base, p_login, p_pass);
        IF @horalinea_trouve = 0 THEN
          CALL compter_echec(v_base, p_login, p_poste);
          CALL verifier_blocage(p_login, v_blocage);
          SET @horalinea_refus = 'Nom d''utilisateur ou mot de passe incorrect...';
          IF v_blocage IS NOT NULL THEN
            SET @horalinea_issue = 'bloque', @horalinea_refus = v_blocage;
          END IF;
        ELSEIF @horalinea_c_etat = '0' THEN
          SET @horalinea_issue = 'suspendu', @horalinea_refus = 'Votre compte n''est pas actif.';
        ELSE
          DELETE FROM echec_connexion WHERE login = p_login;
          CALL lire_droits(v_base, p_login, v_droits);
          -- A year in preparation is no archive: its accounts (copied from
          -- the year before) open it like the active one.
          IF NOT base_modifiable(v_base) AND FIND_IN_SET('CONSULTER_LES_ARCHIVES', v_droits) = 0 THEN
            SET @horalinea_issue = 'archive',
                @horalinea_refus = CONCAT('Vous n''êtes pas autorisé à vous connecter pour  l''année scolaire ', p_annee);
          ELSE
            DELETE FROM session_ouverte WHERE expire < NOW();
            SET v_jeton = SHA2(CONCAT(HEX(RANDOM_BYTES(32)), UUID()), 256);
            INSERT INTO session_ouverte (jeton_hache, base, login, poste, expire)
            VALUES (SHA2(v_jeton, 256), v_base, p_login, p_poste, NOW() + INTERVAL 12 HOUR);
            SET @horalinea_issue = 'acceptee', @horalinea_jeton = v_jeton, @horalinea_login = p_login,
                @horalinea_nom = @horalinea_c_nom, @horalinea_enseignant = @horalinea_c_enseignant,
                @horalinea_droits = v_droits, @horalinea_initial = @horalinea_c_initial;
          END IF;
        END IF;
      END IF;
    END IF;
  END IF;
END//

-- Ends a session (logout, program stopped).
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE fermer_session(p_jeton VARCHAR(128))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  SET @horalinea_refus = NULL;
  DELETE FROM session_ouverte WHERE jeton_hache = SHA2(p_jeton, 256);
END//

-- Whether `p_pass` is the password of the active account `p_login` of the
-- caller's year (the two-person check before a sensitive change). A wrong
-- password counts as a refused login of that account.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE verifier_mot_de_passe(p_jeton VARCHAR(128), p_login VARCHAR(30), p_pass VARCHAR(30))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_auteur VARCHAR(30); DECLARE v_poste VARCHAR(120);
  DECLARE v_blocage VARCHAR(255);
  SET @horalinea_refus = NULL, @horalinea_valide = 0;
  CALL session_de(p_jeton, NULL, v_base, v_auteur, v_poste);
  IF @horalinea_refus IS NULL THEN
    CALL verifier_blocage(p_login, v_blocage);
    IF v_blocage IS NULL THEN
      CALL lire_compte(v_base, p_login, p_pass);
      IF @horalinea_trouve > 0 AND @horalinea_c_etat = '1' THEN
        SET @horalinea_valide = 1;
      ELSE
        CALL lire_compte(v_base, p_login, NULL);
        IF @horalinea_trouve > 0 THEN
          CALL compter_echec(v_base, @horalinea_c_login, v_poste);
        END IF;
      END IF;
    END IF;
  END IF;
END//

-- The caller's own password: the old one must be given.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE changer_mot_de_passe(p_jeton VARCHAR(128), p_ancien VARCHAR(30), p_nouveau VARCHAR(30))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_login VARCHAR(30); DECLARE v_poste VARCHAR(120);
  SET @horalinea_refus = NULL;
  CALL session_de(p_jeton, NULL, v_base, v_login, v_poste);
  IF @horalinea_refus IS NULL THEN
    CALL lire_compte(v_base, v_login, p_ancien);
    IF @horalinea_trouve = 0 THEN
      CALL compter_echec(v_base, v_login, v_poste);
      SET @horalinea_refus = 'L''ancien mot de passe est erronné.';
    ELSEIF CHAR_LENGTH(p_nouveau) < 6 THEN
      SET @horalinea_refus = 'Le mot de passe doit contenir au moin six (06) caractères.';
    ELSE
      CALL ecrire_mot_de_passe(v_base, v_login, p_nouveau);
      CALL journaliser(v_base, v_login, v_poste, CONCAT('Modification du mot de passe de l''utilisateur: ', v_login),
                       'Modification');
    END IF;
  END IF;
END//

-- A teacher's first password, replacing the initial one (his registration
-- number); refused once it was changed.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE initialiser_mot_de_passe(p_jeton VARCHAR(128), p_nouveau VARCHAR(30))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_login VARCHAR(30); DECLARE v_poste VARCHAR(120);
  SET @horalinea_refus = NULL;
  CALL session_de(p_jeton, NULL, v_base, v_login, v_poste);
  IF @horalinea_refus IS NULL THEN
    CALL lire_compte(v_base, v_login, NULL);
    IF NOT @horalinea_c_initial THEN
      SET @horalinea_refus = 'Le mot de passe de ce compte a déjà été initialisé.';
    ELSEIF TRIM(p_nouveau) = '' OR LOWER(TRIM(p_nouveau)) = LOWER(TRIM(v_login)) THEN
      SET @horalinea_refus = 'BV saisir un mot de passe différent de votre matricule.';
    ELSE
      CALL ecrire_mot_de_passe(v_base, v_login, p_nouveau);
      CALL journaliser(v_base, v_login, v_poste, CONCAT('Initialisation du mot de passe par l''utilisateur: ', v_login),
                       'Modification');
    END IF;
  END IF;
END//

-- An administrator sets another account's password. Refused on an account
-- holding a right the caller does not hold: a user could otherwise take
-- over a more privileged account.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE reinitialiser_mot_de_passe(p_jeton VARCHAR(128), p_login VARCHAR(30), p_nouveau VARCHAR(30))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_auteur VARCHAR(30); DECLARE v_poste VARCHAR(120);
  SET @horalinea_refus = NULL;
  CALL session_de(p_jeton, 'USR_MODIFICATION', v_base, v_auteur, v_poste);
  IF @horalinea_refus IS NULL THEN
    CALL lire_compte(v_base, p_login, NULL);
    IF @horalinea_trouve = 0 THEN
      SET @horalinea_refus = 'Ce compte n''existe plus.';
    ELSEIF CHAR_LENGTH(p_nouveau) < 6 THEN
      SET @horalinea_refus = 'Le mot de passe doit contenir au moin six (06) caractères.';
    ELSE
      SET p_login = @horalinea_c_login;
      PREPARE s FROM CONCAT('SELECT COUNT(*) INTO @horalinea_n FROM `', v_base, '`.droits C WHERE C.utilisateur = ? ',
                            'AND NOT EXISTS (SELECT 1 FROM `', v_base, '`.droits M WHERE M.utilisateur = ? AND M.droit = C.droit)');
      EXECUTE s USING p_login, v_auteur;
      DEALLOCATE PREPARE s;
      IF @horalinea_n > 0 THEN
        SET @horalinea_refus = CONCAT('Le compte ', p_login, ' détient des droits que vous n''avez pas : ',
                                      'vous ne pouvez pas changer son mot de passe.');
      ELSE
        CALL ecrire_mot_de_passe(v_base, p_login, p_nouveau);
        CALL journaliser(v_base, v_auteur, v_poste, CONCAT('Modification du mot de passe de l''utilisateur: ', p_login),
                         'Modification');
      END IF;
    END IF;
  END IF;
END//

-- A new account. A teacher's (p_enseignant = '1') must bear a staff
-- member's registration number, and starts with it as password when
-- p_pass is NULL. The journal row: "Ajout de l'utilisateur: ..." when
-- p_journal is NULL, none when it is empty, else p_journal (one row for
-- several accounts made at once).
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE creer_utilisateur(p_jeton VARCHAR(128), p_login VARCHAR(30), p_pass VARCHAR(30), p_nom VARCHAR(100),
                            p_enseignant CHAR(1), p_journal TEXT)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_auteur VARCHAR(30); DECLARE v_poste VARCHAR(120);
  SET @horalinea_refus = NULL;
  CALL session_de(p_jeton, 'USR_CREATION', v_base, v_auteur, v_poste);
  IF @horalinea_refus IS NULL THEN
    CALL lire_compte(v_base, p_login, NULL);
    SET @horalinea_n = 1;
    IF p_enseignant = '1' THEN
      PREPARE s FROM CONCAT('SELECT COUNT(*) INTO @horalinea_n FROM `', v_base, '`.personnel WHERE mat = ?');
      EXECUTE s USING p_login;
      DEALLOCATE PREPARE s;
    END IF;
    IF @horalinea_trouve > 0 THEN
      SET @horalinea_refus = 'Il existe déjà un utilisateur ayant ce login. Veuillez le modifier.';
    ELSEIF (p_enseignant <> '1' AND CHAR_LENGTH(TRIM(p_login)) < 4) OR p_login <> TRIM(p_login) OR TRIM(p_login) = '' THEN
      SET @horalinea_refus = 'Veuillez entrer un login d''au moins quatre caractères.';
    ELSEIF TRIM(IFNULL(p_nom, '')) = '' THEN
      SET @horalinea_refus = 'Veuillez saisir le nom de l''utilisateur';
    ELSEIF @horalinea_n = 0 THEN
      SET @horalinea_refus = 'Si cet utilisateur est un enseignant, son login doit correspondre à son matricule\r\n Ce n''est pas le cas avec le login saisi.';
    ELSEIF p_pass IS NOT NULL AND CHAR_LENGTH(p_pass) < 6 THEN
      SET @horalinea_refus = 'Le mot de passe doit contenir au moin six (06) caractères.';
    ELSEIF p_pass IS NULL AND p_enseignant <> '1' THEN
      SET @horalinea_refus = 'Le mot de passe doit contenir au moin six (06) caractères.';
    ELSE
      PREPARE s FROM CONCAT('INSERT INTO `', v_base, '`.utilisateur (login, pass, etat, nom, is_enseignant) ',
                            'VALUES (?, SHA1(CONVERT(? USING latin1)), ''1'', ?, ?)');
      EXECUTE s USING p_login, IFNULL(p_pass, p_login), p_nom, IF(p_enseignant = '1', '1', '0');
      DEALLOCATE PREPARE s;
      IF p_journal IS NULL OR p_journal <> '' THEN
        CALL journaliser(v_base, v_auteur, v_poste, IFNULL(p_journal, CONCAT('Ajout de l''utilisateur: ', p_login)), 'Ajout');
      END IF;
    END IF;
  END IF;
END//

CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE modifier_utilisateur(p_jeton VARCHAR(128), p_login VARCHAR(30), p_nom VARCHAR(100))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_auteur VARCHAR(30); DECLARE v_poste VARCHAR(120);
  SET @horalinea_refus = NULL;
  CALL session_de(p_jeton, 'USR_MODIFICATION', v_base, v_auteur, v_poste);
  IF @horalinea_refus IS NULL THEN
    IF TRIM(IFNULL(p_nom, '')) = '' THEN
      SET @horalinea_refus = 'Veuillez saisir le nom de l''utilisateur';
    ELSE
      PREPARE s FROM CONCAT('UPDATE `', v_base, '`.utilisateur SET nom = ? WHERE login = ?');
      EXECUTE s USING p_nom, p_login;
      DEALLOCATE PREPARE s;
      CALL journaliser(v_base, v_auteur, v_poste, CONCAT('Modification de l''utilisateur: ', p_login), 'Modification');
    END IF;
  END IF;
END//

-- Suspends (p_etat = '0') or reactivates ('1') another account.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE changer_etat_utilisateur(p_jeton VARCHAR(128), p_login VARCHAR(30), p_etat CHAR(1))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_auteur VARCHAR(30); DECLARE v_poste VARCHAR(120);
  SET @horalinea_refus = NULL;
  CALL session_de(p_jeton, 'USR_SUSPENSION_ACTIVATION', v_base, v_auteur, v_poste);
  IF @horalinea_refus IS NULL THEN
    IF LOWER(TRIM(p_login)) = LOWER(TRIM(v_auteur)) THEN
      SET @horalinea_refus = 'Vous ne pouvez pas suspendre ou activer votre propre compte.';
    ELSEIF p_etat NOT IN ('0', '1') THEN
      SET @horalinea_refus = 'État de compte invalide.';
    ELSE
      PREPARE s FROM CONCAT('UPDATE `', v_base, '`.utilisateur SET etat = ? WHERE login = ?');
      EXECUTE s USING p_etat, p_login;
      DEALLOCATE PREPARE s;
      CALL journaliser(v_base, v_auteur, v_poste,
                       CONCAT(IF(p_etat = '0', 'Désactivation de l''utilisateur ', 'Activation de l''utilisateur '), p_login),
                       'Modification');
    END IF;
  END IF;
END//

-- Applies one editor's change to an account's rights: `p_ajouts` and
-- `p_retraits` (comma-separated codes) against the rights as they stand
-- now, so that another administrator's change saved meanwhile survives.
-- Refused when no active account would hold the right to grant rights.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE modifier_droits(p_jeton VARCHAR(128), p_login VARCHAR(30), p_ajouts TEXT, p_retraits TEXT)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_auteur VARCHAR(30); DECLARE v_poste VARCHAR(120);
  DECLARE v_avant TEXT; DECLARE v_apres TEXT;
  DECLARE v_garde TINYINT DEFAULT 0; DECLARE v_autres INT DEFAULT 0;
  SET @horalinea_refus = NULL, @horalinea_avant = NULL, @horalinea_apres = NULL;
  CALL session_de(p_jeton, 'ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES', v_base, v_auteur, v_poste);
  IF @horalinea_refus IS NULL THEN
    -- The account's row serialises the editors of its rights; the reads
    -- below lock too, so that they see what another editor committed
    -- while this one waited.
    PREPARE s FROM CONCAT('SELECT COUNT(*) INTO @horalinea_n FROM `', v_base, '`.utilisateur WHERE login = ? FOR UPDATE');
    EXECUTE s USING p_login;
    DEALLOCATE PREPARE s;
    IF @horalinea_n = 0 THEN
      SET @horalinea_refus = 'Ce compte a été supprimé depuis un autre poste : ses droits n''ont pas été enregistrés.';
    ELSE
      -- Someone active must still be able to grant rights afterwards: the
      -- others who hold the right, or this account if it keeps or gets it.
      PREPARE s FROM CONCAT('SELECT COUNT(*) INTO @horalinea_n FROM `', v_base, '`.droits D JOIN `', v_base,
                            '`.utilisateur U ON U.login = D.utilisateur WHERE U.etat = ''1'' AND U.login <> ? ',
                            'AND D.droit = ''ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES'' LOCK IN SHARE MODE');
      EXECUTE s USING p_login;
      DEALLOCATE PREPARE s;
      SET v_autres = @horalinea_n;
      CALL detient_droit(v_base, p_login, 'ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES', v_garde);
      IF FIND_IN_SET('ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES', IFNULL(p_ajouts, '')) > 0 THEN
        CALL lire_compte(v_base, p_login, NULL);
        SET v_garde = @horalinea_c_etat = '1';
      ELSEIF FIND_IN_SET('ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES', IFNULL(p_retraits, '')) > 0 THEN
        SET v_garde = 0;
      END IF;
      IF v_autres = 0 AND NOT v_garde THEN
        SET @horalinea_refus = 'Aucun compte actif ne pourrait plus attribuer les droits : enregistrement refusé.';
      END IF;
    END IF;
  END IF;
  IF @horalinea_refus IS NULL THEN
    CALL droits_verrouilles(v_base, p_login, v_avant);
    CALL appliquer_droits(v_base, p_login, p_retraits, 0, v_apres);
    -- The rights kept, in their stored order, then the new ones in the
    -- editor's order.
    CALL droits_verrouilles(v_base, p_login, v_apres);
    CALL appliquer_droits(v_base, p_login, p_ajouts, 1, v_apres);
    SET @horalinea_avant = v_avant, @horalinea_apres = v_apres;
    IF v_avant <> v_apres THEN
      CALL journaliser(v_base, v_auteur, v_poste,
                       CONCAT('Modification des droits de l''utilisateur :  ', p_login, '\r\n Anciens Droits : ', v_avant,
                              '\r\nNouveaux Droits : ', v_apres),
                       'Modification');
    END IF;
  END IF;
END//

-- A teacher's account and rights, removed with the staff member.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE supprimer_compte_enseignant(p_jeton VARCHAR(128), p_matricule VARCHAR(30))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_auteur VARCHAR(30); DECLARE v_poste VARCHAR(120);
  SET @horalinea_refus = NULL;
  CALL session_de(p_jeton, 'GESTION_PERSONNEL', v_base, v_auteur, v_poste);
  IF @horalinea_refus IS NULL THEN
    PREPARE s FROM CONCAT('DELETE D FROM `', v_base, '`.droits D INNER JOIN `', v_base,
                          '`.utilisateur U ON U.login = D.utilisateur WHERE U.login = ? AND U.is_enseignant = ''1''');
    EXECUTE s USING p_matricule;
    DEALLOCATE PREPARE s;
    PREPARE s FROM CONCAT('DELETE FROM `', v_base, '`.utilisateur WHERE login = ? AND is_enseignant = ''1''');
    EXECUTE s USING p_matricule;
    DEALLOCATE PREPARE s;
  END IF;
END//

-- The installation's first administrator, with his rights (comma-separated
-- codes): only in a year that has no account yet.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE installer_administrateur(p_annee VARCHAR(9), p_login VARCHAR(30), p_pass VARCHAR(30), p_nom VARCHAR(100),
                                   p_droits TEXT)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_donnes TEXT DEFAULT '';
  SET @horalinea_refus = NULL;
  SET v_base = base_annee(p_annee);
  IF v_base IS NULL THEN
    SET @horalinea_refus = CONCAT('L''année scolaire ', IFNULL(p_annee, ''), ' n''existe pas.');
  ELSEIF CHAR_LENGTH(IFNULL(p_pass, '')) < 6 THEN
    SET @horalinea_refus = 'Le mot de passe doit contenir au moin six (06) caractères.';
  ELSE
    PREPARE s FROM CONCAT('SELECT COUNT(*) INTO @horalinea_n FROM `', v_base, '`.utilisateur');
    EXECUTE s;
    DEALLOCATE PREPARE s;
    IF @horalinea_n > 0 THEN
      SET @horalinea_refus = 'Cette année scolaire a déjà des comptes : l''administrateur se crée depuis le programme.';
    ELSE
      PREPARE s FROM CONCAT('INSERT INTO `', v_base, '`.utilisateur (login, pass, etat, nom) VALUES (?, SHA1(CONVERT(? USING latin1)), ''1'', ?)');
      EXECUTE s USING p_login, p_pass, p_nom;
      DEALLOCATE PREPARE s;
      CALL appliquer_droits(v_base, p_login, p_droits, 1, v_donnes);
    END IF;
  END IF;
END//

-- Makes `p_annee` the active year, for an account holding
-- ACTIVER_ANNEE_SCOLAIRE in the session's year (the active one or one in
-- preparation). One statement changes both rows, so that no reader ever
-- sees two active years or none, and of two workstations doing it at once
-- the second waits for the first (the active row is locked first) and then
-- acts on what it committed. The former active year becomes an archive
-- (date_fin: today); the journal of both years says who and when.
-- @horalinea_ancienne: the former active year.
CREATE OR REPLACE DEFINER = 'horalinea_securite'@'localhost'
PROCEDURE activer_annee(p_jeton VARCHAR(128), p_annee VARCHAR(9))
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_base VARCHAR(64); DECLARE v_auteur VARCHAR(30); DECLARE v_poste VARCHAR(120);
  DECLARE v_oui TINYINT DEFAULT 0;
  DECLARE v_nouvelle VARCHAR(64); DECLARE v_ancienne VARCHAR(9) DEFAULT NULL; DECLARE v_libelle TEXT;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_ancienne = NULL;
  SET @horalinea_refus = NULL, @horalinea_ancienne = NULL;
  CALL session_de(p_jeton, NULL, v_base, v_auteur, v_poste);
  IF @horalinea_refus IS NULL THEN
    CALL detient_droit(v_base, v_auteur, 'ACTIVER_ANNEE_SCOLAIRE', v_oui);
    SET v_nouvelle = base_annee(p_annee);
    IF NOT base_modifiable(v_base) THEN
      SET @horalinea_refus = CONCAT('L''année scolaire ', code_de_base(v_base),
                                    ' n''est pas l''année active : rien n''y est enregistré.');
    ELSEIF NOT v_oui THEN
      SET @horalinea_refus = 'Vous n''avez pas le droit d''effectuer cette opération.';
    ELSEIF v_nouvelle IS NULL THEN
      SET @horalinea_refus = CONCAT('L''année scolaire ', IFNULL(p_annee, ''), ' n''existe pas.');
    ELSEIF NOT EXISTS (SELECT 1 FROM information_schema.TABLES
                       WHERE TABLE_SCHEMA = v_nouvelle AND TABLE_NAME = 'utilisateur') THEN
      SET @horalinea_refus = CONCAT('La base de données ', v_nouvelle, ' de l''année scolaire ', p_annee,
                                    ' n''existe pas ou n''a pas ses tables : elle ne peut pas devenir active.');
    ELSE
      SELECT code INTO v_ancienne FROM velmis.annee_scolaire WHERE active = '1' ORDER BY code LIMIT 1 FOR UPDATE;
      IF v_ancienne = p_annee THEN
        SET @horalinea_refus = CONCAT('L''année scolaire ', p_annee, ' est déjà l''année active.');
      ELSE
        -- `active` last: the other columns read its value before the change.
        UPDATE velmis.annee_scolaire
           SET date_fin = IF(code = p_annee, NULL, IF(active = '1' AND code < p_annee, CURDATE(), date_fin)),
               date_debut = IF(code = p_annee, IFNULL(date_debut, CURDATE()), date_debut),
               active = IF(code = p_annee, '1', '0')
         WHERE active = '1' OR code = p_annee;
        -- Going back to an earlier year leaves the later one in preparation.
        SET v_libelle = CONCAT('Activation de l''année scolaire ', p_annee,
                               IFNULL(CONCAT(' ; l''année ', v_ancienne,
                                             IF(v_ancienne > p_annee, ' redevient une année en préparation',
                                                ' devient une archive')), ''));
        CALL journaliser(v_nouvelle, v_auteur, v_poste, v_libelle, 'Modification');
        IF v_ancienne IS NOT NULL AND EXISTS (SELECT 1 FROM information_schema.TABLES
                                              WHERE TABLE_SCHEMA = base_annee(v_ancienne) AND TABLE_NAME = 'journal') THEN
          CALL journaliser(base_annee(v_ancienne), v_auteur, v_poste, v_libelle, 'Modification');
        END IF;
        SET @horalinea_ancienne = v_ancienne;
      END IF;
    END IF;
  END IF;
END//

-- ---------------------------------------------------------------------------
-- Administration (run by the scripts with an administrator account; never
-- granted to the program).

-- Grants the program's accounts every table of the year database `p_base`
-- but the accounts and the rights: the accounts without their password
-- digests, the rights read-only. Run after the year's tables are created
-- or upgraded.
CREATE OR REPLACE PROCEDURE accorder_annee(p_base VARCHAR(64))
SQL SECURITY INVOKER MODIFIES SQL DATA
BEGIN
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_table VARCHAR(64);
  DECLARE v_compte VARCHAR(400);
  DECLARE tables_annee CURSOR FOR
    SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = p_base AND TABLE_TYPE = 'BASE TABLE';
  DECLARE comptes CURSOR FOR
    SELECT CONCAT(QUOTE(utilisateur), '@', QUOTE(hote)) FROM horalinea_securite.compte_programme;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  IF p_base NOT REGEXP '^bd_[0-9]{4}_[0-9]{4}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Base d''année invalide';
  END IF;
  OPEN comptes;
  comptes_boucle: LOOP
    FETCH comptes INTO v_compte;
    IF v_fin THEN LEAVE comptes_boucle; END IF;
    OPEN tables_annee;
    tables_boucle: LOOP
      FETCH tables_annee INTO v_table;
      IF v_fin THEN LEAVE tables_boucle; END IF;
      SET @horalinea_g = CASE LOWER(v_table)
        WHEN 'utilisateur' THEN CONCAT('GRANT SELECT (login, etat, nom, is_enseignant) ON `', p_base, '`.`utilisateur` TO ', v_compte)
        WHEN 'droits' THEN CONCAT('GRANT SELECT ON `', p_base, '`.`droits` TO ', v_compte)
        ELSE CONCAT('GRANT SELECT, INSERT, UPDATE, DELETE ON `', p_base, '`.`', v_table, '` TO ', v_compte) END;
      PREPARE g FROM @horalinea_g;
      EXECUTE g;
      DEALLOCATE PREPARE g;
    END LOOP;
    CLOSE tables_annee;
    SET v_fin = 0;
  END LOOP;
  CLOSE comptes;
END//

-- Declares `p_utilisateur`@`p_hote` (an existing account) as the program's:
-- its old database-wide rights on the year databases are taken back, it
-- may run the procedures above, and every existing year is granted.
CREATE OR REPLACE PROCEDURE declarer_compte_programme(p_utilisateur VARCHAR(80), p_hote VARCHAR(255))
SQL SECURITY INVOKER MODIFIES SQL DATA
BEGIN
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_base VARCHAR(64);
  DECLARE v_compte VARCHAR(400) DEFAULT CONCAT(QUOTE(p_utilisateur), '@', QUOTE(p_hote));
  DECLARE v_procedure VARCHAR(64);
  DECLARE bases CURSOR FOR
    SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME REGEXP '^bd_[0-9]{4}_[0-9]{4}$';
  DECLARE procedures CURSOR FOR
    SELECT ROUTINE_NAME FROM information_schema.ROUTINES
     WHERE ROUTINE_SCHEMA = 'horalinea_securite' AND ROUTINE_TYPE = 'PROCEDURE'
       AND ROUTINE_NAME IN ('ouvrir_session', 'fermer_session', 'verifier_mot_de_passe', 'changer_mot_de_passe',
                            'initialiser_mot_de_passe', 'reinitialiser_mot_de_passe', 'creer_utilisateur',
                            'modifier_utilisateur', 'changer_etat_utilisateur', 'modifier_droits',
                            'supprimer_compte_enseignant', 'installer_administrateur', 'activer_annee');
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  INSERT IGNORE INTO horalinea_securite.compte_programme (utilisateur, hote) VALUES (p_utilisateur, p_hote);
  BEGIN
    -- Nothing to take back on an account that never had it.
    DECLARE CONTINUE HANDLER FOR 1141 BEGIN END;
    SET @horalinea_g = CONCAT('REVOKE ALL PRIVILEGES ON `bd\\_%`.* FROM ', v_compte);
    PREPARE g FROM @horalinea_g; EXECUTE g; DEALLOCATE PREPARE g;
    SET @horalinea_g = CONCAT('REVOKE ALL PRIVILEGES ON `horalinea_securite`.* FROM ', v_compte);
    PREPARE g FROM @horalinea_g; EXECUTE g; DEALLOCATE PREPARE g;
  END;
  SET @horalinea_g = CONCAT('GRANT SELECT, INSERT, UPDATE, DELETE ON `velmis`.* TO ', v_compte);
  PREPARE g FROM @horalinea_g; EXECUTE g; DEALLOCATE PREPARE g;
  OPEN procedures;
  procedures_boucle: LOOP
    FETCH procedures INTO v_procedure;
    IF v_fin THEN LEAVE procedures_boucle; END IF;
    SET @horalinea_g = CONCAT('GRANT EXECUTE ON PROCEDURE `horalinea_securite`.`', v_procedure, '` TO ', v_compte);
    PREPARE g FROM @horalinea_g; EXECUTE g; DEALLOCATE PREPARE g;
  END LOOP;
  CLOSE procedures;
  SET v_fin = 0;
  OPEN bases;
  bases_boucle: LOOP
    FETCH bases INTO v_base;
    IF v_fin THEN LEAVE bases_boucle; END IF;
    CALL accorder_annee(v_base);
    SET v_fin = 0;
  END LOOP;
  CLOSE bases;
END//

DELIMITER ;
