/*
 * Checks the zip structure of an .xlsx file by mapping the whole file. The end record in the last
 * 22 bytes locates the central directory, and each directory entry is matched to its local header.
 * Each .xml or .rels part is inflated just far enough to keep its first and last 512 bytes, and
 * the root element named at the head must be closed at the tail.
 */
#include "export/XlsxFileCheck.h"

#include <QFile>

#include <cstring>
#include <zlib.h>

namespace {

// Little-endian readers, as zip stores its numbers that way.
quint32 U16(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8;
}
quint32 U32(const uchar* p)
{
    return U16(p) | U16(p + 2) << 16;
}

bool Fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// The root element's name and the last bytes of a part, inflated in pieces.
bool InflatePart(const uchar* data, qsizetype size, int method, QByteArray& head, QByteArray& tail)
{
    // Method 0 stores the part as it is, so head and tail are simply its first and last 512 bytes;
    // 8 is deflate, raw as zip holds it; any other method fails.
    if (method == 0) {
        head = QByteArray(reinterpret_cast<const char*>(data), std::min<qsizetype>(size, 512));
        tail = QByteArray(reinterpret_cast<const char*>(data + size - std::min<qsizetype>(size, 512)),
                          std::min<qsizetype>(size, 512));
        return true;
    }
    if (method != 8)
        return false;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    char out[65536];
    int rc = Z_OK;
    // Inflates into a 64 KiB buffer per round, keeping the first 512 bytes in head and a sliding
    // last 512 in tail. A stream whose input runs out before its end stops with Z_BUF_ERROR; only
    // Z_STREAM_END counts as whole.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(out);
        z.avail_out = sizeof out;
        rc = inflate(&z, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(sizeof out - z.avail_out);
        if (head.size() < 512)
            head.append(out, std::min<qsizetype>(produced, 512 - head.size()));
        tail.append(out, produced);
        if (tail.size() > 512)
            tail = tail.right(512);
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

QByteArray RootName(const QByteArray& head)
{
    qsizetype i = 0;
    // Skips the XML declaration, comments and doctype ("<?" and "<!") to reach the root tag, whose
    // name ends at a blank, "/" or ">".
    while ((i = head.indexOf('<', i)) >= 0 && i + 1 < head.size() && (head[i + 1] == '?' || head[i + 1] == '!'))
        ++i;
    if (i < 0)
        return {};
    qsizetype end = i + 1;
    while (end < head.size() && !strchr(" \t\r\n/>", head[end]))
        ++end;
    return head.mid(i + 1, end - i - 1);
}

} // namespace

bool XlsxFileIsComplete(const QString& path, QString* why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Fail(why, f.errorString());
    const qsizetype size = f.size();
    const uchar* zip = size >= 22 ? f.map(0, size) : nullptr;
    if (!zip)
        return Fail(why, QStringLiteral("too short to be a zip file"));
    const uchar* eocd = zip + size - 22;
    if (U32(eocd) != 0x06054b50)
        return Fail(why, QStringLiteral("zip file cut short"));
    // Entry count, directory size and directory offset from the end record; the directory must lie
    // wholly before that record.
    const quint32 entries = U16(eocd + 10), dirSize = U32(eocd + 12), dirOffset = U32(eocd + 16);
    if (entries == 0 || qsizetype(dirOffset) + qsizetype(dirSize) > size - 22)
        return Fail(why, QStringLiteral("bad zip directory"));
    const uchar* entry = zip + dirOffset;
    for (quint32 n = 0; n < entries; ++n) {
        if (entry + 46 > zip + dirOffset + dirSize || U32(entry) != 0x02014b50)
            return Fail(why, QStringLiteral("bad zip directory entry"));
        const int method = int(U16(entry + 10));
        const quint32 packed = U32(entry + 20), nameLen = U16(entry + 28);
        const quint32 extraLen = U16(entry + 30), commentLen = U16(entry + 32), local = U32(entry + 42);
        const QByteArray name(reinterpret_cast<const char*>(entry + 46), int(nameLen));
        // Moves to the next directory entry, past this one's name, extra field and comment.
        entry += 46 + nameLen + extraLen + commentLen;
        if (qsizetype(local) + 30 > size || U32(zip + local) != 0x04034b50)
            return Fail(why, QStringLiteral("bad zip entry %1").arg(QString::fromUtf8(name)));
        // The data starts after the 30-byte local header plus its own name and extra field, whose
        // lengths may differ from the directory's.
        const qsizetype dataAt = qsizetype(local) + 30 + U16(zip + local + 26) + U16(zip + local + 28);
        if (dataAt + qsizetype(packed) > size)
            return Fail(why, QStringLiteral("zip entry %1 cut short").arg(QString::fromUtf8(name)));
        // Other parts are only checked for fitting inside the file.
        if (!name.endsWith(".xml") && !name.endsWith(".rels"))
            continue;
        QByteArray head, tail;
        if (!InflatePart(zip + dataAt, qsizetype(packed), method, head, tail))
            return Fail(why, QStringLiteral("zip entry %1 does not inflate").arg(QString::fromUtf8(name)));
        const QByteArray root = RootName(head);
        const QByteArray closed = tail.trimmed();
        if (root.isEmpty() || !closed.endsWith("</" + root + ">"))
            return Fail(why, QStringLiteral("part %1 cut short").arg(QString::fromUtf8(name)));
    }
    return true;
}
