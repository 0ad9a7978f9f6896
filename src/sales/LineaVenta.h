#pragma once

#include <QString>
#include <QUuid>

// A new id made on the till for a ticket, a line or a payment.
inline QString NuevoUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// One line of the open ticket. idVenta is the stored venta row, 0 until the ticket is stored.
struct LineaVenta {
    LineaVenta() = default;
    LineaVenta(qint64 idVenta_, qint64 idArticulo_, double precio_, double cantidad_, QString articulo_ = QString())
        : idVenta(idVenta_), idArticulo(idArticulo_), precio(precio_), cantidad(cantidad_),
          articulo(std::move(articulo_))
    {
    }

    qint64 idVenta = 0;
    qint64 idArticulo = 0;
    double precio = 0;
    double cantidad = 0;
    QString articulo;
    // Made on the till when the line is rung up; the server keeps it unique, so a line is never
    // stored twice whatever answer was lost.
    QString uuid;
};

// A row of the name search, as the search lists it.
struct ArticuloEncontrado {
    QString articulo;
    QString precio; // "" when the article has no price in this band
    qint64 idArticulo = 0;
    QString existencia;
    QString codigo;
    QString seccion; // the section's id
};
