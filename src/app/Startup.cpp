#include "app/Startup.h"

#include "base/AppExit.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Launcher.h"
#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <cstdio>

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

bool ConnectDatabase(AppGlobals& g, const QString& host, const QString& database, const QString& user,
                     const QString& password, unsigned port)
{
    try {
        if (!host.trimmed().isEmpty() && !database.trimmed().isEmpty() && !user.trimmed().isEmpty())
            g.Db->Open(host, user, password, database, port);
        if (g.Db->Status() == 0)
            g.Db->Execute(QStringLiteral("SET NAMES 'utf8mb4'")).CloseRecordset();
    } catch (const DbError&) {
        g.dialogs->Message(ConnectionFailureText(g.Config.SupportEmail), MsgIcon::Error, MsgButtons::Ok,
                           QStringLiteral("Sin Conexión a la Red"));
        g.exit->EndProgram(1);
        return false;
    }
    g.TodayDate = g.clock->Now();
    g.AppPath = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + "/" : QString();
    return true;
}

bool NightlySyncTick(bool& done, double secondsSinceMidnight)
{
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
    if (g.Config.SyncProgram.isEmpty())
        return;
    g.launcher->StartDetached(g.Config.SyncProgram, g.Config.SyncArguments);
}

namespace {

void ReportAndEnd(AppGlobals& g, const QString& text)
{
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
    ReportAndEnd(g, QStringLiteral("Error interno; se cerrará el sistema.\n%1").arg(QString::fromLocal8Bit(e.what())));
}
