#pragma once

#include <QString>

struct AppGlobals;

// Reads the ticket printer's name (role "CUPON") and makes it the current printer: at start-up
// and again after the printer choice is saved.
void LoadTicketPrinter(AppGlobals& g);
// Makes the installed printer with exactly this name current; any other name changes nothing.
void SelectPrinterByName(AppGlobals& g, const QString& name);
