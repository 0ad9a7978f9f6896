#pragma once

#include "print/TicketPrinter.h"

// The real ticket printer: Qt's list of installed queues (CUPS). With a PDF folder set, every
// document becomes a PDF file there instead (a till without a printer, previews, tests).
class QtTicketPrinter : public TicketPrinter {
public:
    explicit QtTicketPrinter(QString pdfDir = QString());

    QStringList InstalledPrinters() const override;
    QString CurrentPrinter() const override { return current_; }
    bool SelectPrinter(const QString& name) override;
    std::unique_ptr<PrintSurface> BeginDocument(const QString& title) override;

    // The file the last document went to (PDF mode), for the user and for tests.
    QString LastPdfFile() const { return lastPdf_; }

private:
    QString pdfDir_;
    QString current_;
    QString lastPdf_;
};
