/*
 * Shared fixture and registry of the benchmark table: BenchShop opens one connection and wires the
 * test ports into AppGlobals, and rows register from static objects in other files.
 */
#include "BenchTable.h"

#include "base/Clock.h"

#include <QCoreApplication>
#include <algorithm>

BenchShop::BenchShop()
{
    where.Open(db);
    db.Execute(QStringLiteral("SET NAMES 'utf8mb4'"));
    g.Db = &db;
    g.dialogs = &dialogs;
    g.clock = &clock;
    g.launcher = &launcher;
    g.exit = &exit;
    g.printer = &printer;
    g.Config.DbHost = where.host;
    g.Config.DbPort = int(where.port);
    g.Config.DbUser = where.user;
    g.Config.DbPassword = where.password;
    g.Config.DbName = where.name;
    g.CurrentUserName = QStringLiteral("cajero");
}

static std::vector<BenchRow>& Rows()
{
    // A function-local static, so BenchRowAdded objects built during other files' static
    // initialisation find the vector constructed, whatever the initialisation order.
    static std::vector<BenchRow> rows;
    return rows;
}

BenchRowAdded::BenchRowAdded(BenchRow row)
{
    Rows().push_back(std::move(row));
}

const std::vector<BenchRow>& BenchRows()
{
    return Rows();
}

QStringList Keystrokes(const QStringList& texts, int from, int upTo)
{
    QStringList keys;
    for (const QString& t : texts) {
        for (int n = from; n <= std::min<int>(t.size(), upTo); ++n)
            keys.append(t.left(n));
    }
    return keys;
}

QString CodeAt(int i)
{
    // Example: i = 0 gives (7 % 1000000) + 1 = 8, written as 75 then 00000000008; ids stay within
    // 1..1000000.
    const qint64 id = 1 + (qint64(i) * 104729 + 7) % 1000000;
    return QStringLiteral("75%1").arg(id, 11, 10, QLatin1Char('0'));
}

void FlushScreen()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}
