/*
 * Pairs each length limit in LimitesTexto with the table and column it belongs to, so that a
 * caller can walk every limit together with the column it bounds.
 */
#include "data/LimitesTexto.h"

namespace LimitesTexto {

QVector<Columna> Columnas()
{
    // There are eleven entries, one for each constant in the header. A constant that is added
    // without an entry here is left out of Columnas().
    return {{QStringLiteral("sucursales"), QStringLiteral("sucursal"), kSucursal},
            {QStringLiteral("sucursales"), QStringLiteral("domicilio"), kDomicilio},
            {QStringLiteral("sucursales"), QStringLiteral("ip_sucursal"), kIpSucursal},
            {QStringLiteral("huser"), QStringLiteral("username"), kUsername},
            {QStringLiteral("huser"), QStringLiteral("nombre"), kNombreUsuario},
            {QStringLiteral("huser"), QStringLiteral("nivel"), kNivel},
            {QStringLiteral("seccionarticulos"), QStringLiteral("seccionarticulos"), kSeccion},
            {QStringLiteral("articulos"), QStringLiteral("codigo"), kCodigo},
            {QStringLiteral("articulos"), QStringLiteral("articulo"), kArticulo},
            {QStringLiteral("almacenes"), QStringLiteral("almacen"), kAlmacen},
            {QStringLiteral("impresoraticket"), QStringLiteral("impresoraticket"), kImpresoraTicket}};
}

} // namespace LimitesTexto
