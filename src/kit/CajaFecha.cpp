/*
 * Turns what a cashier types into a QDate and back, using a line edit and a tool button that drops
 * a calendar below the box. Lee does the reading for any text and pattern, and Orden gives it the
 * order of day, month and year. Fecha applies Lee to the box with the regional capture pattern.
 * Normaliza rewrites a readable text in that full pattern when editing ends or the edit loses
 * focus, and the calendar writes its pick through setDate, so each path leaves the text in one
 * shape.
 */
#include "kit/CajaFecha.h"

#include "base/Regional.h"
#include "kit/WidgetKit.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// Where day, month and year stand in a pattern: "dd/MM/yyyy" -> d, M, y.
QString Orden(const QString& formato)
{
    // Keeps the first appearance of each of y, M and d in pattern order, so "yyyy-MM-dd" gives
    // "yMd"; a pattern missing any of the three falls back to "dMy".
    QString orden;
    for (const QChar c : formato) {
        const QChar k = c == u'y' ? u'y' : c == u'M' ? u'M' : c == u'd' ? u'd' : QChar();
        if (!k.isNull() && !orden.contains(k))
            orden += k;
    }
    return orden.size() == 3 ? orden : QStringLiteral("dMy");
}

} // namespace

CajaFecha::CajaFecha(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    txt_ = new QLineEdit(this);
    txt_->setObjectName(QStringLiteral("txtFecha"));
    txt_->setMaxLength(10);
    // A pattern "dd/MM/yyyy" becomes the hint "dd/mm/aaaa".
    txt_->setPlaceholderText(Regional::FormatoFechaCaptura().toLower().replace(u'y', u'a'));
    Kit::SetRole(txt_, "fecha");
    calendario_ = new QToolButton(this);
    calendario_->setObjectName(QStringLiteral("cmdCalendario"));
    calendario_->setText(QStringLiteral("▾"));
    calendario_->setToolTip(QStringLiteral("Elegir en el calendario"));
    calendario_->setFocusPolicy(Qt::NoFocus);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addWidget(txt_, 1);
    lay->addWidget(calendario_);
    setFocusProxy(txt_);
    connect(txt_, &QLineEdit::editingFinished, this, &CajaFecha::Normaliza);
    // Also on every way out of the box, changed or not since the last signal.
    txt_->installEventFilter(this);
    connect(calendario_, &QToolButton::clicked, this, &CajaFecha::AbreCalendario);
}

std::optional<QDate> CajaFecha::Lee(const QString& texto, const QString& formato)
{
    const QString orden = Orden(formato);
    const QString t = texto.trimmed();
    QStringList partes;
    // Three groups split by '/', '.', '-' or a space; the length of each field is checked below.
    static const QRegularExpression separado(QStringLiteral("^(\\d{1,4})[/.\\- ](\\d{1,2})[/.\\- ](\\d{1,4})$"));
    static const QRegularExpression digitos(QStringLiteral("^\\d{6}$|^\\d{8}$"));
    if (const QRegularExpressionMatch m = separado.match(t); m.hasMatch()) {
        partes = {m.captured(1), m.captured(2), m.captured(3)};
    } else if (digitos.match(t).hasMatch()) {
        // Digits only: two for the day, two for the month, the rest the year, in the region's order.
        const int anio = t.size() - 4;
        int pos = 0;
        for (const QChar k : orden) {
            const int n = k == u'y' ? anio : 2;
            partes << t.mid(pos, n);
            pos += n;
        }
    } else {
        return std::nullopt;
    }
    int d = 0, mes = 0, a = 0;
    for (int i = 0; i < 3; ++i) {
        const QString& p = partes[i];
        if (orden[i] == u'y') {
            if (p.size() != 2 && p.size() != 4)
                return std::nullopt;
            // A two-digit year lands in 2000–2099, so "25" gives 2025; a three-digit year was
            // refused just above.
            a = p.toInt() + (p.size() == 2 ? 2000 : 0);
        } else if (p.size() > 2) {
            return std::nullopt;
        } else if (orden[i] == u'M') {
            mes = p.toInt();
        } else {
            d = p.toInt();
        }
    }
    const QDate fecha(a, mes, d);
    // QDate refuses days such as 31/02, and years before 1900 are refused too, so "0025" does not
    // pass.
    if (!fecha.isValid() || a < 1900)
        return std::nullopt;
    return fecha;
}

std::optional<QDate> CajaFecha::Fecha() const
{
    return Lee(txt_->text(), Regional::FormatoFechaCaptura());
}

void CajaFecha::setDate(const QDate& fecha)
{
    // An invalid date gives an empty string, which clears the box.
    txt_->setText(fecha.toString(Regional::FormatoFechaCaptura()));
}

QString CajaFecha::MensajeNoEsFecha(const QString& nombre) const
{
    // `nombre` says which date is meant (for example "inicial"), followed by the text as typed,
    // trimmed.
    return QStringLiteral("La fecha %1 \"%2\" no es una fecha del calendario. Escríbala como día/mes/año, por "
                          "ejemplo 01/01/2025, 1/1/25 o 01012025, o elíjala en el calendario.")
        .arg(nombre, txt_->text().trimmed());
}

bool CajaFecha::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txt_ && event->type() == QEvent::FocusOut)
        Normaliza();
    return QWidget::eventFilter(watched, event);
}

void CajaFecha::Normaliza()
{
    // A date read is shown whole; a text that is no date stays as typed, to be refused.
    if (const std::optional<QDate> f = Fecha())
        setDate(*f);
}

void CajaFecha::AbreCalendario()
{
    QMenu menu(this);
    // The calendar is owned by the menu, so it goes when the stack menu leaves scope.
    auto* cal = new QCalendarWidget(&menu);
    cal->setObjectName(QStringLiteral("Calendario"));
    if (const std::optional<QDate> f = Fecha())
        cal->setSelectedDate(*f);
    auto* accion = new QWidgetAction(&menu);
    accion->setDefaultWidget(cal);
    menu.addAction(accion);
    // The lambdas hold the menu by reference; with the menu as context they are disconnected
    // before it is destroyed.
    connect(cal, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& d) {
        setDate(d);
        menu.close();
    });
    connect(cal, &QCalendarWidget::activated, &menu, [this, &menu](const QDate& d) {
        setDate(d);
        menu.close();
    });
    // Blocks until a pick or a dismissal, popping up under the box's left edge.
    menu.exec(mapToGlobal(QPoint(0, height())));
    // The focus goes back to the text so typing can go on.
    txt_->setFocus();
}
