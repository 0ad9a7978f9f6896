#pragma once

#include <QString>

struct AppGlobals;
class ListView;

// Prints the customer receipt of the sale whose lines are in `lineas` (the sale screen's
// lsGridDetalle) on the ticket printer; `mensaje` is the phone number line of a top-up ("" when none).
void ImprimirTicketVenta(AppGlobals& g, const ListView& lineas, const QString& mensaje);
