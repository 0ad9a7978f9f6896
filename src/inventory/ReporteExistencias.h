#pragma once

#include <QString>
#include <QVector>

class PrintSurface;
class RenglonesExistencia;

// The stock report as printed on the receipt printer: the list's columns and rows as typed data.
struct ReporteExistencias {
    struct Columna {
        QString encabezado;
        double anchoTwips = 0;
    };

    QString negocio;
    QString sucursal;
    QString titulo;            // "Existencias de Articulos TIENDA" / "... BODEGA"
    QString subtitulo;         // may be empty
    QString fecha;             // short date
    QString hora;              // long time
    QVector<Columna> columnas; // every column of the list: id, article, stock
    const RenglonesExistencia* renglones = nullptr;
};

// Lays the report out in points and ends the document. May raise PrintError.
void ImprimeExistencias(PrintSurface& surface, const ReporteExistencias& reporte);
