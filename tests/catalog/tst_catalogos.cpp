// Sections and warehouses, users, branch and ticket printer, driven through their named controls.
#include "admin/frmGerencia.h"
#include "app/frmFrontVenta.h"
#include "app/frmLogin.h"
#include "catalog/CatalogoNombres.h"
#include "catalog/frmAltaCatalogo.h"
#include "catalog/frmArticulos.h"
#include "catalog/frmImpresoraTicket.h"
#include "catalog/frmSucursal.h"
#include "catalog/frmUsuarios.h"
#include "catalog/frmUsuariosCatalogo.h"
#include "data/LimitesTexto.h"
#include "kit/ListView.h"
#include "sales/frmAccessCambiaPrecio.h"
#include "support/TestApp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Exercises the section and warehouse name catalogues, the user catalogue and user form, the
// branch form, the ticket printer choice, the management menu and the article catalogue by driving
// their named controls as a user would. Each test function gets a fresh TestApp from init and
// loses it in cleanup. Through that TestApp the tests seed tables with SQL, queue answers for
// input prompts in app->dialogs, click or type, and then compare the recorded messages, the form's
// open or closed state, the globals in app->g and the stored rows. Ctl finds a control by object
// name, Abre shows a form and hands it back, and Rows flattens a query's first column into one
// string for a single comparison. Several tests rename a table mid-test to make a read or write
// fail, and rename it back before going on.
class TstCatalogos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void twins_data();
    void twins();
    void twinInsertFailureOffersTheNameAgain();
    void newUserLogsIn();
    void newUserRefused_data();
    void newUserRefused();
    void deletedUserRefusedAtLoginAndAsSupervisor();
    void branchInsertThenUpdateInOneForm();
    void branchNumberMustBeWhole_data();
    void branchNumberMustBeWhole();
    void branchUpdateOfAnotherNumber();
    void printerChoice();
    void menuOpensTheCatalogues_data();
    void menuOpensTheCatalogues();
    void articleCatalogueOpensAgainAsNew_data();
    void articleCatalogueOpensAgainAsNew();
    void lastAdministrator_data();
    void lastAdministrator();
    void branchFromAnEmptyName();
    void overLongTexts_data();
    void overLongTexts();

private:
    // Looks a control up by object name among all descendants of f. A miss calls qFatal, which
    // ends the whole test program, so a renamed control stops every remaining test instead of
    // failing one comparison.
    template <class T> static T* Ctl(QWidget* f, const QString& name)
    {
        T* w = f->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // Calls the form's own ShowForm and returns the same pointer, so a form can be built, shown
    // and kept in one expression.
    template <class F> F* Abre(F* f)
    {
        f->ShowForm();
        return f;
    }
    // Runs sql and joins the first column of every row with commas and no spaces, in the order the
    // query returns them. For example, rows "BEBIDAS" and " BEBIDAS " come back as "BEBIDAS,
    // BEBIDAS ", so blanks inside a stored value stay visible. No rows give an empty string.
    QString Rows(const QString& sql) const
    {
        DbResultSet rs = app->Db().Execute(sql);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).ToString();
        return out.join(',');
    }
    void LogIn(const QString& user, const QString& pass);

    // Rebuilt in init and released in cleanup, so forms, queued inputs and globals from one test
    // do not reach the next.
    std::unique_ptr<TestApp> app;
};

void TstCatalogos::init()
{
    // Qt Test calls init before every test function and before each of its data rows, so every row
    // starts with a new TestApp.
    app = std::make_unique<TestApp>();
}

void TstCatalogos::cleanup()
{
    // Releases the TestApp after every function or data row, before the next init builds another.
    app.reset();
}

// One body covers both catalogues that share frmAltaCatalogo. The flag picks CatalogoSecciones or
// CatalogoAlmacenes, and texts holds by index the object names and messages the body looks up:
// texts[2] is the add button and texts[7] the message after an insert.
void TstCatalogos::twins_data()
{
    QTest::addColumn<bool>("secciones");
    QTest::addColumn<QStringList>("texts"); // form, list, add, rename, add prompt, rename prompt, empty,
                                            // inserted, renamed
    QTest::addColumn<QString>("rows");      // the table's names by id
    QTest::newRow("secciones") << true
                               << QStringList{"frmAltaSeccionArticulos",
                                              "lsGridSeccionArticulos",
                                              "cmdAgregarSeccion",
                                              "cmdModificarSeccion",
                                              "Dame el nombre de la Sección del Articulo.",
                                              "Dame el nombre de la sección.",
                                              "Debe indicar el nombre de la sección!",
                                              "Sección Registrada",
                                              "Sección del Articulo Modificada"}
                               << "SELECT seccionarticulos FROM seccionarticulos ORDER BY id_seccionarticulos";
    // The warehouse query counts only rows with eliminado = 1, which are also the rows the list
    // shows. The VIEJO row seeded with eliminado = 0 therefore appears in neither.
    QTest::newRow("almacenes") << false
                               << QStringList{"frmAltaAlmacenes",
                                              "lsGridAlmacen",
                                              "cmdAgregarAlmacen",
                                              "cmdModificarAlmacen",
                                              "Dame el nombre del almacén.",
                                              "Dame el nombre del almacén.",
                                              "Debe indicar el nombre del almacén!",
                                              "Almacen Registrado",
                                              "Almacen Modificado"}
                               << "SELECT almacen FROM almacenes WHERE eliminado = 1 ORDER BY id_almacen";
}

void TstCatalogos::twins()
{
    QFETCH(bool, secciones);
    QFETCH(QStringList, texts);
    QFETCH(QString, rows);
    const CatalogoNombres& c = secciones ? CatalogoSecciones() : CatalogoAlmacenes();
    // Both tables get a BEBIDAS row, so the list opens with exactly one row in either case, and
    // the later insert makes a same-named twin.
    app->Db().Execute("INSERT INTO seccionarticulos (seccionarticulos) VALUES ('BEBIDAS')");
    app->Db().Execute("INSERT INTO almacenes (almacen, eliminado) VALUES ('BEBIDAS', 1), ('VIEJO', 0)");

    frmAltaCatalogo* f = Abre(new frmAltaCatalogo(app->g, c));
    QCOMPARE(f->objectName(), texts[0]);
    ListView* lista = Ctl<ListView>(f, texts[1]);
    QCOMPARE(lista->RowCount(), 1);
    QCOMPARE(lista->Text(0, 1), QStringLiteral("BEBIDAS"));

    // Cancelled or empty: the empty-name message, nothing stored, the form stays.
    app->dialogs.inputs = {std::nullopt, QString()};
    // Each click takes the next queued answer in order. The first click therefore gets the
    // cancelled prompt (nullopt) and the second the empty string.
    Ctl<QToolButton>(f, texts[2])->click();
    Ctl<QToolButton>(f, texts[2])->click();
    QCOMPARE(app->dialogs.prompts, (QStringList{texts[4], texts[4]}));
    QCOMPARE(app->dialogs.Texts(), (QStringList{texts[6], texts[6]}));
    // Only the first message's icon is checked; the empty-name message carries no icon.
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::None);
    QVERIFY(!f->IsClosed());
    // Rename without a row: nothing asked, nothing shown.
    Ctl<QToolButton>(f, texts[3])->click();
    // With no row selected, the rename button asks nothing. The counts stay at the 2 prompts and 2
    // messages of the clicks above.
    QCOMPARE(app->dialogs.prompts.size(), 2);
    QCOMPARE(app->dialogs.messages.size(), 2);

    // Added as typed, blanks kept; a twin of an existing name is allowed.
    app->dialogs.Clear();
    // The name is queued with a leading and a trailing blank. The stored row keeps both, and Rows
    // shows it after the comma as " BEBIDAS ".
    app->dialogs.inputs = {QStringLiteral(" BEBIDAS ")};
    Ctl<QToolButton>(f, texts[2])->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{texts[7]});
    // A successful insert closes the form, which is why a new form is built and shown for the
    // rename.
    QVERIFY(f->IsClosed());
    QCOMPARE(Rows(rows), QStringLiteral("BEBIDAS, BEBIDAS "));

    f = Abre(new frmAltaCatalogo(app->g, c));
    lista = Ctl<ListView>(f, texts[1]);
    QCOMPARE(lista->RowCount(), 2);
    // Row 1 is the twin just added. Only an empty or cancelled answer is refused, so the three
    // blanks queued here are stored as given.
    lista->SelectRow(1);
    app->dialogs.Clear();
    app->dialogs.inputs = {QStringLiteral("   ")};
    Ctl<QToolButton>(f, texts[3])->click();
    // The rename prompt uses texts[5], which for warehouses has the same wording as the add
    // prompt.
    QCOMPARE(app->dialogs.prompts, QStringList{texts[5]});
    QCOMPARE(app->dialogs.Texts(), QStringList{texts[8]});
    QVERIFY(f->IsClosed());
    // The expected value is "BEBIDAS,   ": the first row is untouched and the second is now three
    // blanks.
    QCOMPARE(Rows(rows), QStringLiteral("BEBIDAS,   "));
}

void TstCatalogos::twinInsertFailureOffersTheNameAgain()
{
    frmAltaCatalogo* f = Abre(new frmAltaCatalogo(app->g, CatalogoSecciones()));
    // The table is renamed after the form was shown with its list already filled, so only the
    // insert meets the missing table.
    app->Db().Execute("RENAME TABLE seccionarticulos TO fuera");
    app->dialogs.inputs = {QStringLiteral("DULCES")};
    Ctl<QToolButton>(f, "cmdAgregarSeccion")->click();
    QCOMPARE(app->dialogs.messages.size(), 1);
    // The message must name the typed value and say nothing was stored, followed by the server's
    // error number and text. The full text is printed if the check fails.
    QVERIFY2(app->dialogs.messages[0].text.startsWith("No se pudo guardar \"DULCES\"; no se guardó nada.\n1146 - "),
             qPrintable(app->dialogs.messages[0].text));
    QVERIFY(!f->IsClosed());
    // The table is restored before the second click so the retried insert can succeed.
    app->Db().Execute("RENAME TABLE fuera TO seccionarticulos");
    // The dialog opens with the name typed before; accepting it stores it.
    Ctl<QToolButton>(f, "cmdAgregarSeccion")->click();
    QCOMPARE(app->dialogs.LastText(), QStringLiteral("Sección Registrada"));
    // No ORDER BY is needed, since the table holds this one row.
    QCOMPARE(Rows("SELECT seccionarticulos FROM seccionarticulos"), QStringLiteral("DULCES"));
}

// Opens the login form through the main window and types the user name and Return, then the
// password and Return, each as keystrokes. It waits for the main window to be active first so the
// key events reach the boxes. A failed QVERIFY here returns only from LogIn, and the caller's own
// checks then fail.
void TstCatalogos::LogIn(const QString& user, const QString& pass)
{
    app->main->AbrirLogin();
    frmLogin* login = app->Find<frmLogin>();
    QVERIFY(login);
    QVERIFY(QTest::qWaitForWindowActive(app->main.get()));
    auto* u = Ctl<QLineEdit>(login, "txtUserName");
    QTest::keyClicks(u, user);
    QTest::keyClick(u, Qt::Key_Return);
    auto* p = Ctl<QLineEdit>(login, "txtPassword");
    QTest::keyClicks(p, pass);
    QTest::keyClick(p, Qt::Key_Return);
}

void TstCatalogos::newUserLogsIn()
{
    app->Db().Execute("INSERT INTO turnos (abierto, fechainicio) VALUES (1, '2026-12-13 08:00:00')");
    // One existing administrator makes the list start with one row, so the new user must land at
    // row 1.
    app->AddUser("gerente", "g1", "ADMI");
    frmUsuariosCatalogo* cat = Abre(new frmUsuariosCatalogo(app->g));
    ListView* lista = Ctl<ListView>(cat, "lsGridUsuarios");
    QCOMPARE(lista->RowCount(), 1);
    // Column 2 carries the password field name but is zero twips wide and holds an empty text. The
    // list thus has the column without showing the stored hash.
    QCOMPARE(lista->ColumnHeader(2), QStringLiteral("userpassword"));
    QCOMPARE(lista->ColumnWidthTwips(2), 0.0);
    QCOMPARE(lista->Text(0, 2), QString()); // the hash never reaches the list

    // Adding opens frmUsuarios as a separate form, found through the app. The catalogue's frame
    // stays enabled while it is open.
    Ctl<QToolButton>(cat, "cmdAgregarUsuario")->click();
    auto* f = app->Find<frmUsuarios>();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Alta de Usuarios"));
    QVERIFY(cat->Frame()->isEnabled());
    // Blanks around the user name and full name are trimmed: the list must show 'maria' and 'María
    // López'.
    Ctl<QLineEdit>(f, "txtUserName")->setText("  maria ");
    Ctl<QLineEdit>(f, "txtPassword")->setText("m4ria");
    Ctl<QLineEdit>(f, "txtPasswordCon")->setText("m4ria");
    Ctl<QLineEdit>(f, "txtNombre")->setText(" María López ");
    auto* nivel = Ctl<QComboBox>(f, "Combo1");
    // The level combo offers exactly two entries, and CAJA is chosen by its text.
    QCOMPARE(nivel->count(), 2);
    nivel->setCurrentText("CAJA");
    // Image2 saves. On success the form closes, and the catalogue already open gains the new row
    // without being reopened.
    Ctl<QToolButton>(f, "Image2")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{"Usuario agregado al sistema"});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Information);
    QVERIFY(f->IsClosed());
    QCOMPARE(lista->RowCount(), 2);
    QCOMPARE(lista->Text(1, 1), QStringLiteral("maria"));
    QCOMPARE(lista->Text(1, 3), QStringLiteral("María López"));
    QCOMPARE(lista->Text(1, 4), QStringLiteral("CAJA"));
    // The stored password begins with the Argon2id encoded-hash prefix, so huser does not hold the
    // typed m4ria.
    QVERIFY(app->database.Scalar("SELECT userpassword FROM huser WHERE username = 'maria'").startsWith("$argon2id$"));

    // Messages are cleared first, so any message raised by the login itself fails the next check
    // and is printed joined by '|'.
    app->dialogs.Clear();
    LogIn("maria", "m4ria");
    QVERIFY2(app->dialogs.messages.isEmpty(), qPrintable(app->dialogs.Texts().join('|')));
    QVERIFY(app->Find<frmFrontVenta>());
    QCOMPARE(app->g.CurrentUserName, QStringLiteral("maria"));
}

void TstCatalogos::newUserRefused_data()
{
    QTest::addColumn<QStringList>("typed"); // user, password, confirmation
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Two blanks count as no user name and a single blank as no password, so both checks happen
    // after trimming.
    QTest::newRow("sin usuario") << QStringList{"  ", "a", "a"} << "Escriba el nombre de usuario."
                                 << "txtUserName";
    QTest::newRow("sin password") << QStringList{"ana", " ", " "} << "Escriba la contraseña."
                                  << "txtPassword";
    QTest::newRow("confirmacion distinta")
        << QStringList{"ana", "a1", "a2"} << "La confirmación no es igual a la contraseña; escríbala otra vez."
        << "txtPasswordCon";
    // An empty confirmation gets the mismatch message, not an empty-field one, and focus goes to
    // the confirmation box.
    QTest::newRow("confirmacion vacia") << QStringList{"ana", "a1", ""}
                                        << "La confirmación no es igual a la contraseña; escríbala otra vez."
                                        << "txtPasswordCon";
    // CAJERO collides with the stored 'cajero', so the check on existing names ignores letter
    // case. The message quotes the name as typed.
    QTest::newRow("nombre de un usuario activo")
        << QStringList{"CAJERO", "a1", "a1"} << "Ya hay un usuario \"CAJERO\"; elija otro nombre de usuario."
        << "txtUserName";
}

void TstCatalogos::newUserRefused()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // With this one user stored, a count of 1 afterwards proves nothing was inserted.
    app->AddUser("cajero", "c1", "CAJA");
    frmUsuarios* f = Abre(new frmUsuarios(app->g));
    // QTRY_COMPARE keeps processing events until focus arrives or its timeout passes.
    QTRY_COMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(f, "txtUserName")); // as a user finds it
    const QStringList boxes{"txtUserName", "txtPassword", "txtPasswordCon"};
    for (int i = 0; i < 3; ++i)
        Ctl<QLineEdit>(f, boxes[i])->setText(typed[i]);
    // The level is the same in every row, so only the three typed boxes differ between rows.
    Ctl<QComboBox>(f, "Combo1")->setCurrentText("ADMI");
    Ctl<QToolButton>(f, "Image2")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{message});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Exclamation);
    QVERIFY(!f->IsClosed());
    QCOMPARE(app->database.Count("huser"), qint64(1));
    // After the refusal the boxes still hold exactly what was set, untrimmed.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Ctl<QLineEdit>(f, boxes[i])->text(), typed[i]);
    // Focus must move to the box named by the row, checked with the same retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), Ctl<QLineEdit>(f, focus));
}

void TstCatalogos::deletedUserRefusedAtLoginAndAsSupervisor()
{
    app->Db().Execute("INSERT INTO turnos (abierto, fechainicio) VALUES (1, '2026-12-13 08:00:00')");
    app->AddUser("ana", "a1", "CAJA");
    app->AddUser("super", "s1", "ADMI");
    app->AddUser("zeta", "z1", "ADMI"); // the shop keeps an administrator
    frmUsuariosCatalogo* cat = Abre(new frmUsuariosCatalogo(app->g));
    ListView* lista = Ctl<ListView>(cat, "lsGridUsuarios");
    auto* borrar = Ctl<QToolButton>(cat, "cmdBorrarUsuario");
    borrar->click(); // no row: nothing
    QVERIFY(app->dialogs.messages.isEmpty());
    // Rows 0 and 1 hold ana and super, as the stored result below shows. zeta stays an active
    // administrator, which lets super be flagged.
    for (int row : {0, 1}) {
        lista->SelectRow(row);
        borrar->click();
    }
    lista->SelectRow(1);
    borrar->click(); // flagged again: the message again, nothing else
    QCOMPARE(app->dialogs.Texts(), (QStringList{"Usuario Borrado", "Usuario Borrado", "Usuario Borrado"}));
    // CONCAT of name and flag gives one token per user; only zeta keeps borrado 0.
    QCOMPARE(Rows("SELECT CONCAT(username, borrado) FROM huser ORDER BY username"),
             QStringLiteral("ana1,super1,zeta0"));
    // Flagged users stay in the list, and column 6 shows the flag as "1" for super.
    QCOMPARE(lista->RowCount(), 3);
    QCOMPARE(lista->Text(1, 6), QStringLiteral("1"));
    cat->CloseForm();

    app->dialogs.Clear();
    LogIn("ana", "a1");
    // A flagged user gets the same wording as a wrong password, under the Acceso Denegado title.
    QCOMPARE(app->dialogs.Texts(), QStringList{"Nombre de usuario o contraseña invalidos, intenta otra vez."});
    QCOMPARE(app->dialogs.messages[0].title, QStringLiteral("Acceso Denegado"));
    QVERIFY(!app->Find<frmFrontVenta>());
    // The refused login must not ask the application to exit.
    QCOMPARE(app->exit.requests, 0);

    app->dialogs.Clear();
    // The price-change supervisor form is built with nullptr and 0 as its other arguments. A
    // flagged administrator's correct password is refused there too, and the form stays open.
    auto* sup = Abre(new frmAccessCambiaPrecio(app->g, nullptr, 0));
    Ctl<QLineEdit>(sup, "txtUserName")->setText("super");
    Ctl<QLineEdit>(sup, "txtPassword")->setText("s1");
    Ctl<QPushButton>(sup, "cmdOK")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{"Nombre de usuario o contraseña invalidos, intenta otra vez."});
    QVERIFY(!sup->IsClosed());
}

void TstCatalogos::branchInsertThenUpdateInOneForm()
{
    // No branch name is loaded at start, and in that case the form reports an error message on
    // opening.
    QVERIFY(app->g.BranchName.isEmpty());
    // Opened by the main window, which fills the status bar again when the branch is saved.
    app->main->AbrirSucursal(nullptr);
    frmSucursal* f = app->Find<frmSucursal>();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Configuración Sucursal"));
    QCOMPARE(Ctl<QTabWidget>(f, "SSTab1")->tabText(0), QStringLiteral("Sucursal"));
    // The missing-branch message carries the error icon but leaves the form open for entry.
    QCOMPARE(app->dialogs.Texts(), QStringList{"No hay sucursal configurada, por favor verifique que sean los mismos "
                                               "datos que en el sistema Web"});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(!f->IsClosed());

    // The number is typed with blanks around it; the stored id comes out as 3.
    Ctl<QLineEdit>(f, "txtSucursalNumero")->setText(" 3 ");
    Ctl<QLineEdit>(f, "txtSucursal")->setText("ZUPACO CENTRO");
    Ctl<QLineEdit>(f, "txtDomicilio")->setText("Av. Juárez 10");
    Ctl<QLineEdit>(f, "txtIPSucursal")->setText("192.168.1.20");
    app->dialogs.Clear();
    // The first save inserts. The message has no icon, the form stays open, and the global branch
    // name and address take the new values at once.
    Ctl<QToolButton>(f, "cmdAceptar")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{"Sucursal Registrada"});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::None);
    QVERIFY(!f->IsClosed());
    QCOMPARE(app->g.BranchName, QStringLiteral("ZUPACO CENTRO"));
    QCOMPARE(app->g.BranchAddress, QStringLiteral("Av. Juárez 10"));

    // A second save in the same form updates the row it just inserted instead of inserting again,
    // and this time the form closes.
    Ctl<QLineEdit>(f, "txtSucursal")->setText("ZUPACO NORTE");
    Ctl<QLineEdit>(f, "txtDomicilio")->setText("Calle 5");
    Ctl<QToolButton>(f, "cmdAceptar")->click();
    QCOMPARE(app->dialogs.LastText(), QStringLiteral("Sucursal actualizada, verifique en sistema web los datos"));
    QCOMPARE(app->dialogs.messages.last().icon, MsgIcon::Information);
    QVERIFY(f->IsClosed());
    // CONCAT_WS joins the four columns with '|'. A single row comes back, with id 3 and the IP
    // from the first save.
    QCOMPARE(Rows("SELECT CONCAT_WS('|', id_sucursal, sucursal, domicilio, ip_sucursal) FROM sucursales"),
             QStringLiteral("3|ZUPACO NORTE|Calle 5|192.168.1.20"));
    QCOMPARE(app->g.BranchName, QStringLiteral("ZUPACO NORTE"));
    QCOMPARE(app->g.BranchAddress, QStringLiteral("Calle 5"));
    // After the save, Panel2 of the main window's status bar is rewritten with the new branch name
    // followed by a fixed suffix.
    auto* panel = app->main->StatusBar1()->findChild<QLabel*>(QStringLiteral("Panel2"));
    QVERIFY(panel);
    QCOMPARE(panel->text(), QStringLiteral("ZUPACO NORTE - Zupaco!"));

    // Opened again, the form shows the stored branch.
    app->dialogs.Clear();
    // A new form reads the stored branch, so no missing-branch message appears and the number
    // shows trimmed as 3.
    f = Abre(new frmSucursal(app->g));
    QVERIFY(app->dialogs.messages.isEmpty());
    QCOMPARE(Ctl<QLineEdit>(f, "txtSucursalNumero")->text(), QStringLiteral("3"));
    QCOMPARE(Ctl<QLineEdit>(f, "txtIPSucursal")->text(), QStringLiteral("192.168.1.20"));
}

void TstCatalogos::branchNumberMustBeWhole_data()
{
    QTest::addColumn<QString>("numero");
    // No row is a whole non-negative number: letters, a decimal, empty, a negative, and digits
    // followed by letters.
    QTest::newRow("letras") << "uno";
    QTest::newRow("decimal") << "1.5";
    QTest::newRow("vacio") << "";
    QTest::newRow("negativo") << "-1";
    QTest::newRow("numero y letras") << "1a";
}

void TstCatalogos::branchNumberMustBeWhole()
{
    QFETCH(QString, numero);
    // Rows 0 and 1 exist, so a text read as zero would find a row to overwrite. The later CERO,UNO
    // check proves none was changed.
    app->Db().Execute("INSERT INTO sucursales (id_sucursal, sucursal) VALUES (0, 'CERO'), (1, 'UNO')");
    app->g.BranchName = "UNO";
    frmSucursal* f = Abre(new frmSucursal(app->g));
    Ctl<QLineEdit>(f, "txtSucursalNumero")->setText(numero);
    Ctl<QLineEdit>(f, "txtSucursal")->setText("OTRO");
    Ctl<QToolButton>(f, "cmdAceptar")->click();
    QCOMPARE(app->dialogs.messages.size(), 1);
    // Exactly one message is shown, and only its start is fixed.
    QVERIFY(app->dialogs.messages[0].text.startsWith("El número de sucursal debe ser un número entero"));
    QVERIFY(!f->IsClosed());
    QCOMPARE(Rows("SELECT sucursal FROM sucursales ORDER BY id_sucursal"), QStringLiteral("CERO,UNO"));
    // The refusal leaves the typed name in its box.
    QCOMPARE(Ctl<QLineEdit>(f, "txtSucursal")->text(), QStringLiteral("OTRO"));
}

void TstCatalogos::branchUpdateOfAnotherNumber()
{
    app->Db().Execute("INSERT INTO sucursales (id_sucursal, sucursal) VALUES (1, 'UNO')");
    app->g.BranchName = "UNO";
    frmSucursal* f = Abre(new frmSucursal(app->g));
    // Number 2 has no row, and the save is refused with nothing stored instead of inserting a
    // branch 2.
    Ctl<QLineEdit>(f, "txtSucursalNumero")->setText("2");
    Ctl<QLineEdit>(f, "txtSucursal")->setText("DOS");
    Ctl<QToolButton>(f, "cmdAceptar")->click();
    QCOMPARE(app->dialogs.Texts(),
             QStringList{"No hay sucursal con el número 2; verifique el número. No se guardó nada."});
    QVERIFY(!f->IsClosed());
    // The global branch name stays UNO after the refusal, and the table still holds only 1UNO.
    QCOMPARE(app->g.BranchName, QStringLiteral("UNO"));
    QCOMPARE(Rows("SELECT CONCAT(id_sucursal, sucursal) FROM sucursales"), QStringLiteral("1UNO"));
}

void TstCatalogos::printerChoice()
{
    // Three printers are listed as installed. PDF is current in app->printer, in the globals and
    // in stored row 1, so the form opens with PDF selected.
    app->printer.installed = {"PDF", "EPSON_TM-T20", "HP"};
    app->printer.current = "PDF";
    app->g.TicketPrinterName = "PDF";
    app->Db().Execute("UPDATE impresoraticket SET impresoraticket = 'PDF' WHERE id_impresora = 1");

    // Picked, then left with "Salir": nothing changes.
    frmImpresoraTicket* f = Abre(new frmImpresoraTicket(app->g));
    QCOMPARE(f->windowTitle(), QStringLiteral("Elegir Impresora."));
    auto* list = Ctl<QListWidget>(f, "List1");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("PDF"));
    // Row 2, HP, is picked and then Image1 closes the form. No global, row or message changes.
    list->setCurrentRow(2);
    Ctl<QToolButton>(f, "Image1")->click();
    QVERIFY(f->IsClosed());
    QCOMPARE(app->g.TicketPrinterName, QStringLiteral("PDF"));
    QCOMPARE(app->database.Scalar("SELECT impresoraticket FROM impresoraticket"), QStringLiteral("PDF"));
    QVERIFY(app->dialogs.messages.isEmpty());

    // Picked and saved: stored, read back and selected.
    f = Abre(new frmImpresoraTicket(app->g));
    list = Ctl<QListWidget>(f, "List1");
    // This pick is a real mouse click at the centre of item 1's rectangle in the viewport, so the
    // selection arrives through the list's own click handling rather than setCurrentRow.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // Image2 saves. Row 1 gets the new name with CUPON in its impresora column, the globals and
    // app->printer.current switch to it, and the form closes.
    Ctl<QToolButton>(f, "Image2")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{"Impresora guardada"});
    QCOMPARE(app->dialogs.messages[0].icon, MsgIcon::Information);
    QVERIFY(f->IsClosed());
    QCOMPARE(app->database.Scalar("SELECT CONCAT(impresoraticket, '|', impresora) FROM impresoraticket WHERE "
                                  "id_impresora = 1"),
             QStringLiteral("EPSON_TM-T20|CUPON"));
    QCOMPARE(app->g.TicketPrinterName, QStringLiteral("EPSON_TM-T20"));
    QCOMPARE(app->printer.current, QStringLiteral("EPSON_TM-T20"));

    // Saved without a pick: the printer in use is written again.
    app->Db().Execute("UPDATE impresoraticket SET impresoraticket = 'X'");
    // The stored name is set to X without the form. Saving with no pick writes EPSON_TM-T20 over
    // it.
    f = Abre(new frmImpresoraTicket(app->g));
    Ctl<QToolButton>(f, "Image2")->click();
    QCOMPARE(app->database.Scalar("SELECT impresoraticket FROM impresoraticket"), QStringLiteral("EPSON_TM-T20"));
}

void TstCatalogos::menuOpensTheCatalogues_data()
{
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<bool>("menuDeshabilitado");
    // Each row names a menu button, the object name of the form it must open, and whether the
    // menu's frame is disabled while that form is open. Only the printer form leaves the menu
    // enabled.
    QTest::newRow("Articulos") << "Command4"
                               << "frmArticulos" << true;
    QTest::newRow("Sección Articulos") << "Command12"
                                       << "frmAltaSeccionArticulos" << true;
    QTest::newRow("Alta Almacen") << "Command3"
                                  << "frmAltaAlmacenes" << true;
    QTest::newRow("Usuarios del Sistema") << "Command1"
                                          << "frmUsuariosCatalogo" << true;
    QTest::newRow("Sucursal") << "Command13"
                              << "frmSucursal" << true;
    QTest::newRow("Impresora Ticket") << "Command5"
                                      << "frmImpresoraTicket" << false;
}

void TstCatalogos::menuOpensTheCatalogues()
{
    QFETCH(QString, boton);
    QFETCH(QString, forma);
    QFETCH(bool, menuDeshabilitado);
    // A branch row and an administrator login are set up before the management menu is opened;
    // AbrirGerencia returns whether that succeeded.
    app->Db().Execute("INSERT INTO sucursales (id_sucursal, sucursal) VALUES (1, 'CENTRO')");
    app->LogInAs("gerente", "ADMI", 1);
    QVERIFY(app->main->AbrirGerencia());
    frmGerencia* menu = app->Find<frmGerencia>();
    QVERIFY(menu);
    QTest::mouseClick(Ctl<QPushButton>(menu, boton), Qt::LeftButton);
    FormBase* f = app->Find<FormBase>(forma);
    QVERIFY(f);
    QCOMPARE(menu->Frame()->isEnabled(), !menuDeshabilitado);
    QVERIFY(app->dialogs.messages.isEmpty());
    if (forma == "frmSucursal") {
        // The branch form must be centred on its screen's available area. The centre of its frame
        // in global coordinates may be at most 2 pixels away from the screen's centre, counting x
        // and y distance together, and both points are printed on failure.
        const QRect screen = f->Frame()->screen()->availableGeometry();
        const QPoint centre = f->Frame()->mapToGlobal(QPoint(f->Frame()->width() / 2, f->Frame()->height() / 2));
        QVERIFY2((centre - screen.center()).manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                                                                   .arg(centre.x())
                                                                                   .arg(centre.y())
                                                                                   .arg(screen.center().x())
                                                                                   .arg(screen.center().y())));
    }
    if (forma == "frmImpresoraTicket") {
        // Asked again while open: the same form comes forward.
        QTest::mouseClick(Ctl<QPushButton>(menu, boton), Qt::LeftButton);
        QCOMPARE(app->Find<FormBase>(forma), f);
    }
    // Escape closes every form in the table and gives the menu back its enabled frame.
    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(f->IsClosed());
    QVERIFY(menu->Frame()->isEnabled());
}

void TstCatalogos::articleCatalogueOpensAgainAsNew_data()
{
    QTest::addColumn<bool>("preparado");
    // One row clicks the button at once. The other first waits for the article catalogue that the
    // main window builds without a click, and checks that it is reused.
    QTest::newRow("abierto sin preparar") << false;
    QTest::newRow("preparado mientras se lee el menu") << true;
}

void TstCatalogos::articleCatalogueOpensAgainAsNew()
{
    QFETCH(bool, preparado);
    app->Db().Execute("INSERT INTO sucursales (id_sucursal, sucursal) VALUES (1, 'CENTRO')");
    // More than a page, so that closing has scrolled rows to let go of.
    app->Db().Execute("INSERT INTO articulos (codigo, articulo) SELECT CONCAT('C', seq), CONCAT('ARTICULO ', "
                      "LPAD(seq, 3, '0')) FROM seq_1_to_60");
    app->Db().Execute("INSERT INTO articulos (codigo, articulo) VALUES ('P', 'PAPAS')");
    app->LogInAs("gerente", "ADMI", 1);
    QVERIFY(app->main->AbrirGerencia());
    frmGerencia* menu = app->Find<frmGerencia>();
    QVERIFY(menu);
    if (preparado) {
        // QTRY_VERIFY waits because the catalogue is built after the menu opens, not during
        // AbrirGerencia's return.
        QTRY_VERIFY(app->main->findChild<frmArticulos*>());
        auto* listo = app->main->findChild<frmArticulos*>();
        // Built and dressed, but not open: hidden, not counted as an open screen, the menu in front.
        QVERIFY(listo->IsClosed());
        QVERIFY(!listo->Frame()->isVisible());
        QVERIFY(!app->Find<frmArticulos>());
        QCOMPARE(app->main->Area()->activeSubWindow(), menu->SubWindow());
        QVERIFY(menu->Frame()->isEnabled());
    }
    QTest::mouseClick(Ctl<QPushButton>(menu, "Command4"), Qt::LeftButton);
    auto* primera = app->Find<frmArticulos>();
    QVERIFY(primera);
    if (preparado)
        QCOMPARE(primera, app->main->findChild<frmArticulos*>());
    QVERIFY(primera->Frame()->isVisible());
    // Opening loads one page of kPagina rows. Scrolling to the bottom loads the rest, 61 in all.
    QCOMPARE(primera->Lista()->RowCount(), frmArticulos::kPagina);
    primera->Lista()->scrollToBottom(); // the next page
    QCOMPARE(primera->Lista()->RowCount(), 61);
    // Escape hides the catalogue rather than destroying it. It reports closed and invisible and
    // Find no longer returns it, yet primera stays usable for the next checks.
    QTest::keyClick(primera, Qt::Key_Escape);
    QVERIFY(primera->IsClosed());
    QVERIFY(!primera->Frame()->isVisible());
    QVERIFY(!app->Find<frmArticulos>());
    QVERIFY(menu->Frame()->isEnabled());
    QCOMPARE(app->main->Area()->activeSubWindow(), menu->SubWindow());
    // Closed, it holds no more than a page.
    QCOMPARE(primera->Lista()->RowCount(), frmArticulos::kPagina);
    // Closing drops the scrolled rows from both the list and its backing rows, Filas, keeping just
    // the first page.
    QCOMPARE(primera->Filas().size(), frmArticulos::kPagina);

    // Opened again: the same window, the first page as it is now, in one frame of the main window,
    // over the menu.
    app->Db().Execute("INSERT INTO articulos (codigo, articulo) VALUES ('A', 'AGUA')");
    QTest::mouseClick(Ctl<QPushButton>(menu, "Command4"), Qt::LeftButton);
    auto* segunda = app->Find<frmArticulos>();
    QCOMPARE(segunda, primera);
    QVERIFY(segunda->Frame()->isVisible());
    QCOMPARE(segunda->Lista()->RowCount(), frmArticulos::kPagina);
    QCOMPARE(segunda->Filas().first().articulo, QStringLiteral("AGUA"));
    QVERIFY(!menu->Frame()->isEnabled());
    // Counting the sub-windows whose widget is an frmArticulos checks that reopening did not add a
    // second frame to the MDI area.
    int marcos = 0;
    for (QMdiSubWindow* w : app->main->Area()->subWindowList())
        marcos += qobject_cast<frmArticulos*>(w->widget()) != nullptr;
    QCOMPARE(marcos, 1);
    QCOMPARE(app->main->Area()->activeSubWindow(), segunda->SubWindow());
    // The search box pointer is kept for the third opening, which works because the same form
    // object is reused.
    auto* busca = Ctl<QLineEdit>(segunda, "txtBusca");
    // Among the 62 articles only PAPAS contains PAP, so the finished search leaves one row.
    QTest::keyClicks(busca, "PAP");
    QTRY_VERIFY(!segunda->Buscando()); // the search runs in the background
    QCOMPARE(segunda->Lista()->RowCount(), 1);
    segunda->Lista()->SelectRow(0);
    // Escape with a row selected closes without choosing it, so SelectedArticleId stays 0.
    QTest::keyClick(segunda, Qt::Key_Escape);
    QVERIFY(segunda->IsClosed());
    QCOMPARE(app->g.SelectedArticleId, 0);
    QVERIFY(menu->Frame()->isEnabled());

    // And again: as a new one would open, the search empty and nothing selected.
    QTest::mouseClick(Ctl<QPushButton>(menu, "Command4"), Qt::LeftButton);
    // The third opening clears the earlier search text and selection, and shows a full page again
    // instead of the single PAPAS row.
    QCOMPARE(app->Find<frmArticulos>(), primera);
    QCOMPARE(busca->text(), QString());
    QCOMPARE(primera->Lista()->RowCount(), frmArticulos::kPagina);
    QCOMPARE(primera->Lista()->SelectedRow(), -1);
    QTest::keyClick(primera, Qt::Key_Escape);
    QVERIFY(primera->IsClosed());

    // Opened while the articles cannot be read: the message, and an empty list rather than the
    // page kept from before.
    app->Db().Execute("RENAME TABLE articulos TO articulos_fuera");
    QTest::mouseClick(Ctl<QPushButton>(menu, "Command4"), Qt::LeftButton);
    QCOMPARE(app->Find<frmArticulos>(), primera);
    QCOMPARE(app->dialogs.messages.size(), 1);
    // There is one message, starting with the fixed read-failure text and the server's error
    // number, then the server text. It is printed if the check fails.
    QVERIFY2(app->dialogs.messages[0].text.startsWith("No se pudo leer el catálogo de articulos.\n1146 - "),
             qPrintable(app->dialogs.messages[0].text));
    QCOMPARE(primera->Lista()->RowCount(), 0);
    QVERIFY(primera->Filas().isEmpty());
    // After the table is restored and the form closed with Escape, the next opening loads a full
    // page again.
    app->Db().Execute("RENAME TABLE articulos_fuera TO articulos");
    QTest::keyClick(primera, Qt::Key_Escape);
    QTest::mouseClick(Ctl<QPushButton>(menu, "Command4"), Qt::LeftButton);
    QCOMPARE(primera->Lista()->RowCount(), frmArticulos::kPagina);
}

// Nobody flags himself deleted, and the shop always keeps an administrator.
void TstCatalogos::lastAdministrator_data()
{
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("admins"); // active "ADMI" users; "caja" is a cashier
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    const QString self = "No puede eliminar su propio usuario (ana). Si de verdad debe darse de baja, pida a otro "
                         "administrador que lo haga.";
    const QString last = "No se puede eliminar a ana: es el último administrador (ADMI) y sin él nadie podría entrar a "
                         "GERENCIA. Dé de alta primero a otro administrador.";
    // Deleting oneself is refused whether or not another administrator exists. Deleting another
    // administrator is refused only when that one is the last: with beto logged in, ana goes and
    // beto remains.
    QTest::newRow("himself, the only one") << "ana" << QStringList{"ana"} << "ana" << self;
    QTest::newRow("himself, one of two") << "ana" << QStringList{"ana", "beto"} << "ana" << self;
    QTest::newRow("another, the only one") << "caja" << QStringList{"ana"} << "ana" << last;
    QTest::newRow("another, one of two") << "beto" << QStringList{"ana", "beto"} << "ana"
                                         << "Usuario Borrado";
}

void TstCatalogos::lastAdministrator()
{
    QFETCH(QString, logged);
    QFETCH(QStringList, admins);
    QFETCH(QString, target);
    QFETCH(QString, message);
    // Administrators are added in the row's order, then the cashier. All share the password x,
    // since no login happens here.
    for (const QString& a : admins)
        app->AddUser(a, "x", "ADMI");
    app->AddUser("caja", "x", "CAJA");
    // Only the global current user name is set, with no login, and the self rule goes by that
    // name.
    app->g.CurrentUserName = logged;
    frmUsuariosCatalogo* cat = Abre(new frmUsuariosCatalogo(app->g));
    ListView* lista = Ctl<ListView>(cat, "lsGridUsuarios");
    // The target is selected by its name in column 1, and the delete acts on that row.
    for (int r = 0; r < lista->RowCount(); ++r)
        if (lista->Text(r, 1) == target)
            lista->SelectRow(r);
    Ctl<QToolButton>(cat, "cmdBorrarUsuario")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{message});
    // Usuario Borrado is the only message of a completed deletion and carries no icon. Both
    // refusals carry the exclamation icon and leave borrado at 0.
    const bool done = message == "Usuario Borrado";
    QCOMPARE(app->dialogs.messages[0].icon, done ? MsgIcon::None : MsgIcon::Exclamation);
    // The ? is bound to the target name, so the flag is read for that user only.
    QCOMPARE(app->database.Scalar("SELECT borrado FROM huser WHERE username = ?", {target}), done ? "1" : "0");
    // BINARY makes the level comparison case-sensitive in MySQL, so only an exact 'ADMI' counts.
    // Every row must end with at least one such active user.
    QVERIFY(app->database.Count("huser", "BINARY nivel = 'ADMI' AND borrado = 0") >= 1);
}

// A branch row left with an empty name and a program that read no name at start: the empty name is
// refused, and the next save updates the row instead of inserting it twice.
void TstCatalogos::branchFromAnEmptyName()
{
    // Row 1 exists with an empty name while the global branch name is empty too. The form still
    // opens on that row, showing number 1.
    app->Db().Execute("INSERT INTO sucursales (id_sucursal, sucursal) VALUES (1, '')");
    QVERIFY(app->g.BranchName.isEmpty());
    frmSucursal* f = Abre(new frmSucursal(app->g));
    QCOMPARE(Ctl<QLineEdit>(f, "txtSucursalNumero")->text(), QStringLiteral("1"));
    app->dialogs.Clear();
    // Three blanks are refused as no name: nothing is stored and the global name stays empty.
    Ctl<QLineEdit>(f, "txtSucursal")->setText("   ");
    Ctl<QToolButton>(f, "cmdAceptar")->click();
    QCOMPARE(app->dialogs.Texts(),
             QStringList{"Escriba el nombre de la sucursal, como en el sistema Web. No se guardó nada."});
    QVERIFY(!f->IsClosed());
    QVERIFY(app->g.BranchName.isEmpty());

    app->dialogs.Clear();
    Ctl<QLineEdit>(f, "txtSucursal")->setText("CENTRO");
    // This save updates row 1 rather than inserting a second row with id 1, and the global name
    // takes CENTRO.
    Ctl<QToolButton>(f, "cmdAceptar")->click();
    QCOMPARE(app->dialogs.Texts(), QStringList{"Sucursal actualizada, verifique en sistema web los datos"});
    QVERIFY(f->IsClosed());
    QCOMPARE(Rows("SELECT CONCAT(id_sucursal, ':', sucursal) FROM sucursales"), QStringLiteral("1:CENTRO"));
    QCOMPARE(app->g.BranchName, QStringLiteral("CENTRO"));
}

// Every box that feeds a text column takes what the column holds and no more: 300 characters typed
// are stored as the column's length, without a word from the server.
void TstCatalogos::overLongTexts_data()
{
    // Each row names the form, the box to fill (empty for the prompt-driven catalogues), its limit
    // from LimitesTexto, and the query that reads the stored value back.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("stored"); // a statement giving the stored text
    QTest::newRow("branch name") << "sucursal"
                                 << "txtSucursal" << LimitesTexto::kSucursal << "SELECT sucursal FROM sucursales";
    QTest::newRow("branch address") << "sucursal"
                                    << "txtDomicilio" << LimitesTexto::kDomicilio << "SELECT domicilio FROM sucursales";
    QTest::newRow("branch IP") << "sucursal"
                               << "txtIPSucursal" << LimitesTexto::kIpSucursal << "SELECT ip_sucursal FROM sucursales";
    QTest::newRow("user name") << "usuario"
                               << "txtUserName" << LimitesTexto::kUsername << "SELECT username FROM huser";
    QTest::newRow("user full name") << "usuario"
                                    << "txtNombre" << LimitesTexto::kNombreUsuario << "SELECT nombre FROM huser";
    // The level is filled through the combo's own line edit, so its maximum length is what bounds
    // text typed in the combo.
    QTest::newRow("user level") << "usuario"
                                << "Combo1" << LimitesTexto::kNivel << "SELECT nivel FROM huser";
    QTest::newRow("section") << "seccion"
                             << "" << LimitesTexto::kSeccion << "SELECT seccionarticulos FROM seccionarticulos";
    QTest::newRow("warehouse") << "almacen"
                               << "" << LimitesTexto::kAlmacen << "SELECT almacen FROM almacenes";
}

void TstCatalogos::overLongTexts()
{
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(int, limit);
    QFETCH(QString, stored);
    // The text is 300 characters: 290 'ñ' then ten digits. Each ñ is one QString character but two
    // bytes in UTF-8, and the expected largo.left(limit) counts characters.
    const QString largo = QString(290, QChar(u'ñ')) + "0123456789";
    if (form == "seccion" || form == "almacen") {
        frmAltaCatalogo* f =
            Abre(new frmAltaCatalogo(app->g, form == "seccion" ? CatalogoSecciones() : CatalogoAlmacenes()));
        // The full 300 characters are queued as the prompt's answer. The prompt must have been
        // opened once with the limit as its maximum length, recorded in maxLengths.
        app->dialogs.inputs = {largo};
        Ctl<QToolButton>(f, form == "seccion" ? "cmdAgregarSeccion" : "cmdAgregarAlmacen")->click();
        QCOMPARE(app->dialogs.maxLengths, QVector<int>{limit});
    } else {
        // The cast gives both branches of the conditional the common type FormBase*, which
        // frmSucursal* and frmUsuarios* do not share without it.
        FormBase* f =
            form == "sucursal" ? static_cast<FormBase*>(Abre(new frmSucursal(app->g))) : Abre(new frmUsuarios(app->g));
        app->dialogs.Clear();
        if (form == "sucursal") {
            // The other required boxes get valid values first, so the save is not refused for a
            // missing field.
            Ctl<QLineEdit>(f, "txtSucursalNumero")->setText("1");
            Ctl<QLineEdit>(f, "txtSucursal")->setText("CENTRO");
        } else {
            Ctl<QLineEdit>(f, "txtUserName")->setText("luis");
            Ctl<QLineEdit>(f, "txtPassword")->setText("clave1");
            Ctl<QLineEdit>(f, "txtPasswordCon")->setText("clave1");
            Ctl<QComboBox>(f, "Combo1")->setCurrentText("CAJA");
        }
        QLineEdit* e = box == "Combo1" ? Ctl<QComboBox>(f, box)->lineEdit() : Ctl<QLineEdit>(f, box);
        QCOMPARE(e->maxLength(), limit);
        // QLineEdit cuts inserted text at maxLength, so after insert the box holds exactly limit
        // characters before the save.
        e->clear();
        e->insert(largo);                  // typed or pasted
        QCOMPARE(e->text().size(), limit); // the box stops there, in front of the user
        Ctl<QToolButton>(f, form == "sucursal" ? "cmdAceptar" : "Image2")->click();
    }
    // In either branch, no message may carry the server's too-long error number or wording.
    for (const auto& m : app->dialogs.messages)
        QVERIFY2(!m.text.contains("1406") && !m.text.contains("too long"), qPrintable(m.text));
    // The stored value must be the first limit characters of the 300 inserted.
    QCOMPARE(app->database.Scalar(stored), largo.left(limit));
}

// QTEST_MAIN builds the application object and runs every private slot above as a test; the moc
// output included below supplies the Q_OBJECT code.
QTEST_MAIN(TstCatalogos)
#include "tst_catalogos.moc"
