#pragma once

#include <QString>

// A row of the short catalogues (sections, warehouses): its id and its name.
struct RenglonNombre {
    qint64 id = 0;
    QString nombre;
};
