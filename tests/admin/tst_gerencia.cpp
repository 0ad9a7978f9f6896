#include "admin/frmGerencia.h"
#include "app/frmFrontVenta.h"
#include "support/TestApp.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

enum class Abre { Nada, SinDeshabilitar, ConAbridor };

// The main window with the menu's screens replaced by a record of the calls; each call opens
// nothing, a blank screen that leaves its opener alone, or one shown over its opener.
class VentanaQueAnota : public MDIPrincipal {
public:
    explicit VentanaQueAnota(AppGlobals& globals) : MDIPrincipal(globals), g(globals) {}

    QStringList llamadas;
    QVector<FormBase*> abridores;
    Abre abre = Abre::Nada;
    QPointer<FormBase> abierta;

    void AbrirReporteIngresos(FormBase* o) override { Anota("AbrirReporteIngresos", o); }
    void AbrirEntradas(FormBase* o) override { Anota("AbrirEntradas", o); }
    void AbrirRequisicion(FormBase* o) override { Anota("AbrirRequisicion", o); }
    void AbrirExistenciaTienda(FormBase* o) override { Anota("AbrirExistenciaTienda", o); }
    void AbrirExistenciaBodega(FormBase* o) override { Anota("AbrirExistenciaBodega", o); }
    void AbrirArticulos(FormBase* o) override { Anota("AbrirArticulos", o); }
    void AbrirAltaSeccionArticulos(FormBase* o) override { Anota("AbrirAltaSeccionArticulos", o); }
    void AbrirAltaAlmacenes(FormBase* o) override { Anota("AbrirAltaAlmacenes", o); }
    void AbrirUsuariosCatalogo(FormBase* o) override { Anota("AbrirUsuariosCatalogo", o); }
    void AbrirSucursal(FormBase* o) override { Anota("AbrirSucursal", o); }
    void AbrirImpresoraTicket(FormBase* o) override { Anota("AbrirImpresoraTicket", o); }

private:
    void Anota(const char* que, FormBase* opener)
    {
        llamadas << QString::fromLatin1(que);
        abridores << opener;
        if (abre == Abre::Nada)
            return;
        abierta = new FormBase(g);
        abierta->setMinimumSize(200, 100);
        abierta->ShowForm(abre == Abre::ConAbridor ? opener : nullptr);
    }

    AppGlobals& g;
};

} // namespace

class TstGerencia : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entraDesdeElFrenteYRegresa();
    void rechazaAQuienNoEsAdministrador();
    void botones_data();
    void botones();

private:
    std::unique_ptr<TestApp> app;
};

void TstGerencia::init()
{
    app = std::make_unique<TestApp>();
}

void TstGerencia::cleanup()
{
    app.reset();
}

void TstGerencia::entraDesdeElFrenteYRegresa()
{
    app->LogInAs(QStringLiteral("gerente"), QStringLiteral("ADMI"), 1);
    app->main->AbrirFrontVenta();
    QPointer<frmFrontVenta> front = app->Find<frmFrontVenta>();
    QTest::mouseClick(front->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(front->IsClosed());
    frmGerencia* menu = app->Find<frmGerencia>();
    QVERIFY(menu);
    QCOMPARE(app->main->Gerencia(), menu);
    QVERIFY(menu->isVisible() && menu->isEnabled());

    // Eleven buttons, two columns, the captions a manager reads.
    const QStringList leyendas{"Sección Articulos", "Articulos",
                               "Compra Bodega",     "Existencia en Bodega",
                               "Traspaso a Tienda", "Existencia en Tienda",
                               "Impresora Ticket",  "Usuarios del Sistema",
                               "Alta Almacen",      "Reporte de tickets",
                               "Sucursal"};
    const QVector<frmGerencia::Opcion>& opciones = frmGerencia::Opciones();
    QCOMPARE(opciones.size(), leyendas.size());
    for (int i = 0; i < opciones.size(); ++i) {
        auto* b = menu->findChild<QPushButton*>(QString::fromLatin1(opciones[i].nombre));
        QVERIFY2(b, opciones[i].nombre);
        QCOMPARE(b->text(), leyendas[i]);
        QVERIFY(b->isVisible() && b->isEnabled());
    }
    auto x = [menu](const char* n) { return menu->findChild<QPushButton*>(QString::fromLatin1(n))->x(); };
    QVERIFY(x("Command12") < x("Command5"));
    QCOMPARE(x("Command6"), x("Command12"));
    QCOMPARE(x("Command13"), x("Command5"));

    // A second "GERENCIA" (from anywhere) brings the open menu forward instead of another one.
    QVERIFY(app->main->AbrirGerencia());
    QCOMPARE(app->Find<frmGerencia>(), menu);

    // Closing it (the close picture or Esc) brings back the front screen, every time.
    for (int vez = 0; vez < 2; ++vez) {
        if (vez == 0)
            QTest::mouseClick(menu->findChild<QToolButton*>(QStringLiteral("Image3")), Qt::LeftButton);
        else
            QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(menu->IsClosed());
        frmFrontVenta* nuevo = app->Find<frmFrontVenta>();
        QVERIFY(nuevo && nuevo->isVisible());
        QVERIFY(!app->Find<frmGerencia>());
        QVERIFY(app->dialogs.messages.isEmpty());
        QTest::mouseClick(nuevo->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        menu = app->Find<frmGerencia>();
        QVERIFY(menu);
    }
}

void TstGerencia::rechazaAQuienNoEsAdministrador()
{
    // The front screen hides "GERENCIA" from a cashier; the menu refuses any other way in too.
    app->LogInAs(QStringLiteral("cajero"), QStringLiteral("CAJA"), 1);
    app->main->AbrirFrontVenta();
    QPointer<frmFrontVenta> front = app->Find<frmFrontVenta>();
    QVERIFY(!app->main->AbrirGerencia());
    QCOMPARE(app->dialogs.Texts(), QStringList{"No tiene acceso. "});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Exclamation);
    QVERIFY(!app->Find<frmGerencia>());
    QVERIFY(!app->main->Gerencia());
    // The refused menu brings no second front screen; the first stays as it was.
    QVERIFY(!front->IsClosed());
    QCOMPARE(app->Find<frmFrontVenta>(), front.data());
    int fronts = 0;
    for (QMdiSubWindow* s : app->main->Area()->subWindowList())
        fronts += qobject_cast<frmFrontVenta*>(s->widget()) != nullptr;
    QCOMPARE(fronts, 1);
}

void TstGerencia::botones_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("llamada");
    // The screen is opened over the menu (the menu disabled while it is open).
    QTest::addColumn<bool>("sobreElMenu");
    // The menu disables itself once that screen is in front.
    QTest::addColumn<bool>("seDeshabilita");
    QTest::newRow("Sección Articulos") << "Command12"
                                       << "AbrirAltaSeccionArticulos" << true << false;
    QTest::newRow("Articulos") << "Command4"
                               << "AbrirArticulos" << true << false;
    QTest::newRow("Compra Bodega") << "Command9"
                                   << "AbrirEntradas" << true << true;
    QTest::newRow("Existencia en Bodega") << "Command11"
                                          << "AbrirExistenciaBodega" << true << true;
    QTest::newRow("Traspaso a Tienda") << "Command8"
                                       << "AbrirRequisicion" << true << false;
    QTest::newRow("Existencia en Tienda") << "Command6"
                                          << "AbrirExistenciaTienda" << true << true;
    QTest::newRow("Impresora Ticket") << "Command5"
                                      << "AbrirImpresoraTicket" << false << false;
    QTest::newRow("Usuarios del Sistema") << "Command1"
                                          << "AbrirUsuariosCatalogo" << true << false;
    QTest::newRow("Alta Almacen") << "Command3"
                                  << "AbrirAltaAlmacenes" << true << false;
    QTest::newRow("Reporte de tickets") << "Command7"
                                        << "AbrirReporteIngresos" << false << false;
    QTest::newRow("Sucursal") << "Command13"
                              << "AbrirSucursal" << true << false;
}

void TstGerencia::botones()
{
    QFETCH(QString, boton);
    QFETCH(QString, llamada);
    QFETCH(bool, sobreElMenu);
    QFETCH(bool, seDeshabilita);

    app->LogInAs(QStringLiteral("gerente"), QStringLiteral("ADMI"), 1);
    VentanaQueAnota ventana(app->g);
    ventana.resize(1280, 760);
    ventana.show();
    QVERIFY(ventana.AbrirGerencia());
    frmGerencia* menu = ventana.Gerencia();
    QWidget* marco = menu->Frame();
    auto* b = menu->findChild<QPushButton*>(boton);

    // A screen that has not landed opens nothing: the menu stays usable.
    b->click();
    QCOMPARE(ventana.llamadas, QStringList{llamada});
    QCOMPARE(ventana.abridores.last(), sobreElMenu ? static_cast<FormBase*>(menu) : nullptr);
    QVERIFY(marco->isEnabled());

    // A screen in front that does not disable its opener: only the menu's own rule applies.
    ventana.abre = Abre::SinDeshabilitar;
    b->click();
    QVERIFY(ventana.abierta);
    QCOMPARE(marco->isEnabled(), !seDeshabilita);
    ventana.abierta->CloseForm();
    marco->setEnabled(true);

    // The screen shown over its opener, as the real ones are: disabled until it closes.
    ventana.abre = Abre::ConAbridor;
    b->click();
    QCOMPARE(marco->isEnabled(), !(sobreElMenu || seDeshabilita));
    ventana.abierta->CloseForm();
    QVERIFY(marco->isEnabled());
    QVERIFY(!menu->IsClosed());
    QCOMPARE(ventana.llamadas.size(), 3);
}

QTEST_MAIN(TstGerencia)
#include "tst_gerencia.moc"
