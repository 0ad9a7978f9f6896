/*
 * Turns a document title into a ready print surface, either a new PDF file in the configured
 * folder on a receipt-roll page or a job on an installed system queue. The current queue starts as
 * the system default and changes only through SelectPrinter, which accepts only exact names from
 * the installed list. BeginDocument checks that choice against the list again on each call. Each
 * call builds its own high-resolution QPrinter and passes ownership of it to the
 * PainterPrintSurface it returns.
 */
#include "print/QtTicketPrinter.h"

#include "print/PainterPrintSurface.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

QtTicketPrinter::QtTicketPrinter(QString pdfDir) : pdfDir_(std::move(pdfDir))
{
    // Empty when the system has no default queue; BeginDocument then falls back to the first
    // installed one.
    current_ = QPrinterInfo::defaultPrinterName();
}

QStringList QtTicketPrinter::InstalledPrinters() const
{
    return QPrinterInfo::availablePrinterNames();
}

bool QtTicketPrinter::SelectPrinter(const QString& name)
{
    // The list is fetched again on every call, so a queue removed since startup is refused, and a
    // refusal leaves current_ unchanged.
    if (!InstalledPrinters().contains(name, Qt::CaseSensitive))
        return false;
    current_ = name;
    return true;
}

std::unique_ptr<PrintSurface> QtTicketPrinter::BeginDocument(const QString& title)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    if (!pdfDir_.isEmpty()) {
        QDir dir(pdfDir_);
        // Creates the folder along with any missing parents; a failure aborts with PrintError
        // before any file name is built.
        if (!dir.mkpath(QStringLiteral(".")))
            throw PrintError(QStringLiteral("No se pudo crear la carpeta de impresiones \"%1\".").arg(pdfDir_));
        QString name = title;
        // Every character that is not an ASCII letter, digit, underscore or hyphen becomes an
        // underscore, so "Corte de caja" gives "Corte_de_caja", which can serve as a file name.
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
        name = name.left(60);
        // Only an empty title gets here, since replacing characters never shortens the name.
        if (name.isEmpty())
            name = QStringLiteral("documento");
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        QString file = dir.absoluteFilePath(stamp + QLatin1Char('-') + name + QStringLiteral(".pdf"));
        // Two documents in the same millisecond must not overwrite each other.
        for (int n = 2; QFileInfo::exists(file); ++n)
            file = dir.absoluteFilePath(QStringLiteral("%1-%2-%3.pdf").arg(stamp, name).arg(n));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        // A receipt roll: 80 mm paper, 72 mm printable.
        constexpr double paper = PainterPrintSurface::kRollPaperMm, margin = PainterPrintSurface::kRollMarginMm;
        printer->setPageSize(QPageSize(QSizeF(paper, 297), QPageSize::Millimeter, QStringLiteral("Ticket 80 mm")));
        printer->setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
        // Set before anything is drawn, so LastPdfFile names the file even if printing fails
        // later.
        lastPdf_ = file;
    } else {
        const QStringList installed = InstalledPrinters();
        if (installed.isEmpty())
            throw PrintError(QStringLiteral("No hay impresora instalada."));
        // A selection whose queue has since disappeared, or an empty default, uses the first
        // installed queue instead of failing.
        const QString queue = installed.contains(current_) ? current_ : installed.first();
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(queue);
        // Catches a queue that Qt lists but cannot use for this job.
        if (!printer->isValid())
            throw PrintError(QStringLiteral("La impresora \"%1\" no está disponible.").arg(queue));
    }
    return std::make_unique<PainterPrintSurface>(std::move(printer));
}
