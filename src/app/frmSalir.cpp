#include "app/frmSalir.h"

frmSalir::frmSalir(AppGlobals& g, QWidget* parent) : FormBase(g, parent) { setObjectName(QStringLiteral("frmSalir")); }
