/*
 * Runs the real QtDialogs boxes through the Dialogs interface and checks their Spanish button
 * texts, the window title, what Esc and Enter answer, the text input and the server wait box. Each
 * test arms CuandoAparezca before it calls a blocking method. The box runs its own event loop, and
 * the timer is how the test acts on it while the call waits: the lambda reads the buttons, then
 * presses keys or buttons to close it.
 */
#include "base/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The real message boxes: Spanish buttons whatever translation Qt has, Esc never taken for "Sí".
class TstDialogs : public QObject {
    Q_OBJECT
private slots:
    void botonesEnEspanol_data();
    void botonesEnEspanol();
    void entradaDeTexto();
    void esperaAlServidor();
};

namespace {

// Runs `act` on the modal box once it is up (the box's own event loop runs meanwhile).
void CuandoAparezca(std::function<void(QWidget*)> act)
{
    // The timer has no parent and deletes itself after it fires on a modal widget. It polls every
    // 10 ms because the box is not up yet when CuandoAparezca returns.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // The timer is stopped before act runs, so while act opens or closes boxes, the same
            // act cannot fire a second time.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

QStringList Botones(QWidget* w)
{
    QStringList out;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        out << b->text();
    // Sorting makes the comparison independent of the order in which the box lays out its buttons.
    out.sort();
    return out;
}

} // namespace

void TstDialogs::botonesEnEspanol_data()
{
    QTest::addColumn<MsgButtons>("botones");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<MsgAnswer>("conEsc");
    QTest::newRow("aceptar") << MsgButtons::Ok << QStringList{"&Aceptar"} << MsgAnswer::Ok;
    QTest::newRow("aceptar y cancelar") << MsgButtons::OkCancel << QStringList{"&Aceptar", "&Cancelar"}
                                        << MsgAnswer::Cancel;
    // Without a Cancel button, Esc is expected to answer No.
    QTest::newRow("si y no") << MsgButtons::YesNo << QStringList{"&No", "&Sí"} << MsgAnswer::No;
    QTest::newRow("si, no y cancelar: Esc vuelve a la venta")
        << MsgButtons::YesNoCancel << QStringList{"&Cancelar", "&No", "&Sí"} << MsgAnswer::Cancel;
}

void TstDialogs::botonesEnEspanol()
{
    QFETCH(MsgButtons, botones);
    QFETCH(QStringList, textos);
    QFETCH(MsgAnswer, conEsc);
    QtDialogs qt;
    Dialogs& dialogs = qt;
    QStringList vistos;
    QString titulo;
    CuandoAparezca([&](QWidget* w) {
        vistos = Botones(w);
        titulo = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(dialogs.Message(QStringLiteral("Desea guardar estos datos?"), MsgIcon::None, botones), conEsc);
    QCOMPARE(vistos, textos);
    QCOMPARE(titulo, QStringLiteral("Tendaro"));

    // Enter takes the first choice.
    CuandoAparezca([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    // Enter is expected to give Yes in the Yes/No boxes and Ok in the others, OkCancel included.
    const MsgAnswer conEnter = dialogs.Message(QStringLiteral("?"), MsgIcon::Question, botones);
    QCOMPARE(conEnter,
             botones == MsgButtons::YesNo || botones == MsgButtons::YesNoCancel ? MsgAnswer::Yes : MsgAnswer::Ok);
}

void TstDialogs::entradaDeTexto()
{
    QtDialogs qt;
    Dialogs& dialogs = qt;
    QStringList vistos;
    CuandoAparezca([&](QWidget* w) {
        vistos = Botones(w);
        auto* input = qobject_cast<QInputDialog*>(w);
        QVERIFY(input);
        input->setTextValue(QStringLiteral("1234"));
        input->accept();
    });
    // The box is closed with accept() after its text is set to 1234, and the call returns that
    // text.
    QCOMPARE(dialogs.InputText(QStringLiteral("Clave"), QString(), QString(), true), std::optional<QString>("1234"));
    QCOMPARE(vistos, (QStringList{"&Aceptar", "&Cancelar"}));
}

void TstDialogs::esperaAlServidor()
{
    QtDialogs qt;
    Dialogs& dialogs = qt;
    // Tries on its own every few seconds, or at once on "Reintentar ahora", until it goes through;
    // the detail follows the last failure.
    int intentos = 0;
    QString detalleVisto;
    CuandoAparezca([&](QWidget* w) {
        QPushButton* again = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("&Reintentar ahora"))
                again = b;
        }
        QVERIFY(again);
        again->click();
        detalleVisto = w->findChild<QLabel*>(QStringLiteral("lblDetalle"))->text();
        again->click();
    });
    const bool hecho =
        dialogs.WaitForServer(QStringLiteral("Esperando"), QStringLiteral("Error 2002: uno"), [&](QString& detalle) {
            ++intentos;
            detalle = QStringLiteral("Error 2013: dos");
            return intentos == 2;
        });
    QVERIFY(hecho);
    QCOMPARE(intentos, 2);
    QCOMPARE(detalleVisto, QStringLiteral("Error 2013: dos"));

    // Esc stops waiting.
    CuandoAparezca([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    // With a callback that never succeeds, Esc is the only way out, and WaitForServer then returns
    // false.
    QVERIFY(!dialogs.WaitForServer(QStringLiteral("Esperando"), QString(), [](QString&) { return false; }));
}

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
