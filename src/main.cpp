#include "app/MDIPrincipal.h"
#include "app/Startup.h"
#include "app/TendaroApplication.h"
#include "base/AppExit.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Launcher.h"
#include "base/Regional.h"
#include "base/Settings.h"
#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "export/XlsxSpreadsheetExporter.h"
#include "offline/CopiaLocal.h"
#include "offline/Diario.h"
#include "print/EscPosCustomerDisplay.h"
#include "print/EscPosTicketPrinter.h"
#include "print/QtTicketPrinter.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    AppGlobals g;
    {
        // Settings first, without a display, so "tendaro --help" works anywhere.
        QCoreApplication probe(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("tendaro"));
        QCoreApplication::setApplicationVersion(AppGlobals::VersionText());
        QString message;
        int code = 0;
        if (!Settings::Load(QCoreApplication::arguments(), g.Config, message, code)) {
            std::fputs(message.toLocal8Bit().constData(), code == 0 ? stdout : stderr);
            return code;
        }
    }
    TendaroApplication app(argc, argv);
    Regional::AplicaLocaleRegional();
    QApplication::setApplicationName(QStringLiteral("tendaro"));
    QApplication::setApplicationVersion(AppGlobals::VersionText());
    // Qt's own texts (a text box's menu, standard dialogs) in Spanish where the translation is
    // installed; the program's message boxes carry their Spanish buttons themselves.
    QTranslator qtEspanol;
    if (qtEspanol.load(QLocale(QLocale::Spanish, QLocale::Mexico), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtEspanol);

    DbConnection db;
    QtDialogs dialogs;
    SystemClock clock;
    ProcessLauncher launcher;
    QtAppExit appExit;
    QtTicketPrinter queues(g.Config.PrintPdfDir);
    EscPosPapel paper;
    paper.anchoMm = g.Config.PaperWidthMm;
    paper.codePage = EscPos::CodePageFromName(g.Config.PrinterCodePage);
    paper.qrComoImagen = g.Config.QrAsImage;
    EscPosTicketPrinter printer(queues, dialogs, paper);
    std::unique_ptr<EscPosCustomerDisplay> display;
    if (const std::optional<DireccionImpresora> a = InterpretaDireccion(g.Config.CustomerDisplay))
        display = std::make_unique<EscPosCustomerDisplay>(*a, paper.codePage);
    XlsxSpreadsheetExporter spreadsheet(g.Config.ExportDir, clock, launcher);
    db.SetReadTimeout(g.Config.DbTimeout);
    // The till's own disk: without it the till still sells while the server answers.
    Diario diario;
    CopiaLocal copia;
    QString error;
    if (diario.Abre(g.Config.LocalDir, &error) && copia.Abre(g.Config.LocalDir, &error)) {
        g.diario = &diario;
        g.copia = &copia;
        copia.ConIndice(); // the name search without the server, built in the background
    } else {
        std::fprintf(stderr, "tendaro: %s\n", error.toLocal8Bit().constData());
    }
    g.Db = &db;
    g.dialogs = &dialogs;
    g.clock = &clock;
    g.launcher = &launcher;
    g.exit = &appExit;
    g.printer = &printer;
    g.display = display.get();
    g.spreadsheet = &spreadsheet;
    app.SetGlobals(&g);

    MDIPrincipal main(g);
    // Fill the screen even where no window manager maximises windows.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    QTimer::singleShot(0, &main, [&main, &g] {
        RevisaPermisosSecretos(g);
        main.MDIForm_Load();
    });
    return app.exec();
}
