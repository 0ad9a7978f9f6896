#pragma once

#include <QString>
#include <optional>

class DbConnection;

// What the receipt prints of the WiFi data, as stored.
struct WifiSucursal {
    QString ssid;
    QString password;
    int imprimirQr = 0;
};

// The branch row (table sucursales) as stored.
struct Sucursal {
    qint64 id = 0;
    QString sucursal;
    QString domicilio;
    QString footer; // footer_dinamico; null reads as ""
    WifiSucursal wifi;
};

// The statements of the branch and of the ticket printer (tables sucursales, impresoraticket).
// Each raises DbError on a failing statement.
namespace SucursalStore {

// The first branch row (lowest id_sucursal), read in one statement; nullopt when there is none.
std::optional<Sucursal> PrimeraSucursal(DbConnection& db);
// The queue name of the ticket printer (role "CUPON"); nullopt when none is configured.
std::optional<QString> ImpresoraTicket(DbConnection& db);

} // namespace SucursalStore
