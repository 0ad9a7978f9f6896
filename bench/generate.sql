-- A large shop for the benchmarks: 1 000 000 articles, a year of sales (300 tickets a day, three
-- lines each) and an open shift of 2 000 tickets, written with INSERT ... SELECT from MariaDB's
-- sequence tables. The articles go in without the name search triggers, one by one they would take
-- minutes; bench/generate.cpp then runs sql/upgrade.sql, which indexes them at once.
DROP TRIGGER IF EXISTS articulos_ngramas_alta;
DROP TRIGGER IF EXISTS articulos_ngramas_alta_total;
DROP TRIGGER IF EXISTS articulos_ngramas_baja;
DROP TRIGGER IF EXISTS articulos_ngramas_baja_total;
DROP TRIGGER IF EXISTS articulos_ngramas_cambio_baja;
DROP TRIGGER IF EXISTS articulos_ngramas_cambio_baja_total;
DROP TRIGGER IF EXISTS articulos_ngramas_cambio_alta;
DROP TRIGGER IF EXISTS articulos_ngramas_cambio_alta_total;

INSERT INTO sucursales (id_sucursal, sucursal, domicilio) VALUES (1, 'Sucursal Grande', 'Av. Central 1');

INSERT INTO seccionarticulos (id_seccionarticulos, seccionarticulos)
  SELECT seq, CONCAT('SECCION ', seq) FROM seq_1_to_40;
UPDATE seccionarticulos SET seccionarticulos = 'MEDICINA1' WHERE id_seccionarticulos = 1;
UPDATE seccionarticulos SET seccionarticulos = 'TELCEL' WHERE id_seccionarticulos = 2;
UPDATE seccionarticulos SET seccionarticulos = 'MOVISTAR' WHERE id_seccionarticulos = 3;

INSERT INTO articulos (id_articulo, codigo, articulo, preciopublico, preciomatutino, preciovespertino,
                       precionocturno, existencia, almacengeneral, seccion)
  SELECT seq,
         CONCAT('75', LPAD(seq, 11, '0')),
         CONCAT(ELT(1 + seq % 12, 'AGUA', 'REFRESCO', 'PAPAS', 'GALLETAS', 'CHOCOLATE', 'CERVEZA', 'CIGARROS',
                    'DULCE', 'JUGO', 'LECHE', 'PAN', 'CAFE'), ' ',
                ELT(1 + (seq DIV 12) % 10, 'NATURAL', 'LIMON', 'FRESA', 'CHILE', 'QUESO', 'MANGO', 'LIGHT',
                    'ORIGINAL', 'EXTRA', 'MINI'), ' ',
                seq % 997, ' G ', seq),
         10 + seq % 90 + 0.5, 10 + seq % 90, 11 + seq % 90, 12 + seq % 90,
         100, 200, 4 + seq % 37
  FROM seq_1_to_1000000;

INSERT INTO turnos (id_turno, abierto, fechainicio, fechacierre, responsable)
  SELECT seq, 0, '2025-01-01 07:00:00' + INTERVAL seq - 1 DAY, '2025-01-01 22:00:00' + INTERVAL seq - 1 DAY, 'cajero'
  FROM seq_1_to_365;

INSERT INTO ticket (id_ticket, fecha, fechaAfecta, id_turno, id_usuario, pagada)
  SELECT seq, '2025-01-01 07:00:00' + INTERVAL (seq - 1) DIV 300 DAY + INTERVAL ((seq - 1) % 300) * 180 SECOND,
         '2025-01-01' + INTERVAL (seq - 1) DIV 300 DAY, 1 + (seq - 1) DIV 300, 'cajero', 1
  FROM seq_1_to_109500;

INSERT INTO venta (id_ticket, id_articulo, precio, cantidad, status, usuario, fecha)
  SELECT t.id_ticket, 1 + (t.id_ticket * 7919 + l.seq * 104729) % 1000000, 20, 1, 1, 'cajero', t.fecha
  FROM ticket t JOIN seq_1_to_3 l;

INSERT INTO ticket_detalle (id_ticket, fecha, cuenta, concepto, cargo)
  SELECT id_ticket, fecha, 'ARTICULOS', 'ARTICULOS', 60 FROM ticket;
INSERT INTO ticket_detalle (id_ticket, fecha, cuenta, concepto, abono)
  SELECT id_ticket, fecha, 'EFECTIVO', 'PAGO EN EFECTIVO', 60 FROM ticket;

-- A busy month after the year, for the income report: January 2026, 30 000 tickets (about 970 a
-- day, one every 89 seconds), each paid part in cash and part by card: 90 000 account lines.
INSERT INTO turnos (id_turno, abierto, fechainicio, fechacierre, responsable)
  SELECT 365 + seq, 0, '2026-01-01 07:00:00' + INTERVAL seq - 1 DAY, '2026-01-01 22:00:00' + INTERVAL seq - 1 DAY,
         'cajero'
  FROM seq_1_to_31;
INSERT INTO ticket (id_ticket, fecha, fechaAfecta, id_turno, id_usuario, pagada)
  SELECT 200000 + seq, '2026-01-01 00:00:00' + INTERVAL (seq - 1) * 89 SECOND,
         DATE('2026-01-01 00:00:00' + INTERVAL (seq - 1) * 89 SECOND),
         365 + DAYOFMONTH('2026-01-01 00:00:00' + INTERVAL (seq - 1) * 89 SECOND),
         IF(seq % 3 = 0, 'gerente', 'cajero'), 1
  FROM seq_1_to_30000;
INSERT INTO ticket_detalle (id_ticket, fecha, cuenta, concepto, cargo)
  SELECT id_ticket, fecha, 'ARTICULOS', 'ARTICULOS', 20 + id_ticket % 480 + 0.25 FROM ticket WHERE id_ticket > 200000;
INSERT INTO ticket_detalle (id_ticket, fecha, cuenta, concepto, abono)
  SELECT id_ticket, fecha, 'EFECTIVO', 'PAGO EN EFECTIVO', 20 FROM ticket WHERE id_ticket > 200000;
INSERT INTO ticket_detalle (id_ticket, fecha, cuenta, concepto, abono)
  SELECT id_ticket, fecha, 'TARJETA', 'PAGO CON TARJETA', id_ticket % 480 + 0.25 FROM ticket WHERE id_ticket > 200000;
-- The shift still open, the day after that month: 2 000 tickets, paid in cash, one in ten by card.
INSERT INTO turnos (id_turno, abierto, fechainicio) VALUES (400, 1, '2026-02-01 07:00:00');
INSERT INTO ticket (id_ticket, fecha, fechaAfecta, id_turno, id_usuario, pagada)
  SELECT 109500 + seq, '2026-02-01 07:00:00' + INTERVAL seq * 25 SECOND, '2026-02-01', 400, 'cajero', 1
  FROM seq_1_to_2000;
INSERT INTO venta (id_ticket, id_articulo, precio, cantidad, status, usuario, fecha)
  SELECT t.id_ticket, 1 + (t.id_ticket * 7919 + l.seq * 104729) % 1000000, 20, 1, 1, 'cajero', t.fecha
  FROM ticket t JOIN seq_1_to_3 l WHERE t.id_turno = 400;
INSERT INTO ticket_detalle (id_ticket, fecha, cuenta, concepto, cargo)
  SELECT id_ticket, fecha, 'ARTICULOS', 'ARTICULOS', 60 FROM ticket WHERE id_turno = 400;
INSERT INTO ticket_detalle (id_ticket, fecha, cuenta, concepto, abono)
  SELECT id_ticket, fecha, IF(id_ticket % 10 = 0, 'TARJETA', 'EFECTIVO'),
         IF(id_ticket % 10 = 0, 'PAGO CON TARJETA COMISION DE: 2', 'PAGO EN EFECTIVO'), IF(id_ticket % 10 = 0, 62, 60)
  FROM ticket WHERE id_turno = 400;

-- The shift the benchmark's own tickets are saved in, apart from the one whose list is timed.
INSERT INTO turnos (id_turno, abierto, fechainicio) VALUES (999, 1, '2026-02-01 07:00:00');

-- What adding, renaming and deleting an article cost without the name search: the same table,
-- keys and rows, no triggers.
CREATE TABLE articulos_sin_indice LIKE articulos;
INSERT INTO articulos_sin_indice SELECT * FROM articulos;

-- bench/run makes the shop again when this number differs from its own: raise it with every change
-- to the shop.
CREATE TABLE bench_generado (version INT NOT NULL, PRIMARY KEY (version)) ENGINE=InnoDB;
INSERT INTO bench_generado VALUES (4);

ANALYZE TABLE articulos, articulos_sin_indice, ticket, venta, ticket_detalle;
