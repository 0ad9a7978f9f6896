#pragma once

#include "catalog/RenglonNombre.h"
#include "kit/ColumnTable.h"

#include <QString>
#include <QVector>

class DbConnection;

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
    QVector<RenglonNombre> (*Lista)(DbConnection&);
    qint64 (*Agrega)(DbConnection&, const QString&);
    bool (*Renombra)(DbConnection&, qint64, const QString&);
};

const CatalogoNombres& CatalogoSecciones();
const CatalogoNombres& CatalogoAlmacenes();
