#include "topups/frmNumeroTelefono.h"

frmNumeroTelefono::frmNumeroTelefono(AppGlobals& g, Carrier carrier, QWidget* parent)
    : FormBase(g, parent), carrier_(carrier)
{
    setObjectName(carrier == Carrier::Telcel ? QStringLiteral("frmNumeroTelcel") : QStringLiteral("frmNumeroMovi"));
}
