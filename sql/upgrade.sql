-- Brings an existing shop's database up to sql/schema.sql. Safe to run again and again: it
-- creates what is missing and rebuilds only what may be out of date. Run it with the tills closed,
-- as the database's owner:
--
--     mariadb ventazupaco < sql/upgrade.sql
--
-- scripts/run applies it to its private server at every start.

-- Name search side table (see sql/schema.sql).
CREATE TABLE IF NOT EXISTS articulos_trigramas (
  trigrama    VARCHAR(3)   NOT NULL,
  articulo    VARCHAR(150) NOT NULL,
  id_articulo INT NOT NULL,
  PRIMARY KEY (trigrama, articulo, id_articulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
CREATE TABLE IF NOT EXISTS articulos_trigramas_total (
  trigrama  VARCHAR(3) NOT NULL,
  articulos INT NOT NULL DEFAULT 0,
  PRIMARY KEY (trigrama)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Without all eight triggers (a first upgrade, an interrupted one, or one dropped by hand) names
-- written meanwhile were not indexed: the side table and its totals are built again from
-- articulos, under a lock so that no till writes an article half way.
SET @tendaro_reconstruye = (SELECT COUNT(*) < 8 FROM information_schema.TRIGGERS
                            WHERE TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME LIKE 'articulos\_trigramas\_%');
LOCK TABLES articulos WRITE, articulos_trigramas WRITE, articulos_trigramas_total WRITE;
DELETE FROM articulos_trigramas WHERE @tendaro_reconstruye;
INSERT IGNORE INTO articulos_trigramas (trigrama, articulo, id_articulo)
  WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 148)
  SELECT SUBSTRING(articulos.articulo, n.i, 3), articulos.articulo, articulos.id_articulo FROM articulos
  JOIN n ON n.i <= CHAR_LENGTH(articulos.articulo) - 2
  WHERE @tendaro_reconstruye;
DELETE FROM articulos_trigramas_total WHERE @tendaro_reconstruye;
INSERT INTO articulos_trigramas_total (trigrama, articulos)
  SELECT trigrama, COUNT(*) FROM articulos_trigramas WHERE @tendaro_reconstruye GROUP BY trigrama;

-- Name search: the triggers keep articulos_trigramas and its totals true for every writer of
-- articulos (this program, the nightly price program, a manager at the console). Each body is one
-- statement; a rename removes the old name's windows before it adds the new ones. Price and stock
-- updates leave the name alone and cost one impossible WHERE each.
CREATE OR REPLACE TRIGGER articulos_trigramas_alta AFTER INSERT ON articulos FOR EACH ROW
  INSERT INTO articulos_trigramas (trigrama, articulo, id_articulo)
  WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(NEW.articulo) - 2)
  SELECT DISTINCT SUBSTRING(NEW.articulo, i, 3), NEW.articulo, NEW.id_articulo FROM n
  WHERE i <= CHAR_LENGTH(NEW.articulo) - 2
  ORDER BY 1;
CREATE OR REPLACE TRIGGER articulos_trigramas_alta_total AFTER INSERT ON articulos FOR EACH ROW
  FOLLOWS articulos_trigramas_alta
  INSERT INTO articulos_trigramas_total (trigrama, articulos)
  WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(NEW.articulo) - 2)
  SELECT DISTINCT SUBSTRING(NEW.articulo, i, 3), 1 FROM n
  WHERE i <= CHAR_LENGTH(NEW.articulo) - 2
  ORDER BY 1
  ON DUPLICATE KEY UPDATE articulos = articulos + 1;
CREATE OR REPLACE TRIGGER articulos_trigramas_baja AFTER DELETE ON articulos FOR EACH ROW
  DELETE t FROM articulos_trigramas t
  JOIN (WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(OLD.articulo) - 2)
        SELECT DISTINCT SUBSTRING(OLD.articulo, i, 3) AS trigrama FROM n
        WHERE i <= CHAR_LENGTH(OLD.articulo) - 2) AS p ON t.trigrama = p.trigrama
  WHERE t.articulo = OLD.articulo AND t.id_articulo = OLD.id_articulo;
CREATE OR REPLACE TRIGGER articulos_trigramas_baja_total AFTER DELETE ON articulos FOR EACH ROW
  FOLLOWS articulos_trigramas_baja
  UPDATE articulos_trigramas_total t
  JOIN (WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(OLD.articulo) - 2)
        SELECT DISTINCT SUBSTRING(OLD.articulo, i, 3) AS trigrama FROM n
        WHERE i <= CHAR_LENGTH(OLD.articulo) - 2) AS p ON t.trigrama = p.trigrama
  SET t.articulos = t.articulos - 1;
CREATE OR REPLACE TRIGGER articulos_trigramas_cambio_baja AFTER UPDATE ON articulos FOR EACH ROW
  DELETE t FROM articulos_trigramas t
  JOIN (WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(OLD.articulo) - 2)
        SELECT DISTINCT SUBSTRING(OLD.articulo, i, 3) AS trigrama FROM n
        WHERE i <= CHAR_LENGTH(OLD.articulo) - 2) AS p ON t.trigrama = p.trigrama
  WHERE t.articulo = OLD.articulo AND t.id_articulo = OLD.id_articulo
    AND NOT (CAST(NEW.articulo AS BINARY) = CAST(OLD.articulo AS BINARY) AND NEW.id_articulo = OLD.id_articulo);
CREATE OR REPLACE TRIGGER articulos_trigramas_cambio_baja_total AFTER UPDATE ON articulos FOR EACH ROW
  FOLLOWS articulos_trigramas_cambio_baja
  UPDATE articulos_trigramas_total t
  JOIN (WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(OLD.articulo) - 2)
        SELECT DISTINCT SUBSTRING(OLD.articulo, i, 3) AS trigrama FROM n
        WHERE i <= CHAR_LENGTH(OLD.articulo) - 2) AS p ON t.trigrama = p.trigrama
  SET t.articulos = t.articulos - 1
  WHERE NOT (CAST(NEW.articulo AS BINARY) = CAST(OLD.articulo AS BINARY) AND NEW.id_articulo = OLD.id_articulo);
CREATE OR REPLACE TRIGGER articulos_trigramas_cambio_alta AFTER UPDATE ON articulos FOR EACH ROW
  FOLLOWS articulos_trigramas_cambio_baja_total
  INSERT INTO articulos_trigramas (trigrama, articulo, id_articulo)
  WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(NEW.articulo) - 2)
  SELECT DISTINCT SUBSTRING(NEW.articulo, i, 3), NEW.articulo, NEW.id_articulo FROM n
  WHERE i <= CHAR_LENGTH(NEW.articulo) - 2
    AND NOT (CAST(NEW.articulo AS BINARY) = CAST(OLD.articulo AS BINARY) AND NEW.id_articulo = OLD.id_articulo)
  ORDER BY 1;
CREATE OR REPLACE TRIGGER articulos_trigramas_cambio_alta_total AFTER UPDATE ON articulos FOR EACH ROW
  FOLLOWS articulos_trigramas_cambio_alta
  INSERT INTO articulos_trigramas_total (trigrama, articulos)
  WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CHAR_LENGTH(NEW.articulo) - 2)
  SELECT DISTINCT SUBSTRING(NEW.articulo, i, 3), 1 FROM n
  WHERE i <= CHAR_LENGTH(NEW.articulo) - 2
    AND NOT (CAST(NEW.articulo AS BINARY) = CAST(OLD.articulo AS BINARY) AND NEW.id_articulo = OLD.id_articulo)
  ORDER BY 1
  ON DUPLICATE KEY UPDATE articulos = articulos + 1;
UNLOCK TABLES;
