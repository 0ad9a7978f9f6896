-- Brings an existing shop's database up to sql/schema.sql. Safe to run again and again: it
-- creates what is missing and builds again only what may be out of date. Run it with the tills
-- closed, as the database's owner:
--
--     mariadb ventazupaco < sql/upgrade.sql
--
-- scripts/run applies it to the database it starts the program on.

-- Name search side table, kept by the triggers at the end of this file: every window of one, two,
-- three and five characters of every article name, with the name itself, so that the articles holding a
-- window are read in name order. Same collation as articulos.articulo: a window of the name equals
-- the searched text's window wherever LIKE would match their characters. See sql/upgrade.sql for
-- an existing database.
CREATE TABLE IF NOT EXISTS articulos_ngramas (
  ngrama      VARCHAR(5)   NOT NULL,
  articulo    VARCHAR(150) NOT NULL,
  id_articulo INT NOT NULL,
  PRIMARY KEY (ngrama, articulo, id_articulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- How many articles hold each window: the search reads the rarest ones.
CREATE TABLE IF NOT EXISTS articulos_ngramas_total (
  ngrama    VARCHAR(5) NOT NULL,
  articulos INT NOT NULL DEFAULT 0,
  PRIMARY KEY (ngrama)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Without the three triggers below (a first upgrade, an interrupted one, or one dropped by hand)
-- names written meanwhile were not indexed: the side table and its totals are built again from
-- articulos, under a lock so that no till writes an article half way.
-- The versions before the windows of one and two characters lack those: built again as well.
SET @tendaro_reconstruye = (SELECT NOT (COUNT(*) = 3 AND SUM(TRIGGER_NAME = 'articulos_ngramas_cambio') = 1
                                        AND SUM(TRIGGER_NAME = 'articulos_ngramas_alta' AND ACTION_STATEMENT LIKE '%seq\_1\_to\_150%') = 1)
                            FROM information_schema.TRIGGERS
                            WHERE TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME LIKE 'articulos\_ngramas\_%');
LOCK TABLES articulos WRITE, articulos_ngramas WRITE, articulos_ngramas_total WRITE;
DELETE FROM articulos_ngramas WHERE @tendaro_reconstruye;
-- Article by article (STRAIGHT_JOIN): each name is read once, not once per position.
INSERT IGNORE INTO articulos_ngramas (ngrama, articulo, id_articulo)
  WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)
  SELECT SUBSTRING(articulos.articulo, n.i, l.largo), articulos.articulo, articulos.id_articulo
  FROM articulos STRAIGHT_JOIN n ON n.i <= CHAR_LENGTH(articulos.articulo)
  STRAIGHT_JOIN (SELECT 1 AS largo UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 5) AS l
    ON n.i + l.largo - 1 <= CHAR_LENGTH(articulos.articulo)
  WHERE @tendaro_reconstruye;
DELETE FROM articulos_ngramas_total WHERE @tendaro_reconstruye;
INSERT INTO articulos_ngramas_total (ngrama, articulos)
  SELECT ngrama, COUNT(*) FROM articulos_ngramas WHERE @tendaro_reconstruye GROUP BY ngrama;

-- Name search: the triggers keep articulos_ngramas and its totals true for every writer of
-- articulos (this program, the nightly price program, a manager at the console). A rename takes
-- the old name's windows out before it puts the new ones in, and moves only the totals of the
-- windows one name has and the other lacks; a price or stock update leaves the name alone and
-- costs one comparison. The windows are counted out with the server's built-in sequence tables
-- (seq_1_to_N) and each length in its own SELECT, so that their few rows stay in memory.
DROP TRIGGER IF EXISTS articulos_ngramas_alta_total;
DROP TRIGGER IF EXISTS articulos_ngramas_baja_total;
DROP TRIGGER IF EXISTS articulos_ngramas_cambio_baja;
DROP TRIGGER IF EXISTS articulos_ngramas_cambio_baja_total;
DROP TRIGGER IF EXISTS articulos_ngramas_cambio_alta;
DROP TRIGGER IF EXISTS articulos_ngramas_cambio_alta_total;
DELIMITER //
CREATE OR REPLACE TRIGGER articulos_ngramas_alta AFTER INSERT ON articulos FOR EACH ROW
BEGIN
  INSERT INTO articulos_ngramas (ngrama, articulo, id_articulo)
    SELECT p.ngrama, NEW.articulo, NEW.id_articulo
    FROM (SELECT SUBSTRING(NEW.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 2
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 4
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 1
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo)) AS p
    ORDER BY p.ngrama;
  INSERT INTO articulos_ngramas_total (ngrama, articulos)
    SELECT p.ngrama, 1
    FROM (SELECT SUBSTRING(NEW.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 2
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 4
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 1
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo)) AS p
    ORDER BY p.ngrama
    ON DUPLICATE KEY UPDATE articulos = articulos + 1;
END//
CREATE OR REPLACE TRIGGER articulos_ngramas_baja AFTER DELETE ON articulos FOR EACH ROW
BEGIN
  DELETE t FROM articulos_ngramas t
    JOIN (SELECT SUBSTRING(OLD.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 2
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 4
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 1
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo)) AS p ON t.ngrama = p.ngrama
    WHERE t.articulo = OLD.articulo AND t.id_articulo = OLD.id_articulo;
  UPDATE articulos_ngramas_total t
    JOIN (SELECT SUBSTRING(OLD.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 2
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 4
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 1
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo)) AS p ON t.ngrama = p.ngrama
    SET t.articulos = t.articulos - 1;
END//
CREATE OR REPLACE TRIGGER articulos_ngramas_cambio AFTER UPDATE ON articulos FOR EACH ROW
BEGIN
  IF CAST(NEW.articulo AS BINARY) <> CAST(OLD.articulo AS BINARY) OR NEW.id_articulo <> OLD.id_articulo THEN
    DELETE t FROM articulos_ngramas t
      JOIN (SELECT SUBSTRING(OLD.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 2
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 4
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 1
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo)) AS p ON t.ngrama = p.ngrama
      WHERE t.articulo = OLD.articulo AND t.id_articulo = OLD.id_articulo;
    UPDATE articulos_ngramas_total t
      JOIN (SELECT SUBSTRING(OLD.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 2
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 4
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 1
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo)) AS o ON t.ngrama = o.ngrama
      LEFT JOIN (SELECT SUBSTRING(NEW.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 2
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 4
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 1
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo)) AS w ON w.ngrama = o.ngrama
      SET t.articulos = t.articulos - 1
      WHERE w.ngrama IS NULL;
    INSERT INTO articulos_ngramas (ngrama, articulo, id_articulo)
      SELECT p.ngrama, NEW.articulo, NEW.id_articulo
      FROM (SELECT SUBSTRING(NEW.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 2
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 4
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 1
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo)) AS p
      ORDER BY p.ngrama;
    INSERT INTO articulos_ngramas_total (ngrama, articulos)
      SELECT w.ngrama, 1
      FROM (SELECT SUBSTRING(NEW.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 2
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 4
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo) - 1
          UNION SELECT SUBSTRING(NEW.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(NEW.articulo)) AS w
      LEFT JOIN (SELECT SUBSTRING(OLD.articulo, s.seq, 3) AS ngrama FROM seq_1_to_148 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 2
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 5) FROM seq_1_to_146 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 4
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 2) FROM seq_1_to_149 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo) - 1
          UNION SELECT SUBSTRING(OLD.articulo, s.seq, 1) FROM seq_1_to_150 s WHERE s.seq <= CHAR_LENGTH(OLD.articulo)) AS o ON o.ngrama = w.ngrama
      WHERE o.ngrama IS NULL
      ORDER BY w.ngrama
      ON DUPLICATE KEY UPDATE articulos = articulos + 1;
  END IF;
END//
DELIMITER ;
UNLOCK TABLES;

-- The store stock below which an article is listed as running low (NULL: no alert), indexed so
-- that the low-stock list reads only the articles that have one.
ALTER TABLE articulos ADD COLUMN IF NOT EXISTS existenciaminima DECIMAL(14,3) NULL;
ALTER TABLE articulos ADD INDEX IF NOT EXISTS ix_articulos_existenciaminima (existenciaminima);
-- Ids made on the till (a save known for certain after a lost answer, a journal sent once) and the
-- folio of a ticket sold without the server.
ALTER TABLE ticket ADD COLUMN IF NOT EXISTS uuid CHAR(36) NULL, ADD COLUMN IF NOT EXISTS folio VARCHAR(20) NULL;
ALTER TABLE ticket ADD UNIQUE KEY IF NOT EXISTS ux_ticket_uuid (uuid);
ALTER TABLE ticket ADD KEY IF NOT EXISTS ix_ticket_folio (folio);
ALTER TABLE ticket_detalle ADD COLUMN IF NOT EXISTS uuid CHAR(36) NULL;
ALTER TABLE ticket_detalle ADD UNIQUE KEY IF NOT EXISTS ux_detalle_uuid (uuid);
ALTER TABLE venta ADD COLUMN IF NOT EXISTS uuid CHAR(36) NULL;
ALTER TABLE venta ADD UNIQUE KEY IF NOT EXISTS ux_venta_uuid (uuid);
-- The change mark of the articles, set by the server for every writer.
ALTER TABLE articulos ADD COLUMN IF NOT EXISTS modificado TIMESTAMP(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6) ON UPDATE CURRENT_TIMESTAMP(6);
ALTER TABLE articulos ADD KEY IF NOT EXISTS ix_articulos_modificado (modificado);
-- The user's mark for every node of a cluster: the till that holds it renews its row with its
-- beat; tills on two nodes taking it at once both write the row, and the cluster lets one through.
CREATE TABLE IF NOT EXISTS marcas_usuario (
  usuario  VARCHAR(60)  NOT NULL,
  dueno    CHAR(36)     NOT NULL,
  servidor VARCHAR(120) NOT NULL,
  vence    DATETIME     NOT NULL,
  PRIMARY KEY (usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The one row every till writes before it opens a shift: of two tills opening one at once (on two
-- nodes of a cluster too), one opens it and the other joins it.
CREATE TABLE IF NOT EXISTS turno_guardia (
  id        INT NOT NULL,
  aperturas INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
