/*
 * Loads the stored ticket printer name into AppGlobals and selects it on the printer object.
 */
#include "data/ImpresoraTicket.h"

#include "base/SharedState.h"
#include "data/SucursalStore.h"
#include "print/TicketPrinter.h"

void LoadTicketPrinter(AppGlobals& g)
{
    // Without a stored name, the earlier g.TicketPrinterName is selected again.
    if (const std::optional<QString> name = SucursalStore::ImpresoraTicket(*g.Db))
        g.TicketPrinterName = *name;
    SelectPrinterByName(g, g.TicketPrinterName);
}

void SelectPrinterByName(AppGlobals& g, const QString& name)
{
    if (g.printer)
        g.printer->SelectPrinter(name);
}
