#include "base/Settings.h"

#include "db/DbServerList.h"

#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>

QString Settings::FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tendaro/tendaro.conf";
}

namespace {

// An INI value with commas ("db1,db2:3307") comes back from QSettings as a list of its parts.
QString FileText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(',');
    return value.toString();
}

} // namespace

bool Settings::Load(const QStringList& arguments, Settings& out, QString& message, int& exitCode)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Tendaro: punto de venta e inventario.\n\n"
                       "Each setting is taken from the command line, else from its environment variable, else from\n"
                       "the settings file %1, else from its default.")
            .arg(FilePath()));
    p.addHelpOption();
    p.addVersionOption();
    struct Opt {
        const char* name;
        const char* env;
        const char* key;
        const char* help;
        QString* target;
    };
    QString port = QString::number(out.DbPort), syncArgs = out.SyncArguments.join(' ');
    QString timeout = QString::number(out.DbTimeout), till = QString::number(out.TillNumber);
    Opt opts[] = {
        {"db-host", "TENDARO_DB_HOST", "db/host",
         "Database server host, or the servers of a cluster separated by commas, each with an optional port "
         "(db1,db2:3307,db3); the first that answers is used (default localhost).",
         &out.DbHost},
        {"db-port", "TENDARO_DB_PORT", "db/port", "Database server port (default 3306).", &port},
        {"db-name", "TENDARO_DB_NAME", "db/name", "Database name (default ventazupaco).", &out.DbName},
        {"db-user", "TENDARO_DB_USER", "db/user", "Database user (default root).", &out.DbUser},
        {"db-password", "TENDARO_DB_PASSWORD", "db/password",
         "Database password (prefer the environment or the settings file; it is never printed).", &out.DbPassword},
        {"support-email", "TENDARO_SUPPORT_EMAIL", "support/email", "E-mail shown when the database cannot be reached.",
         &out.SupportEmail},
        {"sync-program", "TENDARO_SYNC_PROGRAM", "sync/program",
         "Nightly price synchronisation program (started between 03:30 and 04:00, no shell).", &out.SyncProgram},
        {"sync-args", "TENDARO_SYNC_ARGS", "sync/arguments",
         "Arguments of the synchronisation program, separated by blanks.", &syncArgs},
        {"print-pdf-dir", "TENDARO_PRINT_PDF_DIR", "print/pdf_dir",
         "Write every print job as a PDF file into this folder instead of printing.", &out.PrintPdfDir},
        {"ping-host", "TENDARO_PING_HOST", "sale/ping_host", "Host offered by the connectivity test.", &out.PingHost},
        {"export-dir", "TENDARO_EXPORT_DIR", "export/dir",
         "Folder of the spreadsheet exports (default the documents folder).", &out.ExportDir},
        {"db-timeout", "TENDARO_DB_TIMEOUT", "db/timeout",
         "Seconds the till waits for the database server before selling without it (default 3).", &timeout},
        {"till-number", "TENDARO_TILL_NUMBER", "sale/till_number",
         "This till's number, the C2 of folio C2-000123 of a ticket sold without the server (default 1).", &till},
        {"local-dir", "TENDARO_LOCAL_DIR", "sale/local_dir",
         "Folder of the till's local copy and journal (default the user's data folder).", &out.LocalDir},
    };
    for (const Opt& o : opts) {
        QString help = QString::fromUtf8(o.help) + " [env " + o.env + ", file key " + o.key + "]";
        p.addOption(QCommandLineOption(QString::fromLatin1(o.name), help, QStringLiteral("value")));
    }
    if (!p.parse(arguments)) {
        message = p.errorText() + "\n\n" + p.helpText();
        exitCode = 2;
        return false;
    }
    if (p.isSet(QStringLiteral("help"))) {
        message = p.helpText();
        exitCode = 0;
        return false;
    }
    if (p.isSet(QStringLiteral("version"))) {
        message = QStringLiteral("tendaro %1.%2.%3\n")
                      .arg(TENDARO_VERSION_MAJOR)
                      .arg(TENDARO_VERSION_MINOR)
                      .arg(TENDARO_VERSION_PATCH);
        exitCode = 0;
        return false;
    }
    QSettings file(FilePath(), QSettings::IniFormat);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const Opt& o : opts) {
        QString name = QString::fromLatin1(o.name);
        if (p.isSet(name))
            *o.target = p.value(name);
        else if (env.contains(QString::fromLatin1(o.env)))
            *o.target = env.value(QString::fromLatin1(o.env));
        else if (file.contains(QString::fromLatin1(o.key)))
            *o.target = FileText(file.value(QString::fromLatin1(o.key)));
    }
    bool ok = false;
    unsigned n = port.toUInt(&ok);
    if (!ok || n == 0 || n > 65535) {
        message = QStringLiteral("Puerto de base de datos inválido: %1\n").arg(port);
        exitCode = 2;
        return false;
    }
    out.DbPort = n;
    QString hostError;
    if (!DbServerList::Parse(out.DbHost, out.DbPort, &hostError)) {
        message = QStringLiteral("Servidores de la base de datos inválidos (--db-host, TENDARO_DB_HOST o db/host): "
                                 "%1\n")
                      .arg(hostError);
        exitCode = 2;
        return false;
    }
    const unsigned segundos = timeout.toUInt(&ok);
    if (!ok || segundos == 0 || segundos > 600) {
        message = QStringLiteral("Tiempo de espera del servidor inválido: %1\n").arg(timeout);
        exitCode = 2;
        return false;
    }
    out.DbTimeout = segundos;
    const unsigned caja = till.toUInt(&ok);
    if (!ok || caja == 0 || caja > 999) {
        message = QStringLiteral("Número de caja inválido: %1\n").arg(till);
        exitCode = 2;
        return false;
    }
    out.TillNumber = caja;
    if (out.LocalDir.isEmpty())
        out.LocalDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    out.SyncArguments = syncArgs.split(' ', Qt::SkipEmptyParts);
    if (out.ExportDir.isEmpty())
        out.ExportDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return true;
}
