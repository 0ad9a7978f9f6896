// Every screen a cashier meets fits a 1024 x 768 till screen: the window inside the main window's
// work area, no control outside it, the sale screen's amounts whole and its lists without a
// horizontal scroll bar.
#include "common/ListView.h"
#include "sales/frmFormaDePago.h"
#include "sales/frmVentas.h"
#include "support/TestApp.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

namespace {

enum class Pantalla {
    Login,
    Front,
    Venta,
    Cantidad,
    Autorizacion,
    Precio,
    FormaDePago,
    Efectivo,
    Tarjeta,
    Telefono,
    Gerencia
};

// The one in front, as the cashier sees it.
FormBase* EnFrente(TestApp& app)
{
    QMdiSubWindow* sub = app.main->Area()->activeSubWindow();
    return sub ? qobject_cast<FormBase*>(sub->widget()) : nullptr;
}

// Names of visible controls of `form` that reach outside the work area.
QStringList FueraDelArea(FormBase* form, QWidget* area)
{
    QStringList out;
    const QRect inside = area->rect();
    const QRect frame(form->Frame()->mapTo(area, QPoint(0, 0)), form->Frame()->size());
    if (!inside.contains(frame))
        out << QStringLiteral("window %1").arg(form->objectName());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Cells and editors inside a list scroll with it; the list itself is checked.
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()) == nullptr && w->parentWidget() &&
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
            continue;
        const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
        if (!inside.contains(r))
            out << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Pantalla)

class TestFits1024 : public QObject {
    Q_OBJECT
private slots:
    void screensFit_data();
    void screensFit();
};

void TestFits1024::screensFit_data()
{
    QTest::addColumn<Pantalla>("pantalla");
    QTest::newRow("login") << Pantalla::Login;
    QTest::newRow("front screen") << Pantalla::Front;
    QTest::newRow("sale screen") << Pantalla::Venta;
    QTest::newRow("quantity keypad") << Pantalla::Cantidad;
    QTest::newRow("price authorisation") << Pantalla::Autorizacion;
    QTest::newRow("price keypad") << Pantalla::Precio;
    QTest::newRow("payment choice") << Pantalla::FormaDePago;
    QTest::newRow("cash") << Pantalla::Efectivo;
    QTest::newRow("card") << Pantalla::Tarjeta;
    QTest::newRow("top-up number") << Pantalla::Telefono;
    QTest::newRow("management menu") << Pantalla::Gerencia;
}

void TestFits1024::screensFit()
{
    QFETCH(Pantalla, pantalla);
    TestApp app;
    app.main->setGeometry(0, 0, 1024, 768);
    QVERIFY(QTest::qWaitForWindowExposed(app.main.get()));
    app.Db().Execute("INSERT INTO seccionarticulos(id_seccionarticulos, seccionarticulos) VALUES (2, 'TELCEL')");
    app.Db().Execute("INSERT INTO articulos(id_articulo, codigo, articulo, preciopublico, preciomatutino, "
                     "preciovespertino, precionocturno, existencia, seccion) VALUES "
                     "(10, '7501', 'GALLETAS EMPERADOR CHOCOLATE RELLENAS 109 G', 999999.99, 999999.99, 999999.99, "
                     "999999.99, 10, NULL), (12, '7503', 'RECARGA TELCEL 50', 50, 50, 50, 50, 0, 2)");
    const bool admin = pantalla == Pantalla::Precio || pantalla == Pantalla::Gerencia;
    app.LogInAs(admin ? "gerente" : "cajero", pantalla == Pantalla::Precio ? "ADMIN" : admin ? "ADMI" : "CAJA", 7);

    frmVentas* venta = nullptr;
    auto vende = [&] {
        app.main->AbrirVentas();
        venta = app.Find<frmVentas>();
        QLineEdit* code = venta->findChild<QLineEdit*>("txtCodigo");
        for (int i = 0; i < 3; ++i)
            QTest::keyClicks(code, "7501\r");
        // The largest a line can be: 9 999 of the dearest price.
        venta->CambiaCantidad(0, 9999);
        venta->CargoArticuloACuenta(999999.99, 9999); // as the keypad does on closing
        QTest::keyClicks(venta->findChild<QLineEdit*>("txtBuscaArticulo"), "GALLETAS");
        return code;
    };
    switch (pantalla) {
    case Pantalla::Login:
        app.main->AbrirLogin();
        break;
    case Pantalla::Front:
        app.main->AbrirFrontVenta();
        break;
    case Pantalla::Venta:
        vende();
        break;
    case Pantalla::Cantidad:
        QTest::keyClick(vende(), Qt::Key_F6);
        break;
    case Pantalla::Autorizacion:
    case Pantalla::Precio:
        QTest::keyClick(vende(), Qt::Key_F7);
        break;
    case Pantalla::FormaDePago:
        QTest::keyClick(vende(), Qt::Key_F12);
        break;
    case Pantalla::Efectivo:
        QTest::keyClick(vende(), Qt::Key_F12);
        app.Find<frmFormaDePago>()->Command1_Click();
        break;
    case Pantalla::Tarjeta:
        QTest::keyClick(vende(), Qt::Key_F12);
        app.Find<frmFormaDePago>()->Command2_Click();
        break;
    case Pantalla::Telefono:
        app.main->AbrirVentas();
        app.main->AbrirNumeroTelefono(Carrier::Telcel);
        break;
    case Pantalla::Gerencia:
        QVERIFY(app.main->AbrirGerencia());
        break;
    }
    FormBase* form = EnFrente(app);
    QVERIFY(form);
    QTRY_VERIFY(form->isVisible());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    const QStringList fuera = FueraDelArea(form, app.main->Area()->viewport());
    QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join('\n')));
    if (venta && form == venta) {
        // The biggest total there is, whole; the lists fit their columns.
        auto* total = venta->findChild<QLabel*>("lblTotal");
        QVERIFY2(total->text().startsWith("$ 10,"), qPrintable(total->text()));
        QVERIFY2(total->width() >= total->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(total->width()).arg(total->sizeHint().width())));
        for (const char* name : {"lblPago", "lblSaldo"}) {
            auto* l = venta->findChild<QLabel*>(name);
            QVERIFY2(l->isVisible() && l->width() >= l->sizeHint().width(), name);
        }
        for (const char* name : {"lsGridDetalle", "lsGridArticulos"}) {
            auto* list = venta->findChild<ListView*>(name);
            QVERIFY2(list->RowCount() > 0, name);
            QString widths;
            for (int c = 0; c < list->ColumnCount(); ++c)
                widths += QStringLiteral(" %1").arg(list->isColumnHidden(c) ? 0 : list->columnWidth(c));
            QVERIFY2(
                !list->horizontalScrollBar()->isVisible(),
                qPrintable(QStringLiteral("%1: columns%2 in %3").arg(name, widths).arg(list->viewport()->width())));
        }
    }
}

QTEST_MAIN(TestFits1024)
#include "tst_fits1024.moc"
