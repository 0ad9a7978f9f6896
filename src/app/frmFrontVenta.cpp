#include "app/frmFrontVenta.h"

#include "common/AppGlobals.h"
#include "common/Clock.h"

frmFrontVenta::frmFrontVenta(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmFrontVenta"));
}

QString frmFrontVenta::FechaPrincipalText() const { return g.clock->Now().date().toString(QStringLiteral("dd/MM/yyyy")); }

void frmFrontVenta::BotonCerrarTurno() {}
