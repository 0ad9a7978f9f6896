#include "print/DireccionImpresora.h"

#include <QUrl>

namespace {

const QLatin1String kSocket("socket://");

// An absolute path; what it names is checked when it is opened (only a device or a pipe is written).
bool EsDispositivo(const QString& t)
{
    // A lone "/" is refused, and so is any path with a ".." component, so "/dev/../tmp/x" is not a
    // device address.
    return t.startsWith(u'/') && t.size() > 1 && !t.split(u'/').contains(QLatin1String(".."));
}

} // namespace

QString DireccionImpresora::Texto() const
{
    if (tipo == Tipo::Dispositivo)
        return ruta;
    const QString h = host.contains(u':') ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return kSocket + h + QLatin1Char(':') + QString::number(puerto);
}

std::optional<DireccionImpresora> InterpretaDireccion(const QString& texto)
{
    const QString t = texto.trimmed();
    if (EsDispositivo(t)) {
        DireccionImpresora d;
        d.tipo = DireccionImpresora::Tipo::Dispositivo;
        d.ruta = t;
        return d;
    }
    if (!t.startsWith(kSocket, Qt::CaseInsensitive))
        return std::nullopt;
    const QUrl url(QStringLiteral("socket://") + t.mid(kSocket.size()), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    // With no port in the text, 9100 is taken; port 0 is refused below.
    const int port = url.port(9100);
    if (port <= 0 || port > 65535)
        return std::nullopt;
    DireccionImpresora d;
    d.host = url.host();
    d.puerto = quint16(port);
    return d;
}

QString FallaDireccion(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.startsWith(u'/') && !InterpretaDireccion(t))
        return QStringLiteral("La ruta del dispositivo \"%1\" no es válida.").arg(t);
    if (t.startsWith(kSocket, Qt::CaseInsensitive) && !InterpretaDireccion(t))
        return QStringLiteral("La dirección \"%1\" no es válida: escriba socket://EQUIPO:PUERTO, por ejemplo "
                              "socket://192.168.1.50:9100.")
            .arg(t);
    return QString();
}
