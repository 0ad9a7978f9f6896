/*
 * Writes a Spreadsheet to an .xlsx file with libxlsxwriter and publishes it only when it is whole.
 * Export checks the row count and the folder, then opens an unnamed O_TMPFILE in the folder, or a
 * hidden temporary file where that is refused. Writer fills and closes the workbook through that
 * path, after which the file is fsynced and checked with XlsxFileIsComplete. It then gets the
 * first free name "<what> <date time>.xlsx", then " (2)" and so on. Each failure after the
 * temporary file exists discards it and returns a Spanish message built by Failure.
 */
#include "export/XlsxSpreadsheetExporter.h"

#include "base/Clock.h"
#include "base/Launcher.h"
#include "export/XlsxFileCheck.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Rows 0 to 2 hold the titles, row 3 stays empty and row 4 holds the headers.
constexpr int kFirstDataRow = 5;        // 0-based: row 6 of the sheet
constexpr qsizetype kMaxRows = 1048576; // rows of one sheet in the file format
constexpr int kMaxColumns = 16384;
constexpr double kMaxWidth = 255; // widest column a spreadsheet accepts

// Column width in characters of the sheet's default font: capitals and wide letters take more
// room than digits; bold a little more again.
double TextWidth(const QString& text, bool bold)
{
    double w = 0;
    for (QChar c : text)
        w += (c.isUpper() || c == u'm' || c == u'w' || c == u'@' || c == u'%') ? 1.2 : 1.0;
    return bold ? w * 1.1 : w;
}

QString Failure(const QString& what, const QString& detail = QString())
{
    QString text = QStringLiteral("No se pudo exportar la lista a Excel: ") + what;
    if (!detail.isEmpty())
        text += QStringLiteral("\nDetalle: ") + detail;
    return text;
}

QString WriterFailure(lxw_error error, const QString& folder)
{
    QString what;
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        what = QStringLiteral("no se pudo crear el archivo en la carpeta %1.").arg(folder);
        break;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        what = QStringLiteral("no se pudieron escribir sus archivos temporales (¿disco lleno?).");
        break;
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
        what = QStringLiteral("no se pudo escribir el archivo en la carpeta %1 (¿disco lleno?).").arg(folder);
        break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        what = QStringLiteral("una celda tiene un texto de más de 32 767 caracteres.");
        break;
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        what = QStringLiteral("no hay memoria suficiente.");
        break;
    default:
        what = QStringLiteral("el escritor de hojas de cálculo falló.");
        break;
    }
    // The library's own text for the error goes to the detail line; unmapped codes, including the
    // column limit raised by Widths, get the general message.
    return Failure(what, QString::fromUtf8(lxw_strerror(error)));
}

// A name part that stays inside the folder, whatever the caller passes.
QString SafeFileName(QString what)
{
    // Slashes, backslashes and control characters become "-", and leading dots go, so the name is
    // neither hidden nor a path: "../x" turns into "-x". A name with nothing left gets a default.
    for (QChar& c : what)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            c = u'-';
    what = what.trimmed();
    while (what.startsWith(u'.'))
        what.remove(0, 1);
    return what.isEmpty() ? QStringLiteral("Exportación") : what;
}

// Flushed to the disk first, so a power cut cannot leave an empty file under the final name.
bool Flushed(const QByteArray& path)
{
    // Opens the written path again only to fsync it; through /proc/self/fd/N this reaches the
    // unnamed file. A failed open or fsync counts as not flushed.
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Moves the finished file to its name without replacing anything already there (renameat2's
// RENAME_NOREPLACE, or link and unlink on file systems without it). Returns 0 or an errno.
int MoveNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the file system or kernel lacks RENAME_NOREPLACE; link then fails with
    // EEXIST on a taken name, so nothing is replaced either way.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

// Gives the file written through `from` (a /proc/self/fd link of a file without a name) the name
// `to`, never replacing one already there. Returns 0 or an errno.
int LinkNoReplace(const QByteArray& from, const QByteArray& to)
{
    // AT_SYMLINK_FOLLOW links the file the /proc link points to rather than the link itself; an
    // O_TMPFILE opened without O_EXCL may be given a name this way.
    return ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Owns one workbook for one Write: the constructor creates it with its sheet and the bold and
// date-time formats, Write fills and closes it, and the destructor closes a workbook left open
// when Write stops early or never runs.
class Writer {
public:
    Writer(const QByteArray& path)
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE; // rows go to disk as written: no limit but the format's
        book_ = workbook_new_opt(path.constData(), &options);
        if (book_)
            sheet_ = workbook_add_worksheet(book_, "Hoja1");
        if (book_) {
            bold_ = workbook_add_format(book_);
            format_set_bold(bold_);
            dateTime_ = workbook_add_format(book_);
            format_set_num_format(dateTime_, "yyyy-mm-dd hh:mm:ss");
        }
    }
    ~Writer()
    {
        if (book_)
            Close();
    }
    // Write needs both; the constructor may leave either one null.
    bool Opened() const { return book_ && sheet_; }

    lxw_error Write(const Spreadsheet& s, const ExportProgress& progress)
    {
        const auto total = qsizetype(s.rows.size());
        // Widths, titles and headers go first, ahead of the data, because constant-memory mode
        // expects rows in ascending order.
        if (lxw_error e = Widths(s))
            return e;
        for (int r = 0; r < 3; ++r)
            if (lxw_error e = worksheet_merge_range(sheet_, r, 0, r, 5, s.titles[r].toUtf8().constData(), nullptr))
                return e;
        for (qsizetype c = 0; c < s.headers.size(); ++c)
            if (lxw_error e = worksheet_write_string(sheet_, 4, lxw_col_t(c), s.headers[c].toUtf8().constData(), bold_))
                return e;
        // About 200 progress calls however long the list: 1000 rows give step 5 and calls at 5,
        // 10, ... 995; the final (n, n) is left to Export, after the file is named.
        const qsizetype step = std::max<qsizetype>(1, total / 200);
        for (qsizetype i = 0; i < total; ++i) {
            const auto& row = s.rows[size_t(i)];
            const auto r = lxw_row_t(kFirstDataRow + i);
            for (size_t c = 0; c < row.size(); ++c)
                if (lxw_error e = WriteCell(r, lxw_col_t(c), row[c]))
                    return e;
            if (progress && ((i + 1) % step == 0) && i + 1 < total)
                progress(i + 1, total);
        }
        // Closing writes out the file, so its error is the result of the whole write.
        return Close();
    }

private:
    lxw_error Close()
    {
        lxw_error e = workbook_close(book_);
        // Nulled so the destructor does not close the workbook a second time.
        book_ = nullptr;
        return e;
    }

    lxw_error Widths(const Spreadsheet& s)
    {
        // Each column is as wide as its bold header or its widest non-empty cell; rows longer than
        // the headers add columns.
        std::vector<double> widths(size_t(s.headers.size()), 0.0);
        for (qsizetype c = 0; c < s.headers.size(); ++c)
            widths[size_t(c)] = TextWidth(s.headers[c], true);
        for (const auto& row : s.rows) {
            if (row.size() > widths.size())
                widths.resize(row.size(), 0.0);
            for (size_t c = 0; c < row.size(); ++c)
                if (row[c].kind != SpreadsheetCell::Kind::Empty)
                    widths[c] = std::max(widths[c], TextWidth(row[c].DisplayText(), false));
        }
        // More columns than a sheet holds fail the whole export before any cell is written.
        if (widths.size() > size_t(kMaxColumns))
            return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        // Columns without content keep the default width; the others get two characters of margin,
        // capped at 255.
        for (size_t c = 0; c < widths.size(); ++c)
            if (widths[c] > 0)
                if (lxw_error e = worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c),
                                                       std::min(kMaxWidth, std::ceil(widths[c]) + 2), nullptr))
                    return e;
        return LXW_NO_ERROR;
    }

    lxw_format* NumberFormat(const QString& format)
    {
        // One format per distinct format text, shared by every cell that uses it; the formats
        // belong to the workbook.
        auto it = numberFormats_.find(format);
        if (it != numberFormats_.end())
            return it.value();
        lxw_format* f = workbook_add_format(book_);
        format_set_num_format(f, format.toUtf8().constData());
        numberFormats_.insert(format, f);
        return f;
    }

    lxw_error WriteCell(lxw_row_t r, lxw_col_t c, const SpreadsheetCell& cell)
    {
        switch (cell.kind) {
        case SpreadsheetCell::Kind::Text:
            // Empty texts, non-finite numbers and invalid date-times all leave the cell blank.
            if (cell.text.isEmpty())
                return LXW_NO_ERROR;
            return worksheet_write_string(sheet_, r, c, cell.text.toUtf8().constData(), nullptr);
        case SpreadsheetCell::Kind::Number:
            if (!std::isfinite(cell.number))
                return LXW_NO_ERROR;
            return worksheet_write_number(sheet_, r, c, cell.number, NumberFormat(cell.format));
        case SpreadsheetCell::Kind::DateTime: {
            if (!cell.dateTime.isValid())
                return LXW_NO_ERROR;
            const QDate d = cell.dateTime.date();
            const QTime t = cell.dateTime.time();
            if (d.year() < 1900 || d.year() > 9999) // outside what a sheet can hold as a date
                return worksheet_write_string(sheet_, r, c, cell.DisplayText().toUtf8().constData(), nullptr);
            // Milliseconds become the fractional part of the seconds.
            lxw_datetime dt = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
            return worksheet_write_datetime(sheet_, r, c, &dt, dateTime_);
        }
        case SpreadsheetCell::Kind::Empty:
            break;
        }
        return LXW_NO_ERROR;
    }

    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    QHash<QString, lxw_format*> numberFormats_;
};

} // namespace

XlsxSpreadsheetExporter::XlsxSpreadsheetExporter(const QString& folder, const Clock& clock, Launcher& launcher)
    : folder_(folder), clock_(clock), launcher_(launcher)
{
}

ExportResult XlsxSpreadsheetExporter::Export(const Spreadsheet& sheet, const ExportProgress& progress)
{
    ExportResult result;
    const auto total = qsizetype(sheet.rows.size());
    // 1048576 rows less the five above the data leave room for 1048571 list lines.
    if (total > kMaxRows - kFirstDataRow) {
        result.error = Failure(QStringLiteral("la lista tiene %1 líneas y una hoja admite %2 como máximo.")
                                   .arg(total)
                                   .arg(kMaxRows - kFirstDataRow));
        return result;
    }
    // An absolute, cleaned path, used both in messages and to build the final name.
    const QString folder = QDir::cleanPath(QDir(folder_).absolutePath());
    if (!QDir().mkpath(folder)) {
        result.error = Failure(QStringLiteral("no se pudo crear la carpeta de exportación %1.").arg(folder));
        return result;
    }
    if (progress)
        progress(0, total);

    // Written as a file without a name that gets one only once it is complete: a program killed
    // half way leaves nothing behind. Where the file system cannot, under a hidden temporary name,
    // so that nobody opens a half-written file.
    int anon = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    QByteArray temp;
    if (anon >= 0) {
        // The writer opens its file by path, so the unnamed file is reached through its /proc
        // link.
        temp = "/proc/self/fd/" + QByteArray::number(anon);
    } else {
        temp = QFile::encodeName(folder + QStringLiteral("/.tendaro-export-XXXXXX.part"));
        // The suffix length 5 keeps ".part" after the six random characters; the descriptor is
        // closed because the writer opens the file again by name.
        int fd = ::mkstemps(temp.data(), 5);
        if (fd < 0) {
            result.error = Failure(QStringLiteral("no se puede escribir en la carpeta %1.").arg(folder),
                                   QString::fromLocal8Bit(std::strerror(errno)));
            return result;
        }
        ::close(fd);
    }
    // Discarding an unnamed file only takes closing its descriptor; a named temporary file is
    // unlinked. anon is reset so the descriptor is closed just once.
    auto descarta = [&] {
        if (anon >= 0) {
            ::close(anon);
            anon = -1;
        } else {
            ::unlink(temp.constData());
        }
    };

    // Stays a creation error when the workbook could not be opened.
    lxw_error written = LXW_ERROR_CREATING_XLSX_FILE;
    {
        // Scoped so the workbook is closed before the file is flushed and checked.
        Writer writer(temp);
        if (writer.Opened())
            written = writer.Write(sheet, progress);
    }
    if (written != LXW_NO_ERROR) {
        descarta();
        result.error = WriterFailure(written, folder);
        return result;
    }
    QString why;
    // A file the writer reports as fine may still hold cut-off parts; this catches them before the
    // file gets a name.
    if (!Flushed(temp) || !XlsxFileIsComplete(QFile::decodeName(temp), &why)) {
        descarta();
        result.error =
            Failure(QStringLiteral("el archivo quedó incompleto en la carpeta %1 (¿disco lleno?).").arg(folder), why);
        return result;
    }

    const QString base =
        folder + u'/' + SafeFileName(sheet.what) + u' ' + clock_.Now().toString(QStringLiteral("yyyy-MM-dd hhmmss"));
    // Up to 1000 names: "... 101502.xlsx", then "... 101502 (2).xlsx" and on; only EEXIST moves on
    // to the next one.
    for (int n = 1; n <= 1000; ++n) {
        QString path = base + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + QStringLiteral(".xlsx");
        int error =
            anon >= 0 ? LinkNoReplace(temp, QFile::encodeName(path)) : MoveNoReplace(temp, QFile::encodeName(path));
        if (error == EEXIST)
            continue;
        if (error != 0) {
            descarta();
            result.error = Failure(QStringLiteral("no se pudo guardar el archivo %1.").arg(path),
                                   QString::fromLocal8Bit(std::strerror(error)));
            return result;
        }
        result.ok = true;
        result.path = path;
        // The new name keeps the file alive, so the descriptor can go; in the fallback the move
        // has already taken the temporary name away.
        if (anon >= 0)
            ::close(anon);
        break;
    }
    if (!result.ok) {
        descarta();
        result.error = Failure(QStringLiteral("ya existen demasiados archivos llamados %1.").arg(base));
        return result;
    }
    if (progress)
        progress(total, total);
    // Without a spreadsheet program the file simply stays in the folder: still a success.
    launcher_.StartDetached(QStringLiteral("xdg-open"), {result.path});
    return result;
}
