-- Tendaro database: every table the program uses, in the current database.
-- InnoDB and utf8mb4 throughout; every table has a primary key (replication-safe).

CREATE TABLE sucursales (
  id_sucursal     INT NOT NULL,
  sucursal        VARCHAR(100) NOT NULL DEFAULT '',
  domicilio       VARCHAR(250) NOT NULL DEFAULT '',
  ip_sucursal     VARCHAR(64)  NOT NULL DEFAULT '',
  footer_dinamico TEXT NULL,
  wifi_ssid       VARCHAR(64)  NOT NULL DEFAULT '',
  wifi_password   VARCHAR(128) NOT NULL DEFAULT '',
  imprimir_qr     INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id_sucursal)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE impresoraticket (
  id_impresora    INT NOT NULL,
  impresoraticket VARCHAR(200) NOT NULL DEFAULT '',
  impresora       VARCHAR(40)  NOT NULL DEFAULT '',
  PRIMARY KEY (id_impresora),
  KEY ix_impresora_rol (impresora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE huser (
  numero       INT NOT NULL AUTO_INCREMENT,
  username     VARCHAR(60)  NOT NULL DEFAULT '',
  userpassword VARCHAR(255) NOT NULL DEFAULT '',
  nombre       VARCHAR(120) NOT NULL DEFAULT '',
  nivel        VARCHAR(20)  NOT NULL DEFAULT '',
  totalaccesos INT NOT NULL DEFAULT 0,
  borrado      INT NOT NULL DEFAULT 0,
  enSistema    INT NULL DEFAULT 0,
  PRIMARY KEY (numero),
  KEY ix_huser_username (username)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE bitacora (
  id_bitacora BIGINT NOT NULL AUTO_INCREMENT,
  UserId      VARCHAR(60)  NOT NULL DEFAULT '',
  movimiento  VARCHAR(250) NOT NULL DEFAULT '',
  fecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id_bitacora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE turnos (
  id_turno    INT NOT NULL AUTO_INCREMENT,
  abierto     INT NOT NULL DEFAULT 0,
  fechainicio DATETIME NULL,
  fechacierre DATETIME NULL,
  responsable VARCHAR(60) NULL,
  PRIMARY KEY (id_turno),
  KEY ix_turnos_abierto (abierto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The user's mark for every node of a cluster: the till that holds it renews its row with its
-- beat; tills on two nodes taking it at once both write the row, and the cluster lets one through.
CREATE TABLE marcas_usuario (
  usuario  VARCHAR(60)  NOT NULL,
  dueno    CHAR(36)     NOT NULL,
  servidor VARCHAR(120) NOT NULL,
  vence    DATETIME     NOT NULL,
  PRIMARY KEY (usuario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The one row every till writes before it opens a shift: of two tills opening one at once (on two
-- nodes of a cluster too), one opens it and the other joins it.
CREATE TABLE turno_guardia (
  id        INT NOT NULL,
  aperturas INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ticket (
  id_ticket   INT NOT NULL AUTO_INCREMENT,
  fecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  fechaAfecta DATE NULL,
  id_turno    INT NOT NULL DEFAULT 0,
  id_usuario  VARCHAR(60) NOT NULL DEFAULT '',
  pagada      INT NOT NULL DEFAULT 0,
  turno       INT NULL,
  -- Made on the till: a save whose answer was lost, or a journal sent again, is found by it.
  uuid        CHAR(36) NULL,
  -- The till's own number of a ticket sold without the server ("C2-000123").
  folio       VARCHAR(20) NULL,
  PRIMARY KEY (id_ticket),
  UNIQUE KEY ux_ticket_uuid (uuid),
  KEY ix_ticket_folio (folio),
  KEY ix_ticket_turno (id_turno),
  KEY ix_ticket_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ticket_detalle (
  id_detalle BIGINT NOT NULL AUTO_INCREMENT,
  id_ticket  INT NOT NULL,
  fecha      DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  cuenta     VARCHAR(20) NOT NULL DEFAULT '',
  concepto   VARCHAR(120) NOT NULL DEFAULT '',
  cargo      DECIMAL(14,2) NOT NULL DEFAULT 0,
  abono      DECIMAL(14,2) NOT NULL DEFAULT 0,
  uuid       CHAR(36) NULL,
  PRIMARY KEY (id_detalle),
  UNIQUE KEY ux_detalle_uuid (uuid),
  KEY ix_detalle_ticket (id_ticket, cuenta),
  KEY ix_detalle_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE venta (
  id_venta    BIGINT NOT NULL AUTO_INCREMENT,
  id_ticket   INT NOT NULL,
  id_articulo INT NOT NULL,
  precio      DECIMAL(14,2) NOT NULL DEFAULT 0,
  cantidad    DECIMAL(14,3) NOT NULL DEFAULT 0,
  status      INT NOT NULL DEFAULT 1,
  usuario     VARCHAR(60) NOT NULL DEFAULT '',
  fecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  uuid        CHAR(36) NULL,
  PRIMARY KEY (id_venta),
  UNIQUE KEY ux_venta_uuid (uuid),
  KEY ix_venta_ticket (id_ticket, status),
  KEY ix_venta_articulo (id_articulo),
  KEY ix_venta_fecha (fecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE seccionarticulos (
  id_seccionarticulos INT NOT NULL AUTO_INCREMENT,
  seccionarticulos    VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (id_seccionarticulos)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE articulos (
  id_articulo      INT NOT NULL AUTO_INCREMENT,
  codigo           VARCHAR(60)  NOT NULL DEFAULT '',
  articulo         VARCHAR(150) NOT NULL DEFAULT '',
  preciopublico    DECIMAL(14,2) NULL,
  preciomatutino   DECIMAL(14,2) NULL,
  preciovespertino DECIMAL(14,2) NULL,
  precionocturno   DECIMAL(14,2) NULL,
  existencia       DECIMAL(14,3) NULL DEFAULT 0,
  almacengeneral   DECIMAL(14,3) NULL DEFAULT 0,
  seccion          INT NULL,
  comando          CHAR(1) NULL,
  -- The store stock below which the article is listed as running low; NULL: no alert.
  existenciaminima DECIMAL(14,3) NULL,
  -- The change mark: set by the server on every insert and update, whoever writes, so a till's
  -- local copy fetches only what changed since its last look.
  modificado       TIMESTAMP(6) NOT NULL DEFAULT CURRENT_TIMESTAMP(6) ON UPDATE CURRENT_TIMESTAMP(6),
  PRIMARY KEY (id_articulo),
  KEY ix_articulos_modificado (modificado),
  KEY ix_articulos_codigo (codigo),
  KEY ix_articulos_articulo (articulo),
  KEY ix_articulos_seccion (seccion),
  KEY ix_articulos_existenciaminima (existenciaminima)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Name search side table, kept by the triggers at the end of this file: every window of one, two,
-- three and five characters of every article name, with the name itself, so that the articles holding a
-- window are read in name order. Same collation as articulos.articulo: a window of the name equals
-- the searched text's window wherever LIKE would match their characters. See sql/upgrade.sql for
-- an existing database.
CREATE TABLE articulos_ngramas (
  ngrama      VARCHAR(5)   NOT NULL,
  articulo    VARCHAR(150) NOT NULL,
  id_articulo INT NOT NULL,
  PRIMARY KEY (ngrama, articulo, id_articulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- How many articles hold each window: the search reads the rarest ones.
CREATE TABLE articulos_ngramas_total (
  ngrama    VARCHAR(5) NOT NULL,
  articulos INT NOT NULL DEFAULT 0,
  PRIMARY KEY (ngrama)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE almacenes (
  id_almacen INT NOT NULL AUTO_INCREMENT,
  almacen    VARCHAR(80) NOT NULL DEFAULT '',
  eliminado  INT NOT NULL DEFAULT 1,
  PRIMARY KEY (id_almacen)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE horarios (
  horario INT NOT NULL,
  inicial DECIMAL(6,2) NOT NULL DEFAULT 0,
  final   DECIMAL(6,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (horario)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE entradas (
  id_entrada  INT NOT NULL AUTO_INCREMENT,
  id_articulo INT NOT NULL,
  costo       DECIMAL(14,2) NOT NULL DEFAULT 0,
  cantidad    DECIMAL(14,3) NOT NULL DEFAULT 0,
  usuario     VARCHAR(60) NOT NULL DEFAULT '',
  fecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id_entrada),
  KEY ix_entradas_articulo (id_articulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE requisicion_detalle (
  id_requisicion INT NOT NULL AUTO_INCREMENT,
  id_articulo    INT NOT NULL,
  cantidad       DECIMAL(14,3) NOT NULL DEFAULT 0,
  id_almacen     INT NOT NULL DEFAULT 0,
  fecha          DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id_requisicion),
  KEY ix_requisicion_articulo (id_articulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE ecomando (
  id_ecomando BIGINT NOT NULL AUTO_INCREMENT,
  id_articulo INT NOT NULL,
  comando     CHAR(1) NOT NULL DEFAULT '3',
  fecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id_ecomando)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Name search: the triggers keep articulos_ngramas and its totals true for every writer of
-- articulos (this program, the nightly price program, a manager at the console). A rename takes
-- the old name's windows out before it puts the new ones in, and moves only the totals of the
-- windows one name has and the other lacks; a price or stock update leaves the name alone and
-- costs one comparison. The windows are counted out with the server's built-in sequence tables
-- (seq_1_to_N) and each length in its own SELECT, so that their few rows stay in memory.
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

-- Required rows.
INSERT INTO impresoraticket (id_impresora, impresoraticket, impresora) VALUES (1, '', 'CUPON');
-- Four time bands in hours of the day, bounds exclusive, the highest matching band wins.
-- Band 1 (public price) covers the day; bands 2 to 4 start empty until the shop sets them.
INSERT INTO horarios (horario, inicial, final) VALUES (1, 0, 24), (2, 0, 0), (3, 0, 0), (4, 0, 0);
