// From starting the program to its login screen: the main window, the connection, the printer,
// the splash (handed over at once instead of after its five seconds) and the login.
#include "BenchTable.h"

#include "app/MDIPrincipal.h"
#include "app/frmLogin.h"
#include "app/frmSplash.h"

#include <QApplication>

namespace {

const BenchRowAdded startToLogin{{
    .order = 10,
    .path = QStringLiteral("Start to the login screen"),
    .bareIs = QStringLiteral("connect and the start-up statements"),
    .repetitions = 10,
    .program =
        [](BenchShop& shop, int) {
            DbConnection db;
            AppGlobals g = shop.g;
            g.Db = &db;
            MDIPrincipal main(g);
            main.resize(1366, 768);
            main.show();
            if (!main.MDIForm_Load())
                qFatal("the program did not start");
            main.findChild<frmSplash*>()->Continuar();
            QApplication::processEvents();
            if (!main.findChild<frmLogin*>())
                qFatal("no login screen");
        },
    .bare =
        [](BenchShop& shop, int) {
            DbConnection db;
            shop.where.Open(db);
            db.Execute(QStringLiteral("SET NAMES 'utf8mb4'"));
            (void)db.Execute(QStringLiteral("SELECT impresoraticket FROM impresoraticket WHERE impresora = 'CUPON'"))
                .RecordCount();
            (void)db.Execute(QStringLiteral("select sucursal, domicilio from sucursales order by id_sucursal limit 1"))
                .RecordCount();
        },
}};

} // namespace
