#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class PrintSurface;

// The ticket printer: the installed print queues, the one currently selected, and new documents
// on it. The real one prints through Qt on a system queue (or writes PDF files when a PDF folder
// is configured); tests record every document.
class TicketPrinter {
public:
    virtual ~TicketPrinter() = default;

    virtual QStringList InstalledPrinters() const = 0;
    virtual QString CurrentPrinter() const = 0;
    // Makes the named printer current when it is installed (exact, case-sensitive); otherwise
    // keeps the current one. Returns whether it matched.
    virtual bool SelectPrinter(const QString& name) = 0;

    // A new document on the current printer. Raises PrintError when the printer cannot start one.
    virtual std::unique_ptr<PrintSurface> BeginDocument(const QString& title) = 0;

    // Opens the cash drawer plugged into the printer; false when this printer cannot.
    virtual bool OpenCashDrawer() { return false; }
    // Sends again the documents that did not reach the printer; false when there are none.
    virtual bool ResendFailed() { return false; }
};
