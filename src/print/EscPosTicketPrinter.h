#pragma once

#include "print/DireccionImpresora.h"
#include "print/EscPosPrintSurface.h"
#include "print/EscPosQueue.h"
#include "print/TicketPrinter.h"

#include <QObject>
#include <QVector>
#include <memory>
#include <optional>

class Dialogs;

// The ticket printer when it may be reached directly: a name that is a direct address
// (socket://HOST:PORT, a device file) selects the ESC/POS printer there, spoken to through a
// print queue of its own; any other name is a print queue of the system, printed on by `colas`.
// A job that does not reach the printer is told to the cashier and kept; "Reimprimir" sends it again.
class EscPosTicketPrinter : public TicketPrinter {
public:
    // Failures this close together make one message.
    static constexpr int kMsJunta = 250;

    EscPosTicketPrinter(TicketPrinter& colas, Dialogs& dialogs, const EscPosPapel& papel);
    ~EscPosTicketPrinter() override;

    QStringList InstalledPrinters() const override { return colas_.InstalledPrinters(); }
    QString CurrentPrinter() const override;
    bool SelectPrinter(const QString& name) override;
    std::unique_ptr<PrintSurface> BeginDocument(const QString& title) override;
    bool OpenCashDrawer() override;
    bool ResendFailed() override;

    // Every job sent so far has been dealt with (tests).
    bool Libre() const { return cola_.Libre(); }
    int Pendientes() const { return int(pendientes_.size()); }

private:
    void Avisa(const EscPosQueue::Resultado& r);
    void MuestraFallas();

    TicketPrinter& colas_;
    Dialogs& dialogs_;
    EscPosPapel papel_;
    std::optional<DireccionImpresora> directa_;
    QVector<EscPosQueue::Job> pendientes_;
    // Failures told together: a drawer pulse and the receipt behind it fail a moment apart.
    QStringList documentosFallidos_;
    bool cajonFallido_ = false;
    QString falla_;
    QObject contexto_; // before the queue: the queue's thread ends before the context goes
    EscPosQueue cola_;
};
