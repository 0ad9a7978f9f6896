/*
 * Reads the comma-separated server list of the connection settings into host and port pairs, and
 * writes a pair back as text. Parse stops at the first bad entry with a Spanish message naming the
 * entry's position, while a blank list gives an empty list, not a failure.
 */
#include "db/DbServerList.h"

#include <QStringList>

QString DbServer::Text() const
{
    // An IPv6 host has colons of its own, so it goes in brackets to keep the port apart: "::1" on
    // 3307 gives "[::1]:3307".
    const QString h = host.contains(':') ? "[" + host + "]" : host;
    return h + ":" + QString::number(port);
}

namespace {

std::optional<unsigned> PortOf(const QString& text)
{
    bool ok = false;
    const unsigned n = text.toUInt(&ok);
    // Zero and values above 65535 are refused, and so is a leading plus sign, which the conversion
    // itself would accept.
    if (!ok || n == 0 || n > 65535 || text.startsWith('+'))
        return std::nullopt;
    return n;
}

} // namespace

std::optional<QVector<DbServer>> DbServerList::Parse(const QString& text, unsigned defaultPort, QString* error)
{
    QVector<DbServer> out;
    if (text.trimmed().isEmpty())
        return out;
    const QStringList entries = text.split(',');
    for (int i = 0; i < entries.size(); ++i) {
        const QString entry = entries[i].trimmed();
        // The message is written only when the caller passed somewhere to put it.
        auto fail = [&](const QString& why) {
            if (error)
                *error = QStringLiteral("Servidor %1 de la lista «%2»: %3").arg(i + 1).arg(text.trimmed(), why);
            return std::nullopt;
        };
        if (entry.isEmpty())
            return fail(QStringLiteral("está vacío. Separe los servidores con una coma, sin dejar uno en blanco."));
        DbServer s{entry, defaultPort};
        QString portText;
        bool hasPort = false;
        if (entry.startsWith('[')) { // [::1] or [::1]:3307
            const qsizetype close = entry.indexOf(']');
            if (close < 0)
                return fail(QStringLiteral("falta el «]» de la dirección «%1».").arg(entry));
            s.host = entry.mid(1, close - 1);
            const QString rest = entry.mid(close + 1);
            if (!rest.isEmpty() && !rest.startsWith(':'))
                return fail(QStringLiteral("sobra «%1» tras la dirección.").arg(rest));
            hasPort = !rest.isEmpty();
            portText = rest.mid(1);
        } else if (entry.count(':') == 1) {
            const qsizetype colon = entry.indexOf(':');
            s.host = entry.left(colon).trimmed();
            portText = entry.mid(colon + 1).trimmed();
            hasPort = true;
        } // more than one colon without brackets: a bare IPv6 address
        if (s.host.isEmpty())
            return fail(QStringLiteral("le falta el nombre del servidor."));
        if (hasPort) {
            const std::optional<unsigned> port = PortOf(portText);
            if (!port)
                return fail(QStringLiteral("el puerto «%1» no es válido (de 1 a 65535).").arg(portText));
            s.port = *port;
        }
        out.append(s);
    }
    return out;
}
