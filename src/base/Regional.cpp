#include "base/Regional.h"

#include <QList>
#include <QRegularExpression>
#include <optional>

namespace Regional {

QLocale LocaleRegional(const QLocale& sistema)
{
    if (sistema.language() == QLocale::C)
        return QLocale(QLocale::Spanish, QLocale::Mexico);
    return sistema;
}

void AplicaLocaleRegional()
{
    QLocale::setDefault(LocaleRegional(QLocale::system()));
}

namespace {

// The locale's formats, asked for again only when the default locale changes: a list of a
// shift's two thousand movements formats two thousand dates and times.
struct Formatos {
    QLocale locale;
    QString fecha, hora;
    // The time format as pieces when it is only hours, minutes, seconds and separators (no AM/PM,
    // no quotes): written here without the locale parsing the format for every time.
    struct Pieza {
        char campo = 0; // 'H', 'm', 's'; 0 for the separator text
        bool dosCifras = false;
        QString texto;
    };
    std::optional<QList<Pieza>> piezasHora;
    // The last date written: a list's dates are mostly one day.
    QDate ultimaFecha;
    QString ultimaFechaTexto;
};

std::optional<QList<Formatos::Pieza>> PiezasHora(const QLocale& locale, const QString& formato)
{
    if (locale.zeroDigit() != QStringLiteral("0"))
        return std::nullopt;
    QList<Formatos::Pieza> piezas;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato[i];
        if (c == u'H' || c == u'h' || c == u'm' || c == u's') {
            qsizetype n = 1;
            while (i + n < formato.size() && formato[i + n] == c)
                ++n;
            if (n > 2)
                return std::nullopt;
            // Without AM/PM an "h" is the hour of the day, as "H".
            piezas.append(Formatos::Pieza{c == u'h' ? 'H' : char(c.unicode()), n == 2, {}});
            i += n;
        } else if (c.isLetter() || c == u'\'') {
            return std::nullopt;
        } else {
            if (piezas.isEmpty() || piezas.last().campo != 0)
                piezas.append(Formatos::Pieza{});
            piezas.last().texto += c;
            ++i;
        }
    }
    return piezas;
}

Formatos& FormatosActuales()
{
    static Formatos f{QLocale(QLocale::C), {}, {}, {}, {}, {}};
    const QLocale actual;
    if (f.fecha.isNull() || !(actual == f.locale)) {
        // A till's clock needs no zone name ("17:05:09 UTC", "17:05:09 (CST)").
        static const QRegularExpression zona(QStringLiteral("\\s*\\(?t+\\)?"));
        QString hora = actual.timeFormat(QLocale::LongFormat);
        hora.remove(zona);
        hora = hora.trimmed();
        f = {actual, actual.dateFormat(QLocale::ShortFormat), hora, PiezasHora(actual, hora), {}, {}};
    }
    return f;
}

} // namespace

QString FechaCorta(const QDate& fecha)
{
    Formatos& f = FormatosActuales();
    if (fecha != f.ultimaFecha || f.ultimaFechaTexto.isNull()) {
        f.ultimaFechaTexto = f.locale.toString(fecha, f.fecha);
        f.ultimaFecha = fecha;
    }
    return f.ultimaFechaTexto;
}

namespace {

void EscribeHora(QString& texto, const QTime& hora)
{
    const Formatos& f = FormatosActuales();
    if (!f.piezasHora || !hora.isValid()) {
        texto += f.locale.toString(hora, f.hora);
        return;
    }
    for (const Formatos::Pieza& p : *f.piezasHora) {
        const int valor = p.campo == 'H' ? hora.hour() : p.campo == 'm' ? hora.minute() : hora.second();
        if (p.campo == 0) {
            texto += p.texto;
        } else {
            if (p.dosCifras || valor >= 10)
                texto += QLatin1Char(char('0' + valor / 10));
            texto += QLatin1Char(char('0' + valor % 10));
        }
    }
}

} // namespace

QString HoraLarga(const QTime& hora)
{
    QString texto;
    texto.reserve(16);
    EscribeHora(texto, hora);
    return texto;
}

QString FechaHora(const QDateTime& momento)
{
    const QString fecha = FechaCorta(momento.date());
    QString texto;
    texto.reserve(fecha.size() + 17);
    texto += fecha;
    texto += QLatin1Char(' ');
    EscribeHora(texto, momento.time());
    return texto;
}

QString FormatoFechaCaptura()
{
    QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression anio(QStringLiteral("y+"));
    formato.replace(anio, QStringLiteral("yyyy"));
    return formato;
}

} // namespace Regional
