/*
 * Reads the branch row and the receipt printer's queue name with one statement each. The values
 * are copied into plain structs as stored, and a failing statement raises DbError.
 */
#include "common/SucursalStore.h"

#include "db/DbConnection.h"

namespace SucursalStore {

std::optional<Sucursal> PrimeraSucursal(DbConnection& db)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT id_sucursal, sucursal, domicilio, footer_dinamico, wifi_ssid, "
                                  "wifi_password, imprimir_qr FROM sucursales ORDER BY id_sucursal LIMIT 1"));
    // With no branch rows the result is nullopt; with several, only the one with the lowest
    // id_sucursal is read.
    if (rs.Eof())
        return std::nullopt;
    Sucursal s;
    s.id = rs.Fields(QStringLiteral("id_sucursal")).ToInt64();
    s.sucursal = rs.Fields(QStringLiteral("sucursal")).ToString();
    s.domicilio = rs.Fields(QStringLiteral("domicilio")).ToString();
    s.footer = rs.Fields(QStringLiteral("footer_dinamico")).ToString();
    s.wifi.ssid = rs.Fields(QStringLiteral("wifi_ssid")).ToString();
    s.wifi.password = rs.Fields(QStringLiteral("wifi_password")).ToString();
    // imprimir_qr is kept as the stored integer, with no mapping to a boolean here.
    s.wifi.imprimirQr = int(rs.Fields(QStringLiteral("imprimir_qr")).ToInt64());
    rs.CloseRecordset();
    return s;
}

std::optional<QString> ImpresoraTicket(DbConnection& db)
{
    DbResultSet rs =
        db.Execute(QStringLiteral("SELECT impresoraticket FROM impresoraticket WHERE impresora = 'CUPON'"));
    // Zero rows means no printer has the role CUPON. With several such rows, the first one the
    // server returns is used, since the statement has no ORDER BY.
    if (rs.RecordCount() == 0)
        return std::nullopt;
    QString name = rs.Fields(QStringLiteral("impresoraticket")).ToString();
    rs.CloseRecordset();
    return name;
}

} // namespace SucursalStore
