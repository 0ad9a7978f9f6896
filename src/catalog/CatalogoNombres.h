#pragma once

#include "catalog/NombresStore.h"
#include "catalog/RenglonNombre.h"
#include "kit/ColumnTable.h"

#include <QString>
#include <QVector>

// What sets the section catalogue and the warehouse catalogue apart: names, texts and statements.
// One form (frmAltaCatalogo) serves both.
struct CatalogoNombres {
    QString forma;  // the form's objectName
    QString titulo; // window title and heading
    QString lista;  // the list's objectName
    QString agregar, modificar, borrar;
    Columnas columnas;
    QString preguntaAlta;
    QString preguntaCambio;
    QString faltaNombre;
    QString registrado;
    QString modificado;
    QString yaNoExiste;
    int largoNombre; // what the name column keeps
    const TablaNombres& tabla;
};

const CatalogoNombres& CatalogoSecciones();
const CatalogoNombres& CatalogoAlmacenes();
