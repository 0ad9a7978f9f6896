#pragma once

#include <QString>
#include <optional>

class DbConnection;

// What the receipt reads of the first branch row (table sucursales), as stored.
struct WifiSucursal {
    QString ssid;
    QString password;
    int imprimirQr = 0;
};

// The receipt's statements. Each raises DbError on a failing statement; nullopt without a branch row.
std::optional<QString> LeeFooterSucursal(DbConnection& db);
std::optional<WifiSucursal> LeeWifiSucursal(DbConnection& db);
