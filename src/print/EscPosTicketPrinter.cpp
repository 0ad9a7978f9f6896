/*
 * Sends each print either to the system queues (`colas_`) or to a direct ESC/POS printer through
 * its own EscPosQueue, depending on whether the selected name reads as an address. Direct
 * documents are built by an EscPosPrintSurface whose EndDoc enqueues the bytes. Failures come back
 * on the thread of `contexto_` through Avisa, which keeps failed documents in `pendientes_`. Avisa
 * gathers failures for kMsJunta ms so that MuestraFallas shows one dialog. ResendFailed queues the
 * kept jobs again.
 */
#include "print/EscPosTicketPrinter.h"

#include "base/Dialogs.h"
#include "print/EscPos.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

EscPosTicketPrinter::EscPosTicketPrinter(TicketPrinter& colas, Dialogs& dialogs, const EscPosPapel& papel)
    : colas_(colas), dialogs_(dialogs), papel_(papel),
      cola_(&contexto_, [this](const EscPosQueue::Resultado& r) { Avisa(r); })
{
}

EscPosTicketPrinter::~EscPosTicketPrinter() = default;

QString EscPosTicketPrinter::CurrentPrinter() const
{
    return directa_ ? directa_->Texto() : colas_.CurrentPrinter();
}

bool EscPosTicketPrinter::SelectPrinter(const QString& name)
{
    // An address wins; the name goes to the system queues only when it does not read as one.
    if (const std::optional<DireccionImpresora> a = InterpretaDireccion(name)) {
        directa_ = a;
        cola_.SetDireccion(*a);
        return true;
    }
    if (!colas_.SelectPrinter(name))
        return false;
    // Cleared only once the queues accept the name, so a refused name keeps the previous printer.
    directa_.reset();
    return true;
}

std::unique_ptr<PrintSurface> EscPosTicketPrinter::BeginDocument(const QString& title)
{
    if (!directa_)
        return colas_.BeginDocument(title);
    return std::make_unique<EscPosPrintSurface>(papel_, [this, title](const QByteArray& bytes) {
        // The job asks for the printer's state and counts as a document, so it is kept for a
        // reprint if it fails.
        cola_.Envia({title, bytes, true, true});
    });
}

bool EscPosTicketPrinter::OpenCashDrawer()
{
    if (!directa_)
        return false;
    // The drawer opens even when the paper is out: no status asked.
    cola_.Envia({QStringLiteral("Cajón"), EscPos::Initialize() + EscPos::DrawerPulse(), false, false});
    return true;
}

bool EscPosTicketPrinter::ResendFailed()
{
    if (!directa_ || pendientes_.isEmpty())
        return false;
    // The list is emptied before resending, so a job that fails again is added back once, by
    // Avisa.
    const QVector<EscPosQueue::Job> jobs = std::exchange(pendientes_, {});
    for (const EscPosQueue::Job& j : jobs)
        cola_.Envia(j);
    return true;
}

void EscPosTicketPrinter::Avisa(const EscPosQueue::Resultado& r)
{
    if (r.ok)
        return;
    // Only the first failure since the last message arms the timer; later ones join the same
    // message, and the last reason given wins.
    const bool primera = falla_.isEmpty();
    falla_ = r.falla;
    for (const EscPosQueue::Job& j : r.fallidos) {
        if (j.documento) {
            pendientes_.append(j);
            documentosFallidos_ << j.titulo;
        } else {
            cajonFallido_ = true;
        }
    }
    if (primera)
        QTimer::singleShot(kMsJunta, &contexto_, [this] { MuestraFallas(); });
}

void EscPosTicketPrinter::MuestraFallas()
{
    // Taking the gathered state resets it, so the next failure starts a new message.
    const QStringList documentos = std::exchange(documentosFallidos_, {});
    const bool cajon = std::exchange(cajonFallido_, false);
    QString text = QStringLiteral("La impresora de tickets ") + std::exchange(falla_, {}) + QLatin1Char('.');
    if (!documentos.isEmpty())
        text += QStringLiteral("\nNo se imprimió: ") + documentos.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (cajon)
        text += QStringLiteral("\nNo se abrió el cajón.");
    if (!documentos.isEmpty()) {
        // What was printed is already stored: only the paper is missing.
        const bool venta = std::any_of(documentos.begin(), documentos.end(), [](const QString& t) {
            return t.startsWith(QLatin1String("Ticket")) || t.startsWith(QLatin1String("Copia"));
        });
        text += venta ? QStringLiteral("\nLa venta ya quedó registrada.")
                      : QStringLiteral("\nLo impreso ya quedó registrado.");
        text += QStringLiteral(" Cuando la impresora esté lista, oprima \"Reimprimir\".");
    }
    // The message comes unasked, in the middle of whatever the cashier does: the keystrokes of
    // the scanner must land where they did before it.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    dialogs_.Message(text, MsgIcon::Exclamation, MsgButtons::Ok, QStringLiteral("Impresora de tickets"));
    // The QPointer turns null if the widget went away while the modal dialog was open.
    if (foco) {
        foco->activateWindow();
        foco->setFocus();
    }
}
