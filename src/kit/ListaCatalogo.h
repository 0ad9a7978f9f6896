#pragma once

#include "kit/ColumnTable.h"

#include <QString>
#include <QVector>
#include <initializer_list>
#include <utility>

class BotonesRenglon;
class FormBase;
class ListView;
class QToolButton;
class QVBoxLayout;

// What a catalogue's buttons beside its list do; each has its caption, icon and tip.
enum class AccionRenglon { Eliminar, Modificar, Agregar };

// The body every catalogue screen shares: the list, the buttons that follow its selected row, and
// "Cerrar (Esc)" under them.
struct ListaCatalogo {
    ListView* lista = nullptr;
    BotonesRenglon* botones = nullptr;
    // The buttons, in the order they were asked for.
    QVector<QToolButton*> acciones;
};

// Adds to `lay` the list `nombreLista` with `columnas` and beside it one button per action
// (objectName, action), the first at the selected row's top + `desdeTwips`, each next one
// `pasoTwips` below; then "Cerrar (Esc)", which closes the form, as Esc does.
ListaCatalogo ArmaListaCatalogo(FormBase& forma, QVBoxLayout* lay, const QString& nombreLista, const Columnas& columnas,
                                double desdeTwips, double pasoTwips,
                                std::initializer_list<std::pair<QString, AccionRenglon>> acciones);
