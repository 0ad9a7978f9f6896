/*
 * Tests Class1, a balloon tip tied to an owner widget: properties are set first, Crear builds a
 * tool-tip window from them, and Destroy removes that window. The cases separate what a live tip
 * follows at once (text, colours, and a title while an icon is set) from what waits for the next
 * Crear (style, centring, times, a title with icon 0). Colours are integers in blue-green-red
 * order, and 0 keeps the system tool-tip colours. The last two cases show the owner and move the
 * real cursor, then poll with QTRY_ while the delay and duration timers run.
 */
#include "kit/GloboAyuda.h"

#include <QCursor>
#include <QMouseEvent>
#include <QToolTip>
#include <QtTest>

class TestClass1 : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void destroyWithoutTipDoesNothing();
    void crearShowsTheCurrentProperties();
    void titleWithoutIconWaitsForNextCrear();
    void titleAndIconTogetherRetitleLiveTip();
    void textAndColoursUpdateLiveTip();
    void zeroColoursKeepSystemColours();
    void styleAndTimesTakeEffectAtNextCrear();
    void showsAfterDelayAndHidesAfterDuration();
    void leavingTheOwnerHidesTheTip();
};

void TestClass1::defaults()
{
    // Defaults: 5000 ms on screen after a 500 ms delay, and no window until Crear.
    Class1 tip;
    QCOMPARE(tip.Estilo(), 0);
    QCOMPARE(tip.Centrar(), false);
    QCOMPARE(tip.Icono(), 0);
    QCOMPARE(tip.ForeColor(), 0u);
    QCOMPARE(tip.Titulo(), QString());
    QCOMPARE(tip.BackColor(), 0u);
    QCOMPARE(tip.Texto(), QString());
    QCOMPARE(tip.Duracion(), 5000);
    QCOMPARE(tip.Delay(), 500);
    QVERIFY(!tip.TipWindow());
}

void TestClass1::destroyWithoutTipDoesNothing()
{
    Class1 tip;
    tip.setTitulo(QStringLiteral("T"));
    // Destroy with no tip, even twice, must leave the stored title alone and the shown title
    // empty.
    tip.Destroy();
    tip.Destroy();
    QVERIFY(!tip.TipWindow());
    QCOMPARE(tip.Titulo(), QStringLiteral("T"));
    QCOMPARE(tip.ShownTitle(), QString());
}

void TestClass1::crearShowsTheCurrentProperties()
{
    QWidget owner;
    Class1 tip;
    tip.setIcono(Class1::IconWarning);
    tip.setTitulo(QStringLiteral("Ticket : 15"));
    tip.setTexto(QStringLiteral("Articulos Vendidos: 2\nPara el Ticket: 15\n\n1 Refresco"));
    // Worked: 8438015 is 0x80C0FF; its low byte is red 0xFF, then green 0xC0, then blue 0x80,
    // giving QColor(255, 192, 128).
    tip.setBackColor(8438015); // 0x80C0FF in blue-green-red order
    // The low byte 0x80 is red, so the text colour is QColor(128, 0, 0).
    tip.setForeColor(0x000080);
    QCOMPARE(tip.Crear(&owner), false);
    QVERIFY(tip.TipWindow());
    QVERIFY(tip.TipWindow()->windowFlags() & Qt::ToolTip);
    QVERIFY(!tip.TipWindow()->isVisible()); // nothing until the mouse rests on the owner
    QCOMPARE(tip.ShownTitle(), QStringLiteral("Ticket : 15"));
    QCOMPARE(tip.ShownIcon(), int(Class1::IconWarning));
    QCOMPARE(tip.ShownText(), QStringLiteral("Articulos Vendidos: 2\nPara el Ticket: 15\n\n1 Refresco"));
    QCOMPARE(tip.ShownBackground(), QColor(255, 192, 128));
    QCOMPARE(tip.ShownTextColor(), QColor(128, 0, 0));

    // Crear replaces the live tip.
    QPointer<QWidget> first = tip.TipWindow();
    tip.Crear(&owner);
    // QPointer turns null once the old window is deleted, which shows Crear disposes of the
    // previous tip instead of keeping two.
    QVERIFY(first.isNull());
    QVERIFY(tip.TipWindow());
    tip.Destroy();
    QVERIFY(!tip.TipWindow());
    QCOMPARE(tip.ShownTitle(), QString());
}

void TestClass1::titleWithoutIconWaitsForNextCrear()
{
    QWidget owner;
    Class1 tip;
    tip.setTexto(QStringLiteral("texto"));
    tip.Crear(&owner);
    QCOMPARE(tip.ShownTitle(), QString());
    tip.setTitulo(QStringLiteral("Nuevo"));
    QCOMPARE(tip.Titulo(), QStringLiteral("Nuevo"));
    QCOMPARE(tip.ShownTitle(), QString()); // icon 0: the live tip keeps its title
    tip.Crear(&owner);
    QCOMPARE(tip.ShownTitle(), QStringLiteral("Nuevo"));
    QCOMPARE(tip.ShownIcon(), 0);
}

void TestClass1::titleAndIconTogetherRetitleLiveTip()
{
    QWidget owner;
    Class1 tip;
    tip.setTitulo(QStringLiteral("Uno"));
    tip.setIcono(Class1::IconInfo);
    tip.Crear(&owner);
    QCOMPARE(tip.ShownTitle(), QStringLiteral("Uno"));

    tip.setTitulo(QStringLiteral("Dos"));
    // With an icon set, a new title reaches the live tip at once.
    QCOMPARE(tip.ShownTitle(), QStringLiteral("Dos"));
    tip.setIcono(Class1::IconError);
    QCOMPARE(tip.ShownIcon(), int(Class1::IconError));
    // An empty title or icon 0 leaves the live tip as it is.
    tip.setTitulo(QString());
    QCOMPARE(tip.ShownTitle(), QStringLiteral("Dos"));
    tip.setIcono(0);
    QCOMPARE(tip.ShownIcon(), int(Class1::IconError));
    tip.setTitulo(QStringLiteral("Tres"));
    // After icon 0 the live tip keeps its title, while the stored icon reads 0.
    QCOMPARE(tip.ShownTitle(), QStringLiteral("Dos"));
    QCOMPARE(tip.Icono(), 0);
}

void TestClass1::textAndColoursUpdateLiveTip()
{
    QWidget owner;
    Class1 tip;
    tip.Crear(&owner);
    tip.setTexto(QStringLiteral("línea 1\nlínea 2"));
    QCOMPARE(tip.ShownText(), QStringLiteral("línea 1\nlínea 2"));
    tip.setBackColor(0x0000FF);
    QCOMPARE(tip.ShownBackground(), QColor(255, 0, 0));
    // The background goes into the window's palette, not only into the reported shown colour.
    QCOMPARE(tip.TipWindow()->palette().color(QPalette::Window), QColor(255, 0, 0));
    tip.setForeColor(0xFF0000);
    QCOMPARE(tip.ShownTextColor(), QColor(0, 0, 255));
}

void TestClass1::zeroColoursKeepSystemColours()
{
    QWidget owner;
    Class1 tip;
    tip.Crear(&owner);
    // Zero colours are expected to match the QToolTip palette roles for base and text.
    QCOMPARE(tip.ShownBackground(), QToolTip::palette().color(QPalette::ToolTipBase));
    QCOMPARE(tip.ShownTextColor(), QToolTip::palette().color(QPalette::ToolTipText));
}

void TestClass1::styleAndTimesTakeEffectAtNextCrear()
{
    QWidget owner;
    Class1 tip;
    tip.setTexto(QStringLiteral("x"));
    tip.Crear(&owner);
    // Style 0 gives a plain rectangle with no mask.
    QVERIFY(tip.TipWindow()->mask().isEmpty());
    tip.setEstilo(1);
    tip.setCentrar(true);
    tip.setDuracion(50000);
    tip.setDelay(10);
    QCOMPARE(tip.Estilo(), 1);
    QCOMPARE(tip.Duracion(), 50000);
    QVERIFY(tip.TipWindow()->mask().isEmpty()); // the live tip keeps its shape
    tip.Crear(&owner);
    // The resize gives the window a known size before the mask is checked; style 1 leaves the
    // corner point (0, 0) outside the mask.
    tip.TipWindow()->resize(200, 80);
    QVERIFY(!tip.TipWindow()->mask().isEmpty()); // rounded balloon
    QVERIFY(!tip.TipWindow()->mask().contains(QPoint(0, 0)));
}

namespace {

// Puts the real cursor over the local point and sends w a mouse-move event at that point, so the
// cursor position and the owner's events agree.
void MoveMouseOver(QWidget& w, QPoint local)
{
    QCursor::setPos(w.mapToGlobal(local));
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(w.mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

} // namespace

void TestClass1::showsAfterDelayAndHidesAfterDuration()
{
    QWidget owner;
    owner.setGeometry(100, 100, 300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Keeps the cursor off the owner so that Crear does not start the tip.
    QCursor::setPos(10, 10); // away from the owner
    Class1 tip;
    tip.setTitulo(QStringLiteral("Ticket : 7"));
    tip.setIcono(1);
    tip.setTexto(QStringLiteral("texto"));
    tip.setDelay(50);
    tip.setDuracion(300);
    tip.Crear(&owner);
    QVERIFY(!tip.TipWindow()->isVisible());

    MoveMouseOver(owner, QPoint(150, 100));
    // With a 50 ms delay and 300 ms on screen, the tip appears and then hides on its own within
    // the QTRY waits.
    QTRY_VERIFY(tip.TipWindow()->isVisible());
    QTRY_VERIFY(!tip.TipWindow()->isVisible());
    // Resting on: it stays away until the mouse leaves and comes back.
    MoveMouseOver(owner, QPoint(151, 100));
    // Checked at once, with no wait, so it only shows the tip has not reappeared yet.
    QVERIFY(!tip.TipWindow()->isVisible());

    // Rebuilt while the mouse rests on the owner (a list moving to another row): shown again.
    tip.Destroy();
    tip.Crear(&owner);
    // No mouse move here: Crear alone is expected to start the tip when the cursor already rests
    // on the owner.
    QTRY_VERIFY(tip.TipWindow()->isVisible());
}

void TestClass1::leavingTheOwnerHidesTheTip()
{
    QWidget owner;
    owner.setGeometry(100, 100, 300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    Class1 tip;
    tip.setTexto(QStringLiteral("texto"));
    tip.setDelay(20);
    // A one-minute duration means that within the test only the leave event can hide the tip.
    tip.setDuracion(60000);
    tip.Crear(&owner);
    MoveMouseOver(owner, QPoint(20, 20));
    QTRY_VERIFY(tip.TipWindow()->isVisible());
    // The cursor moves off the owner before the Leave event, matching a real exit.
    QCursor::setPos(5, 5);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&owner, &leave);
    // Checked without QTRY: the tip must be hidden as soon as the Leave event has been handled.
    QVERIFY(!tip.TipWindow()->isVisible());
}

QTEST_MAIN(TestClass1)
#include "tst_globoayuda.moc"
