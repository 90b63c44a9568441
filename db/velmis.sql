-- Installation-wide database shared by every product of the suite and every
-- school year. Run inside the database `velmis` (the name is fixed: the check
-- log is addressed as `velmis`.`logger` from the year connection).

CREATE TABLE IF NOT EXISTS annee_scolaire (
  code              VARCHAR(9)   NOT NULL,
  active            CHAR(1)      NOT NULL DEFAULT '0',
  date_debut        DATE         NULL,
  date_fin          DATE         NULL,
  nom_etablissement VARCHAR(200) NULL,
  PRIMARY KEY (code),
  KEY idx_annee_active (active)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS logger (
  id               INT          NOT NULL AUTO_INCREMENT,
  remote_date_time DATETIME     NULL,
  server_date_time DATETIME     NULL,
  remote_address   VARCHAR(64)  NULL,
  remote_name      VARCHAR(64)  NULL,
  remote_user      VARCHAR(64)  NULL,
  is_ok            CHAR(1)      NOT NULL DEFAULT '0',
  PRIMARY KEY (id),
  KEY idx_logger_ok (is_ok, id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
