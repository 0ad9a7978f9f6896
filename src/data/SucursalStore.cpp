/*
 * Reads and writes the branch row (sucursales) and the ticket printer row (impresoraticket) on the
 * connection the caller passes in. The reads run one statement each. ActualizaSucursal and
 * GuardaSucursal run inside RunTransaction and lock the rows with FOR UPDATE before they decide
 * whether to write. When the table is empty, GuardaSucursal inserts through AgregaSucursal on the
 * same connection, inside its transaction.
 */
#include "data/SucursalStore.h"

#include "db/DbConnection.h"
#include "db/RunTransaction.h"

namespace SucursalStore {

std::optional<Sucursal> PrimeraSucursal(DbConnection& db)
{
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT id_sucursal, sucursal, domicilio, ip_sucursal, footer_dinamico, "
                       "wifi_ssid, wifi_password, imprimir_qr FROM sucursales ORDER BY id_sucursal LIMIT 1"));
    // ORDER BY with LIMIT 1 gives the lowest id_sucursal. An empty table returns nullopt.
    if (rs.Eof())
        return std::nullopt;
    Sucursal s;
    s.id = rs.Fields(QStringLiteral("id_sucursal")).ToInt64();
    s.sucursal = rs.Fields(QStringLiteral("sucursal")).ToString();
    s.domicilio = rs.Fields(QStringLiteral("domicilio")).ToString();
    s.ip = rs.Fields(QStringLiteral("ip_sucursal")).ToString();
    s.footer = rs.Fields(QStringLiteral("footer_dinamico")).ToString();
    s.wifi.ssid = rs.Fields(QStringLiteral("wifi_ssid")).ToString();
    s.wifi.password = rs.Fields(QStringLiteral("wifi_password")).ToString();
    // imprimir_qr is read as an integer and narrowed to int.
    s.wifi.imprimirQr = int(rs.Fields(QStringLiteral("imprimir_qr")).ToInt64());
    rs.CloseRecordset();
    return s;
}

std::optional<QString> ImpresoraTicket(DbConnection& db)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT impresoraticket FROM impresoraticket WHERE impresora = 'CUPON'"));
    // There is no ORDER BY, so only the first row the server returns with role CUPON is read.
    if (rs.RecordCount() == 0)
        return std::nullopt;
    QString name = rs.Fields(QStringLiteral("impresoraticket")).ToString();
    rs.CloseRecordset();
    return name;
}

bool ActualizaSucursal(DbConnection& db, const Sucursal& s)
{
    return RunTransaction(db, [&] {
        // The row stays locked until the transaction ends, so the UPDATE below runs against a row
        // that is known to exist. When the row is missing, the function returns false and writes
        // nothing.
        DbResultSet found =
            db.Execute(QStringLiteral("SELECT id_sucursal FROM sucursales WHERE id_sucursal = ? FOR UPDATE"), {s.id});
        if (found.Eof())
            return false;
        found.CloseRecordset();
        db.Execute(
            QStringLiteral("UPDATE sucursales SET sucursal = ?, domicilio = ?, ip_sucursal = ? WHERE id_sucursal = ?"),
            {s.sucursal, s.domicilio, s.ip, s.id});
        return true;
    });
}

void AgregaSucursal(DbConnection& db, const Sucursal& s)
{
    db.Execute(
        QStringLiteral("INSERT INTO sucursales (id_sucursal, sucursal, domicilio, ip_sucursal) VALUES (?, ?, ?, ?)"),
        {s.id, s.sucursal, s.domicilio, s.ip});
}

Guardado GuardaSucursal(DbConnection& db, const Sucursal& s)
{
    return RunTransaction(db, [&] {
        // Every row locked, so two managers cannot both find the table empty.
        DbResultSet rows = db.Execute(QStringLiteral("SELECT id_sucursal FROM sucursales FOR UPDATE"));
        bool mismo = false;
        // Scans every locked id for this number. For example, with ids {3} in the table, s.id 3
        // gives Actualizada and s.id 5 gives OtroNumero. An empty table gives Registrada.
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
            mismo = mismo || rows.Fields(0).ToInt64() == s.id;
        const bool vacia = rows.RecordCount() == 0;
        rows.CloseRecordset();
        if (mismo) {
            db.Execute(QStringLiteral(
                           "UPDATE sucursales SET sucursal = ?, domicilio = ?, ip_sucursal = ? WHERE id_sucursal = ?"),
                       {s.sucursal, s.domicilio, s.ip, s.id});
            return Guardado::Actualizada;
        }
        if (!vacia)
            return Guardado::OtroNumero;
        // Runs on the same connection inside the lambda, so the insert is part of the transaction
        // that holds the locks above.
        AgregaSucursal(db, s);
        return Guardado::Registrada;
    });
}

void GuardaImpresoraTicket(DbConnection& db, const QString& name)
{
    // An upsert on the fixed id_impresora 1. The first call inserts row 1, and every later call
    // overwrites its queue name and sets its role back to CUPON.
    db.Execute(QStringLiteral("INSERT INTO impresoraticket (id_impresora, impresoraticket, impresora) VALUES (1, ?, "
                              "'CUPON') ON DUPLICATE KEY UPDATE impresoraticket = VALUES(impresoraticket), "
                              "impresora = 'CUPON'"),
               {name});
}

} // namespace SucursalStore
