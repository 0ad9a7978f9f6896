/*
 * Builds the program's settings from the command line, else the environment, else an INI file,
 * else defaults, and checks them. Load walks one table in which each option ties a flag, a
 * variable and a file key to a text target; numbers and yes/no values pass through local strings
 * and are checked only after every source has been read. Load returns false both on error and when
 * there is nothing left to run (help, version, saved settings), with the text in message and the
 * exit code. SaveFile keeps the file owner-only, and SecretFilesOpenToOthers reports the password
 * files that others can read.
 */
#include "base/Settings.h"

#include "db/DbServerList.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

// This is the per-user generic configuration folder, for example ~/.config/tendaro/tendaro.conf on
// Linux.
QString Settings::FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tendaro/tendaro.conf";
}

namespace {

// An INI value with commas ("db1,db2:3307") comes back from QSettings as a list of its parts.
QString FileText(const QVariant& value)
{
    // Joining with commas makes "db1,db2:3307" read back the way it was written.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(',');
    return value.toString();
}

// "yes"/"no" as a person writes it in a settings file or a variable.
std::optional<bool> YesNo(const QString& text)
{
    // Case and surrounding blanks are ignored. An empty value is "no", and any word outside both
    // lists gives nullopt, so the caller can refuse it instead of guessing.
    const QString t = text.trimmed().toLower();
    for (const char* yes : {"1", "yes", "true", "on", "si", "sí"}) {
        if (t == QString::fromUtf8(yes))
            return true;
    }
    for (const char* no : {"", "0", "no", "false", "off"}) {
        if (t == QString::fromUtf8(no))
            return false;
    }
    return std::nullopt;
}

// A missing file is never reported, and only the bit that lets others read is looked at.
bool OpenToOthers(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && (info.permissions() & QFileDevice::ReadOther);
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

// The settings file counts only when Load found db/password in it; a password file counts whenever
// one is named.
QStringList Settings::SecretFilesOpenToOthers() const
{
    QStringList open;
    if (FileHoldsPassword && OpenToOthers(SettingsFile))
        open << SettingsFile;
    if (!DbPasswordFile.isEmpty() && OpenToOthers(DbPasswordFile))
        open << DbPasswordFile;
    return open;
}

bool Settings::SaveFile(const QString& path, const QList<QPair<QString, QString>>& values, QString* error)
{
    // Fills *error only when a pointer is given, and always returns false.
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("No se pudo guardar la configuración en %1: %2").arg(path, why);
        return false;
    };
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("no se pudo crear la carpeta."));
    // Owner-only before anything is written: the rewrite keeps the file's permissions.
    QFile file(path);
    // An existing file is narrowed before QSettings rewrites it. A new file is created empty and
    // owner-only, and with NewOnly a file that appears in the meantime makes this fail instead of
    // being opened.
    if (file.exists()) {
        if (!file.setPermissions(kOwnerOnly))
            return fail(file.errorString());
    } else {
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            return fail(file.errorString());
        file.close();
    }
    {
        // The block ends the QSettings before the permissions are read back.
        QSettings ini(path, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            ini.setValue(key, value);
        // sync writes the file now, so status() reflects the outcome of this write.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return fail(QStringLiteral("no se pudo escribir el archivo."));
    }
    // Any bit beyond read and write for the owner, such as group or other access, makes the file
    // owner-only again.
    if (QFileInfo(path).permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
        file.setPermissions(kOwnerOnly);
    return true;
}

// On entry, out holds the defaults. Exit codes are 2 for bad input, 0 for help, version or saved
// settings, and 1 when saving fails.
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
    // These strings start from out's current values, so a setting given nowhere keeps its default;
    // they are parsed after all sources are read.
    QString port = QString::number(out.DbPort), syncArgs = out.SyncArguments.join(' ');
    QString paperWidth = QString::number(out.PaperWidthMm), qrAsImage = out.QrAsImage ? "1" : "0";
    QString tls = out.DbTls ? QStringLiteral("yes") : QStringLiteral("no");
    QString timeout = QString::number(out.DbTimeout), till = QString::number(out.TillNumber);
    // The row order is also the order in which --save-settings writes the keys. A row without a
    // flag name, like the password row, is read only from the environment and the file.
    Opt opts[] = {
        {"db-host", "TENDARO_DB_HOST", "db/host",
         "Database server host, or the servers of a cluster separated by commas, each with an optional port "
         "(db1,db2:3307,db3); the first that answers is used (default localhost).",
         &out.DbHost},
        {"db-port", "TENDARO_DB_PORT", "db/port", "Database server port (default 3306).", &port},
        {"db-name", "TENDARO_DB_NAME", "db/name", "Database name (default ventazupaco).", &out.DbName},
        {"db-user", "TENDARO_DB_USER", "db/user", "Database user (default root).", &out.DbUser},
        {nullptr, "TENDARO_DB_PASSWORD", "db/password", nullptr, &out.DbPassword},
        {"db-password-file", "TENDARO_DB_PASSWORD_FILE", "db/password_file",
         "File whose first line is the database password (instead of db/password or TENDARO_DB_PASSWORD; "
         "the password is never taken from the command line).",
         &out.DbPasswordFile},
        {"db-tls", "TENDARO_DB_TLS", "db/tls",
         "yes: connect only over TLS, checking the server's certificate and name (default no).", &tls},
        {"db-tls-ca", "TENDARO_DB_TLS_CA", "db/tls_ca",
         "CA certificate file to check the server's certificate against; implies --db-tls yes "
         "(default: the machine's trusted authorities).",
         &out.DbTlsCa},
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
        // The counter's ESC/POS devices.
        {"paper-width", "TENDARO_PAPER_WIDTH", "counter/paper_width",
         "Paper of a ticket printer addressed directly, in mm: 80 or 58 (default 80).", &paperWidth},
        {"code-page", "TENDARO_CODE_PAGE", "counter/code_page",
         "Character table of a ticket printer addressed directly: PC850 or PC858 (default PC858).",
         &out.PrinterCodePage},
        {"qr-as-image", "TENDARO_QR_AS_IMAGE", "counter/qr_as_image",
         "1 to send the WiFi QR code as a picture, for printers without their own QR command (default 0).", &qrAsImage},
        {"customer-display", "TENDARO_CUSTOMER_DISPLAY", "counter/customer_display",
         "Customer pole display: socket://HOST:PORT or a device path (default none).", &out.CustomerDisplay},
        {"db-timeout", "TENDARO_DB_TIMEOUT", "db/timeout",
         "Seconds the till waits for the database server before selling without it (default 3).", &timeout},
        {"till-number", "TENDARO_TILL_NUMBER", "sale/till_number",
         "This till's number, the C2 of folio C2-000123 of a ticket sold without the server (default 1).", &till},
        {"local-dir", "TENDARO_LOCAL_DIR", "sale/local_dir",
         "Folder of the till's local copy and journal (default the user's data folder).", &out.LocalDir},
    };
    for (const Opt& o : opts) {
        if (!o.name)
            continue;
        // The help of each option names its variable and file key, for example "[env
        // TENDARO_DB_PORT, file key db/port]".
        QString help = QString::fromUtf8(o.help) + " [env " + o.env + ", file key " + o.key + "]";
        p.addOption(QCommandLineOption(QString::fromLatin1(o.name), help, QStringLiteral("value")));
    }
    p.addOption(QCommandLineOption(
        QStringLiteral("save-settings"),
        QStringLiteral("Write the options given on the command line into the settings file (readable by you only) "
                       "and exit.")));
    // A bad command line shows the error followed by the full help.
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
    out.SettingsFile = FilePath();
    QSettings file(out.SettingsFile, QSettings::IniFormat);
    // This records whether the file holds a password even when the environment overrides it,
    // because the file itself still exposes that password.
    out.FileHoldsPassword = file.contains(QStringLiteral("db/password"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A variable that is set wins over the file even when it is empty.
    for (const Opt& o : opts) {
        QString name = o.name ? QString::fromLatin1(o.name) : QString();
        if (o.name && p.isSet(name))
            *o.target = p.value(name);
        else if (env.contains(QString::fromLatin1(o.env)))
            *o.target = env.value(QString::fromLatin1(o.env));
        else if (file.contains(QString::fromLatin1(o.key)))
            *o.target = FileText(file.value(QString::fromLatin1(o.key)));
    }
    bool ok = false;
    unsigned n = port.toUInt(&ok);
    // Zero, anything above 65535 and non-numeric text stop the start.
    if (!ok || n == 0 || n > 65535) {
        message = QStringLiteral("Puerto de base de datos inválido: %1\n").arg(port);
        exitCode = 2;
        return false;
    }
    out.DbPort = n;
    QString hostError;
    // Only whether the host list parses matters here; an error stops the start with its reason.
    if (!DbServerList::Parse(out.DbHost, out.DbPort, &hostError)) {
        message = QStringLiteral("Servidores de la base de datos inválidos (--db-host, TENDARO_DB_HOST o db/host): "
                                 "%1\n")
                      .arg(hostError);
        exitCode = 2;
        return false;
    }
    // After trimming, the width must be exactly "80" or "58"; "80mm" is refused.
    if (paperWidth.trimmed() != QLatin1String("80") && paperWidth.trimmed() != QLatin1String("58")) {
        message = QStringLiteral("Ancho de papel inválido: %1 (80 o 58)\n").arg(paperWidth);
        exitCode = 2;
        return false;
    }
    out.PaperWidthMm = paperWidth.trimmed().toInt();
    // Any other value, such as "0", turns the QR image off without an error, unlike db/tls, which
    // refuses unknown words.
    const QString qr = qrAsImage.trimmed().toLower();
    out.QrAsImage = qr == QLatin1String("1") || qr == QLatin1String("true") || qr == QLatin1String("si") ||
                    qr == QStringLiteral("sí");
    const std::optional<bool> tlsOn = YesNo(tls);
    if (!tlsOn) {
        message = QStringLiteral("Valor inválido para la conexión cifrada (--db-tls, TENDARO_DB_TLS o db/tls): «%1». "
                                 "Escriba yes o no.\n")
                      .arg(tls);
        exitCode = 2;
        return false;
    }
    // A CA file turns TLS on even when db/tls says no.
    out.DbTls = *tlsOn || !out.DbTlsCa.isEmpty();
    // The CA is checked here, so a file that cannot be read stops the start with its path.
    if (!out.DbTlsCa.isEmpty() && !QFileInfo(out.DbTlsCa).isReadable()) {
        message = QStringLiteral("No se puede leer el certificado de la autoridad (--db-tls-ca, TENDARO_DB_TLS_CA o "
                                 "db/tls_ca): %1\n")
                      .arg(out.DbTlsCa);
        exitCode = 2;
        return false;
    }
    // Only the first line is used, without its trailing CR and LF, and it replaces any password
    // from the environment or the settings file; an empty file gives an empty password.
    if (!out.DbPasswordFile.isEmpty()) {
        QFile secret(out.DbPasswordFile);
        if (!secret.open(QIODevice::ReadOnly)) {
            message = QStringLiteral("No se puede leer el archivo de la contraseña de la base de datos "
                                     "(--db-password-file, TENDARO_DB_PASSWORD_FILE o db/password_file): %1: %2\n")
                          .arg(out.DbPasswordFile, secret.errorString());
            exitCode = 2;
            return false;
        }
        QByteArray line = secret.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        out.DbPassword = QString::fromUtf8(line);
    }
    // A whole number from 1 to `maximo`; otherwise the message `invalido` names the text.
    const auto entero = [&](const QString& texto, unsigned maximo, const QString& invalido) -> std::optional<unsigned> {
        bool bien = false;
        const unsigned n = texto.toUInt(&bien);
        if (bien && n != 0 && n <= maximo)
            return n;
        // The lambda sets message and exitCode itself, so each caller only returns false.
        message = invalido.arg(texto);
        exitCode = 2;
        return std::nullopt;
    };
    // The timeout must be 1 to 600 seconds and the till 1 to 999: "0" and "1000" are refused.
    const std::optional<unsigned> segundos =
        entero(timeout, 600, QStringLiteral("Tiempo de espera del servidor inválido: %1\n"));
    if (!segundos)
        return false;
    out.DbTimeout = *segundos;
    const std::optional<unsigned> caja = entero(till, 999, QStringLiteral("Número de caja inválido: %1\n"));
    if (!caja)
        return false;
    out.TillNumber = *caja;
    // An empty local folder falls back to the application's data folder.
    if (out.LocalDir.isEmpty())
        out.LocalDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Arguments are split on spaces with empty parts skipped and no quoting, so "--a  --b" gives
    // two arguments and no argument can contain a blank.
    out.SyncArguments = syncArgs.split(' ', Qt::SkipEmptyParts);
    if (out.ExportDir.isEmpty())
        out.ExportDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Saved once they proved readable, so that a till is not left with a file it cannot start from.
    if (p.isSet(QStringLiteral("save-settings"))) {
        // Only the options typed on this command line are written; environment values are not
        // saved, and keys not given stay as they are in the file.
        QList<QPair<QString, QString>> given;
        for (const Opt& o : opts) {
            if (!o.name || !p.isSet(QString::fromLatin1(o.name)))
                continue;
            QString value = p.value(QString::fromLatin1(o.name));
            // A file or folder typed relative to here must mean the same when started from the menu.
            const QString key = QString::fromLatin1(o.key);
            // Path keys (db/password_file, print/pdf_dir, export/dir, sale/local_dir, db/tls_ca)
            // are made absolute against the current folder, so "pdf" typed in /home/caja is saved
            // as /home/caja/pdf.
            if (!value.isEmpty() && (key.endsWith(QLatin1String("_file")) || key.endsWith(QLatin1String("_dir")) ||
                                     key.endsWith(QLatin1String("/dir")) || key == QLatin1String("db/tls_ca")))
                value = QFileInfo(value).absoluteFilePath();
            given.append({key, value});
        }
        QString error;
        if (!SaveFile(FilePath(), given, &error)) {
            message = error + "\n";
            exitCode = 1;
            return false;
        }
        // Saving also ends with false and exit code 0, so the program stops after writing the
        // file.
        message = QStringLiteral("Configuración guardada en %1\n").arg(FilePath());
        exitCode = 0;
        return false;
    }
    return true;
}
