#pragma once

#include "base/Settings.h"

#include <QDateTime>
#include <QString>
#include <functional>

class DbConnection;
class Dialogs;
class Clock;
class Launcher;
class AppExit;
class TicketPrinter;
class CustomerDisplay;
class QMdiArea;
class SpreadsheetExporter;
class Diario;
class CopiaLocal;

// The working state all screens share: who is logged in, the open shift, the ticket on the sale
// screen and its money, the branch and the printer. main() makes one and hands it to the main
// window; tests make their own. The ports below are how the program reaches the outside world.
struct AppGlobals {
    // Ports (never null once the main window runs).
    DbConnection* Db = nullptr;
    Dialogs* dialogs = nullptr;
    Clock* clock = nullptr;
    Launcher* launcher = nullptr;
    AppExit* exit = nullptr;
    TicketPrinter* printer = nullptr;
    CustomerDisplay* display = nullptr; // the customer's pole display; null when there is none
    SpreadsheetExporter* spreadsheet = nullptr;
    Settings Config;
    // The main window's work area, where every screen opens (null: screens open as windows).
    QMdiArea* AreaPrincipal = nullptr;
    // The till's own disk: its journal and its local copy (null: it cannot sell without the server).
    Diario* diario = nullptr;
    CopiaLocal* copia = nullptr;
    // No server answered the last time one was asked: the sale goes on from the local copy until
    // the sender finds one again.
    bool SinServidor = false;
    // Told when the till loses or finds the server (the status bar).
    std::function<void()> AlCambiarServidor;
    // The folio of the ticket on the sale screen when it is sold without the server, "" otherwise.
    QString TicketFolio;

    QString SqlText;
    QString DatabaseName;
    QString AppPath;
    QDateTime TodayDate;
    bool NightlySyncDone = false;
    QString TicketPrinterName;
    QString BranchName;
    QString BranchAddress;
    QString BusinessName;

    QString CurrentUserName;
    QString CurrentUserLevel;
    // This login's own id in the user's mark (SesionStore): tells this till from another one.
    QString MarcaDeSesion;
    bool IsAdmin = false;

    double CurrentShiftId = 0;
    double ShiftFirstTicket = 0;
    double ShiftLastTicket = 0;
    double ShiftCashTotal = 0;
    double ShiftCardTotal = 0;

    double CurrentTicketId = 0;
    int TicketCreated = 0;
    double AccountTotal = 0;
    double AmountPaid = 0;
    double AmountDue = 0;
    double LineQuantity = 0;
    double LinePrice = 0;

    QString PaymentKind;
    double CashPaid = 0;
    double CardPaid = 0;
    double AmountReceived = 0;
    double ChangeDue = 0;
    double CardSurcharge = 0;
    double CardTotal = 0;

    // What the last customer receipt of this till showed that the database does not keep, for
    // its copy: the ticket, the amount handed over, the change and the top-up phone number.
    qint64 LastReceiptTicket = 0;
    double LastReceiptReceived = 0;
    double LastReceiptChange = 0;
    QString LastReceiptMessage;

    QString SelectedSection;
    int SaleHasTelcel = 0;
    int SaleHasMovistar = 0;

    double PriceSlot1Start = 0, PriceSlot1End = 0;
    double PriceSlot2Start = 0, PriceSlot2End = 0;
    double PriceSlot3Start = 0, PriceSlot3End = 0;
    double PriceSlot4Start = 0, PriceSlot4End = 0;

    // Catalogue rows being edited; whole numbers of the database's full range.
    qint64 SelectedArticleId = 0;
    qint64 SelectedSectionId = 0;
    qint64 SelectedWarehouseId = 0;

    // " Sistema Tendaro 1.0.0 " and friends.
    static QString VersionText();
};
