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
    QString ip;     // ip_sucursal, free text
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

// Writes name, address and IP address of the branch with this number; false, changing nothing,
// when there is no such branch.
bool ActualizaSucursal(DbConnection& db, const Sucursal& s);
// Inserts the branch with its number, name, address and IP address.
void AgregaSucursal(DbConnection& db, const Sucursal& s);
// What the branch form's save did.
enum class Guardado { Actualizada, Registrada, OtroNumero };
// The branch form's save, decided by the table, not by what the program read at start: the row
// with this number is updated; into an empty table the branch is inserted; a table that holds
// another branch is left as it is (OtroNumero), as the installation keeps one branch.
Guardado GuardaSucursal(DbConnection& db, const Sucursal& s);
// Stores the queue name of the ticket printer in row 1 (role "CUPON"), writing the row when the
// database lacks it.
void GuardaImpresoraTicket(DbConnection& db, const QString& name);

} // namespace SucursalStore
