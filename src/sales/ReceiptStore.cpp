/*
 * Reads the branch's receipt settings from the sucursales row with the lowest id. Each function
 * returns nullopt when the table has no rows, and each closes its result set before returning.
 */
#include "sales/ReceiptStore.h"

#include "common/Numbers.h"
#include "db/DbConnection.h"

#include <cmath>

std::optional<QString> LeeFooterSucursal(DbConnection& db)
{
    DbResultSet rs = db.Execute(QStringLiteral("SELECT footer_dinamico FROM sucursales ORDER BY id_sucursal LIMIT 1"));
    std::optional<QString> footer;
    if (!rs.Eof())
        footer = rs.Fields(QStringLiteral("footer_dinamico")).ToString();
    rs.CloseRecordset();
    return footer;
}

std::optional<WifiSucursal> LeeWifiSucursal(DbConnection& db)
{
    DbResultSet rs = db.Execute(
        QStringLiteral("SELECT wifi_ssid, wifi_password, imprimir_qr FROM sucursales ORDER BY id_sucursal LIMIT 1"));
    std::optional<WifiSucursal> wifi;
    if (!rs.Eof()) {
        WifiSucursal w;
        w.ssid = rs.Fields(QStringLiteral("wifi_ssid")).ToString();
        w.password = rs.Fields(QStringLiteral("wifi_password")).ToString();
        // imprimir_qr is read as text, and its leading number is rounded to an int, so "1" gives
        // 1.
        w.imprimirQr = int(std::lround(LeadingNumber(rs.Fields(QStringLiteral("imprimir_qr")).ToString())));
        wifi = w;
    }
    rs.CloseRecordset();
    return wifi;
}
