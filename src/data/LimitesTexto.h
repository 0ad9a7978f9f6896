#pragma once

#include <QString>
#include <QVector>

// The most characters each text column typed into keeps (sql/schema.sql). Every box that feeds one
// of them takes no more (QLineEdit::setMaxLength), so nothing is cut by the server and no server
// text about lengths reaches the user. tests/data/tst_limitestexto holds them against the schema.
namespace LimitesTexto {

inline constexpr int kSucursal = 100;        // sucursales.sucursal
inline constexpr int kDomicilio = 250;       // sucursales.domicilio
inline constexpr int kIpSucursal = 64;       // sucursales.ip_sucursal
inline constexpr int kUsername = 60;         // huser.username
inline constexpr int kNombreUsuario = 120;   // huser.nombre
inline constexpr int kNivel = 20;            // huser.nivel
inline constexpr int kSeccion = 60;          // seccionarticulos.seccionarticulos
inline constexpr int kCodigo = 60;           // articulos.codigo
inline constexpr int kArticulo = 150;        // articulos.articulo
inline constexpr int kAlmacen = 80;          // almacenes.almacen
inline constexpr int kImpresoraTicket = 200; // impresoraticket.impresoraticket

struct Columna {
    QString tabla;
    QString columna;
    int limite;
};
// Every limit above with its column.
QVector<Columna> Columnas();

} // namespace LimitesTexto
