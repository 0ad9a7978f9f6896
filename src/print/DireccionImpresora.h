#pragma once

#include <QString>
#include <optional>

// Where a counter device is reached directly, without a print queue: a network printer by its raw
// port ("socket://HOST:PORT", as CUPS names it; the port defaults to 9100) or a device file
// ("/dev/usb/lp0"; any absolute path, but only a character device or a pipe is ever written).
struct DireccionImpresora {
    enum class Tipo { Red, Dispositivo } tipo = Tipo::Red;
    QString host;
    quint16 puerto = 9100;
    QString ruta;

    // The address as the user writes it.
    QString Texto() const;
    bool operator==(const DireccionImpresora&) const = default;
};

// The address written in `texto`, or none when it names a print queue (any other text). Surrounding
// blanks are ignored.
std::optional<DireccionImpresora> InterpretaDireccion(const QString& texto);
// Whether the text is meant as a direct address but is not a valid one (a bad port, no host):
// the message says what is wrong, in Spanish; empty when the text is a queue name or a good address.
QString FallaDireccion(const QString& texto);
