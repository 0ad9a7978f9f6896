#pragma once

#include <QString>

// The application's one style sheet: fonts, sizes and colours of the kit's roles (property "kit",
// see WidgetKit.h) and of the few named panels. Screens set no style sheet of their own.
QString EstiloAplicacion();
// Puts it on the running application (the main window does this once).
void AplicaEstiloAplicacion();
