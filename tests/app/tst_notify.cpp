// What the application object does with an exception no screen caught, through a real event.
#include "app/TendaroApplication.h"
#include "base/SharedState.h"
#include "db/DbError.h"
#include "print/PrintSurface.h"
#include "support/TestPorts.h"

#include <QtTest>
#include <functional>
#include <stdexcept>

namespace {

// An object whose next event throws.
class Thrower : public QObject {
public:
    // Set per data row; only a QEvent::User event calls it.
    std::function<void()> raise;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User && raise)
            raise();
        return QObject::event(e);
    }
};

} // namespace

class TestNotify : public QObject {
    Q_OBJECT
private slots:
    void uncaughtExceptions_data();
    void uncaughtExceptions();
};

void TestNotify::uncaughtExceptions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ends");
    // Kinds: 0 is a database error, 3 a lost connection, 1 a printer error, 2 any other exception;
    // only 0 and 2 end the program.
    QTest::newRow("database")
        << 0 << "Error de la base de datos.\nSe cerrará el sistema.\n\nDetalle: Error 1146: Table 'x' doesn't exist"
        << true;
    QTest::newRow("server away: the program goes on")
        << 3
        << "No hay conexión con el servidor de la base de datos.\nLa caja espera al servidor: lo capturado no se "
           "pierde y se intentará de nuevo al continuar.\n\nDetalle: Error 2013: Lost connection"
        << false;
    QTest::newRow("printer") << 1 << "La impresora no responde" << false;
    QTest::newRow("any other") << 2 << "Error interno; se cerrará el sistema.\nout of memory while hashing a password"
                               << true;
}

void TestNotify::uncaughtExceptions()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, ends);
    ScriptedDialogs dialogs;
    RecordingAppExit exit;
    AppGlobals g;
    g.dialogs = &dialogs;
    g.exit = &exit;
    // The application's exception handler reports through these recorders; the pointer is cleared
    // at the end so it never outlives g.
    static_cast<TendaroApplication*>(QCoreApplication::instance())->SetGlobals(&g);

    Thrower target;
    target.raise = [kind] {
        if (kind == 0)
            throw DbError(1146, QStringLiteral("Table 'x' doesn't exist"));
        if (kind == 3)
            throw DbError(2013, QStringLiteral("Lost connection"));
        if (kind == 1)
            throw PrintError(QStringLiteral("La impresora no responde"));
        throw std::runtime_error("out of memory while hashing a password");
    };
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&target, &e); // returns: the exception stops in notify
    QCOMPARE(dialogs.Texts(), QStringList{text});
    QCOMPARE(dialogs.messages.value(0).icon, MsgIcon::Error);
    QCOMPARE(exit.ending, ends);
    // An ending exception asks to exit with code 1.
    if (ends)
        QCOMPARE(exit.code, 1);
    static_cast<TendaroApplication*>(QCoreApplication::instance())->SetGlobals(nullptr);
}

int main(int argc, char** argv)
{
    // Built by hand instead of with QTEST_MAIN because the test casts the application instance to
    // TendaroApplication.
    TendaroApplication app(argc, argv);
    TestNotify t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_notify.moc"
