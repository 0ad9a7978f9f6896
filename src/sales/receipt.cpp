#include "sales/receipt.h"

// Stub until the receipt is built.
void ImprimirTicketVenta(AppGlobals&, const ListView&, const QString&) {}
