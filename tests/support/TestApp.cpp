/*
 * Builds a whole program for screen tests. It points the globals at the test database and the
 * recording ports, then builds the main window from them. It also logs users in and adds users
 * with hashed passwords directly.
 */
#include "support/TestApp.h"

#include "base/Regional.h"

#include <sodium.h>

TestApp::TestApp()
{
    // Screens and receipts format dates as a till whose machine has no region does.
    QLocale::setDefault(Regional::LocaleRegional(QLocale::c()));
    g.Db = &database.Db();
    g.dialogs = &dialogs;
    g.clock = &clock;
    g.launcher = &launcher;
    g.exit = &exit;
    g.printer = &printer;
    g.spreadsheet = &spreadsheet;
    g.DatabaseName = database.Name();
    g.BusinessName = QStringLiteral("Zupaco!");
    g.TodayDate = clock.now;
    main = std::make_unique<MDIPrincipal>(g);
    main->resize(1280, 760);
    main->show();
}

TestApp::~TestApp()
{
    // The window goes first, while the ports and the database it points at still exist.
    main.reset();
}

void TestApp::LogInAs(const QString& username, const QString& nivel, double shiftId)
{
    g.CurrentUserName = username;
    g.CurrentUserLevel = nivel;
    // Only the level string ADMI counts as admin.
    g.IsAdmin = (nivel == QStringLiteral("ADMI"));
    g.CurrentShiftId = shiftId;
}

QString HashPasswordForTest(const QString& password)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium init failed");
    QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The minimum work and memory limits keep hashing quick in tests. The output is a
    // self-describing string that libsodium's verify call can check.
    if (crypto_pwhash_str(out, p.constData(), (unsigned long long)p.size(), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0)
        throw std::runtime_error("hashing failed");
    return QString::fromLatin1(out);
}

void TestApp::AddUser(const QString& username, const QString& password, const QString& nivel, int enSistema)
{
    Db().Execute(QStringLiteral("INSERT INTO huser(username, userpassword, nombre, nivel, totalaccesos, borrado, "
                                "enSistema) VALUES (?, ?, ?, ?, 0, 0, ?)"),
                 {username, HashPasswordForTest(password), username, nivel, enSistema});
}
