/*
 * Checks a host name or address and shows the output of `ping -c 4` to it in a read-only box.
 * Form_Load starts the process through the launcher, whose callbacks append output and a final
 * verdict only while the form still exists. Salida returns everything shown so far.
 */
#include "sales/frmPing.h"

#include "base/Launcher.h"
#include "base/SharedState.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

bool EsHostValido(const QString& host)
{
    // 253 characters is the longest host name accepted; an empty name is refused.
    if (host.isEmpty() || host.size() > 253)
        return false;
    // IPv4 addresses pass below as dot-separated digit labels; IPv6 is hex groups and colons.
    static const QRegularExpression ipv6(
        QStringLiteral("^[0-9A-Fa-f]{0,4}(:[0-9A-Fa-f]{0,4}){2,7}(\\.[0-9]{1,3}){0,3}$"));
    // Any colon sends the text to the IPv6 pattern only; its groups may be empty, so compressed
    // forms with "::" match, and up to three dotted number groups may end it.
    if (host.contains(QLatin1Char(':')))
        return ipv6.match(host).hasMatch();
    // Each label has 1 to 63 characters, starts and ends with a letter or digit and has only
    // hyphens inside.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    // "caja-1.tienda" gives two labels that both pass; "a..b" and a trailing dot give an empty
    // label, which fails.
    const QStringList labels = host.split(QLatin1Char('.'));
    for (const QString& l : labels) {
        if (!label.match(l).hasMatch())
            return false;
    }
    return true;
}

frmPing::frmPing(AppGlobals& g, const QString& host, QWidget* parent) : FormBase(g, parent), host_(host)
{
    setObjectName(QStringLiteral("frmPing"));
    setWindowTitle(QStringLiteral("Prueba de conexión: %1").arg(host));
    auto* lay = new QVBoxLayout(this);
    txtSalida = new QPlainTextEdit(this);
    txtSalida->setObjectName(QStringLiteral("txtSalida"));
    txtSalida->setReadOnly(true);
    txtSalida->setFont(QFont(QStringLiteral("Monospace"), 9));
    txtSalida->setMinimumSize(560, 240);
    lay->addWidget(txtSalida);
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->setAutoDefault(true);
    lay->addWidget(cmdCerrar, 0, Qt::AlignRight);
    CierraCon(cmdCerrar);
}

void frmPing::Form_Load()
{
    // The command line is shown first, so the output that follows has context.
    Append(QStringLiteral("ping -c 4 %1\n").arg(host_));
    // The process may call back after the form has closed; the guarded pointer turns those calls
    // into no-ops.
    QPointer<frmPing> self(this);
    g.launcher->Start(
        QStringLiteral("ping"), {QStringLiteral("-c"), QStringLiteral("4"), host_},
        [self](const QString& out) {
            if (self)
                self->Append(out);
        },
        [self](int code) {
            if (!self)
                return;
            // 0 means replies came back, a negative code means ping could not be started, and any
            // other code is shown as a failure with its number.
            self->Append(code == 0  ? QStringLiteral("\nEl servidor responde.")
                         : code < 0 ? QStringLiteral("\nNo se pudo iniciar ping.")
                                    : QStringLiteral("\nEl servidor no responde (código %1).").arg(code));
        });
    cmdCerrar->setFocus();
}

void frmPing::Append(const QString& text)
{
    // Moving to the end first means a click inside the box cannot make output land in the middle;
    // moving again afterwards keeps the newest line in view.
    txtSalida->moveCursor(QTextCursor::End);
    txtSalida->insertPlainText(text);
    txtSalida->moveCursor(QTextCursor::End);
}

QString frmPing::Salida() const
{
    // Returns the whole transcript, the command line and verdict included.
    return txtSalida->toPlainText();
}
