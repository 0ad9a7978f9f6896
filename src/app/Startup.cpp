/*
 * Connects the till to its database at start-up and ends the program with a message when it
 * cannot, telling an encrypted connection that failed apart from any other failure. It also offers
 * to close the configuration's secret files to other users of the computer. It decides, once a
 * night, when to launch the configured sync program. It reports errors that no caller caught: a
 * lost connection whose outcome is known only shows its text, and anything else ends the program
 * after showing it.
 */
#include "app/Startup.h"

#include "base/AppExit.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Launcher.h"
#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {
// The client library's "SSL connection error": no TLS offered, or a certificate that fails the check.
constexpr int kTlsFailure = 2026;
} // namespace

QString ConnectionFailureText(const QString& supportEmail)
{
    return QStringList{QStringLiteral("No tiene conexión a la red Internet/Intranet,"),
                       QStringLiteral("o el servidor de la base de datos está detenido."),
                       QString(),
                       QStringLiteral("Por favor verifique y de aviso al administrador del sistema. "),
                       QStringLiteral("correo electronico:") + supportEmail,
                       QString(),
                       QStringLiteral("Se cerrará el sistema.")}
        .join('\n');
}

QString TlsFailureText(const QString& supportEmail, const QString& detail)
{
    return QStringList{QStringLiteral("No se pudo establecer la conexión cifrada con el servidor de la base de datos:"),
                       QStringLiteral("el servidor no la ofrece o su certificado no es el que se espera."),
                       QString(),
                       QStringLiteral("Por favor de aviso al administrador del sistema. "),
                       QStringLiteral("correo electronico:") + supportEmail,
                       QString(),
                       QStringLiteral("Se cerrará el sistema."),
                       QString(),
                       QStringLiteral("Detalle: ") + detail}
        .join('\n');
}

bool ConnectDatabase(AppGlobals& g, const QString& host, const QString& database, const QString& user,
                     const QString& password, unsigned port)
{
    g.Db->SetTls(g.Config.DbTls, g.Config.DbTlsCa);
    try {
        // With a blank host, database or user no connection is attempted, and the charset
        // statement runs only if the connection's status is already 0.
        if (!host.trimmed().isEmpty() && !database.trimmed().isEmpty() && !user.trimmed().isEmpty())
            g.Db->Open(host, user, password, database, port);
        if (g.Db->Status() == 0)
            g.Db->Execute(QStringLiteral("SET NAMES 'utf8mb4'")).CloseRecordset();
    } catch (const DbError& e) {
        // The TLS failure gets its own title and carries the error's detail. Both branches end the
        // program with code 1 and return false, so the caller stops its start-up.
        if (e.Number() == kTlsFailure) {
            g.dialogs->Message(TlsFailureText(g.Config.SupportEmail, e.Detail()), MsgIcon::Error, MsgButtons::Ok,
                               QStringLiteral("Sin Conexión Segura"));
            g.exit->EndProgram(1);
            return false;
        }
        g.dialogs->Message(ConnectionFailureText(g.Config.SupportEmail), MsgIcon::Error, MsgButtons::Ok,
                           QStringLiteral("Sin Conexión a la Red"));
        g.exit->EndProgram(1);
        return false;
    }
    g.TodayDate = g.clock->Now();
    // Empty when no application object exists, since the directory comes from that object.
    g.AppPath = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + "/" : QString();
    return true;
}

void RevisaPermisosSecretos(AppGlobals& g)
{
    const QStringList open = g.Config.SecretFilesOpenToOthers();
    if (open.isEmpty())
        return;
    QStringList lines{QStringLiteral("Otros usuarios de esta computadora pueden leer la contraseña de la base de datos "
                                     "en:")};
    for (const QString& path : open)
        lines << QStringLiteral("    ") + path;
    lines << QString()
          << QStringLiteral("¿Desea que sólo usted pueda leer %1?")
                 .arg(open.size() == 1 ? QStringLiteral("ese archivo") : QStringLiteral("esos archivos"));
    // Any answer but Yes leaves every file as it was.
    if (g.dialogs->Message(lines.join('\n'), MsgIcon::Exclamation, MsgButtons::YesNo,
                           QStringLiteral("Contraseña a la vista")) != MsgAnswer::Yes)
        return;
    QStringList failed;
    for (const QString& path : open) {
        QFile f(path);
        // Clears every group and other bit and keeps the owner's. A file that fails is listed with
        // its error, and the remaining files are still changed.
        if (!f.setPermissions(f.permissions() &
                              ~(QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)))
            failed << QStringLiteral("    ") + path + QStringLiteral(": ") + f.errorString();
    }
    if (!failed.isEmpty())
        g.dialogs->Message(QStringLiteral("No se pudieron cambiar los permisos de:\n") + failed.join('\n') +
                               QStringLiteral("\n\nPida al administrador del sistema que lo haga."),
                           MsgIcon::Exclamation);
}

bool NightlySyncTick(bool& done, double secondsSinceMidnight)
{
    // The window is strictly between 12600 and 14400 seconds after midnight, 03:30 to 04:00, and
    // both bounds fall outside. Outside it the flag resets, so the next night can fire again.
    // Inside it, only the first tick returns true. At the main window's 65535 ms interval the 1800
    // s window gets about 27 ticks, and one of them launches the sync.
    if (secondsSinceMidnight <= 12600 || secondsSinceMidnight >= 14400) {
        done = false;
        return false;
    }
    if (done)
        return false;
    done = true;
    return true;
}

void ActualizaPrecioNube(AppGlobals& g)
{
    // With no program configured, the tick does nothing.
    if (g.Config.SyncProgram.isEmpty())
        return;
    g.launcher->StartDetached(g.Config.SyncProgram, g.Config.SyncArguments);
}

namespace {

void ReportAndEnd(AppGlobals& g, const QString& text)
{
    // Also written to stderr, so the reason is kept even when there is no dialogs object. Dialogs
    // and exit are each checked for null before use.
    std::fprintf(stderr, "tendaro: %s\n", text.toLocal8Bit().constData());
    if (g.dialogs)
        g.dialogs->Message(text, MsgIcon::Error);
    if (g.exit)
        g.exit->EndProgram(1);
}

} // namespace

void ReportUnhandledDbError(AppGlobals& g, const DbError& e)
{
    const QString detalle = QStringLiteral("\n\nDetalle: ") + e.Detail();
    // A server that went away comes back: the program goes on and the next action connects again,
    // with what is on screen kept.
    if (e.IsConnectionLost() && !e.OutcomeUnknown()) {
        std::fprintf(stderr, "tendaro: %s\n", e.Detail().toLocal8Bit().constData());
        if (g.dialogs)
            g.dialogs->Message(e.UserText() + detalle, MsgIcon::Error);
        return;
    }
    ReportAndEnd(g, e.UserText() + QStringLiteral("\nSe cerrará el sistema.") + detalle);
}

void ReportUnhandledError(AppGlobals& g, const std::exception& e)
{
    // The exception's text is read as local 8-bit encoding.
    ReportAndEnd(g, QStringLiteral("Error interno; se cerrará el sistema.\n%1").arg(QString::fromLocal8Bit(e.what())));
}
