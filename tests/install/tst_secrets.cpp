/*
 * Checks how the settings loader keeps the database password private. Saved settings files end up
 * owner-only, and the password is taken from a file of its own rather than from the command line.
 * Bad options are refused before anything is saved, and the TLS options are resolved by
 * precedence. Secret files that others can read bring up one prompt that can tighten them. Before
 * each test, init() gives a fresh temporary directory that serves as the XDG config home, clears
 * the database environment variables and sets a umask of 022, so results do not depend on the
 * machine's own configuration.
 */
#include "app/Startup.h"
#include "base/Settings.h"
#include "base/SharedState.h"
#include "support/TestPorts.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// The database password kept out of other users' sight: the settings file written for its owner
// only, the password read from a file of its own, never from the command line, and a warning
// when a file holding it is open to others.
class TestSecrets : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedSettingsAreForTheOwnerOnly();
    void passwordFromAFile_data();
    void passwordFromAFile();
    void refusedSettings_data();
    void refusedSettings();
    void tlsSettings_data();
    void tlsSettings();
    void filesOpenToOthersAreReportedAndTightened_data();
    void filesOpenToOthersAreReportedAndTightened();

private:
    // Writes a file under the test directory, creating its parent directories, and sets the given
    // permissions after closing it so the mode is exact whatever the umask; any write failure
    // aborts the whole run through qFatal.
    QString Write(const QString& name, const QByteArray& content, QFile::Permissions permissions);
    // Replaced in each init(), which deletes the previous directory together with the settings and
    // password files of the last test.
    std::unique_ptr<QTemporaryDir> dir_;
    // The umask found at init(), put back by cleanup().
    mode_t umask_ = 0;
};

// Owner and User flags together, because Qt reports both for a file the current user owns, so an
// exact comparison with permissions() needs both; this is mode 0600.
static constexpr QFile::Permissions kOwner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
// Mode 0644, readable by group and others: the state the permission checks must notice.
static constexpr QFile::Permissions kEveryone = kOwner | QFile::ReadGroup | QFile::ReadOther;

void TestSecrets::init()
{
    // Assigning a new directory destroys the old one first, so no file carries over from the
    // previous test.
    dir_ = std::make_unique<QTemporaryDir>();
    // Settings::FilePath() resolves under this directory, as the first test verifies, so no test
    // touches the real user settings.
    qputenv("XDG_CONFIG_HOME", dir_->filePath(QStringLiteral("config")).toLocal8Bit());
    // A value left in the developer's environment could otherwise supply a password, host or TLS
    // choice and change the outcome.
    for (const char* v : {"TENDARO_DB_PASSWORD", "TENDARO_DB_PASSWORD_FILE", "TENDARO_DB_TLS", "TENDARO_DB_TLS_CA",
                          "TENDARO_DB_USER", "TENDARO_DB_HOST"})
        qunsetenv(v);
    // The previous mask is kept so that cleanup() can restore it for whatever runs after this
    // test.
    umask_ = ::umask(022); // as on most machines: new files readable by everyone
}

void TestSecrets::cleanup()
{
    ::umask(umask_);
    qunsetenv("XDG_CONFIG_HOME");
    // The remaining variables are not reset here; the next init() clears them.
    qunsetenv("TENDARO_DB_PASSWORD");
}

QString TestSecrets::Write(const QString& name, const QByteArray& content, QFile::Permissions permissions)
{
    const QString path = dir_->filePath(name);
    // Creates nested paths such as config/tendaro before the file is opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    // Applied only after writing, so it overrides the mode that umask 022 gave to the new file.
    f.setPermissions(permissions);
    return path;
}

static bool Load(const QStringList& arguments, Settings& out, QString& message, int& code)
{
    // Puts a program name in front as the first argument, so callers list only the options.
    return Settings::Load(QStringList{QStringLiteral("tendaro")} + arguments, out, message, code);
}

void TestSecrets::savedSettingsAreForTheOwnerOnly()
{
    // Guards the redirect: without it the saves below would write the real settings file.
    QVERIFY(Settings::FilePath().startsWith(dir_->path()));
    // Written owner-only so that this password file is not reported as open to others later.
    const QString passwordFile = Write(QStringLiteral("caja1.pass"), "n0-la-veas\n", kOwner);
    Settings s;
    QString message;
    int code = -1;
    // A first file: made for its owner only.
    QVERIFY(!Load({"--db-host", "db.tienda.lan,db2:3307", "--db-user", "caja1", "--save-settings"}, s, message, code));
    // With --save-settings, Load returns false even when it succeeds: the run stops with code 0
    // and a message that names the saved file.
    QCOMPARE(code, 0);
    QCOMPARE(message, QStringLiteral("Configuración guardada en %1\n").arg(Settings::FilePath()));
    // Owner-only, although umask 022 would have made a new file readable by everyone.
    QCOMPARE(QFileInfo(Settings::FilePath()).permissions(), kOwner);
    // One left readable by everyone: closed before the new settings go in, the others kept.
    QFile::setPermissions(Settings::FilePath(), kEveryone);
    // This save must keep the host and user from the first one. The password file also serves as
    // the CA path, which turns TLS on, as checked below.
    QVERIFY(
        !Load({"--db-password-file", passwordFile, "--db-tls-ca", passwordFile, "--save-settings"}, s, message, code));
    QCOMPARE(code, 0);
    QCOMPARE(QFileInfo(Settings::FilePath()).permissions(), kOwner);

    Settings read;
    // No options: everything here comes back from the saved file.
    QVERIFY2(Load({}, read, message, code), qPrintable(message));
    QCOMPARE(read.DbHost, QStringLiteral("db.tienda.lan,db2:3307"));
    QCOMPARE(read.DbUser, QStringLiteral("caja1"));
    QCOMPARE(read.DbPasswordFile, passwordFile);
    // The password is read from its file with the line end removed; the file itself is not stored
    // in the settings.
    QCOMPARE(read.DbPassword, QStringLiteral("n0-la-veas"));
    QVERIFY(read.DbTls);
    // Only the path of the password file was saved, never the password.
    QVERIFY(!read.FileHoldsPassword);
    // Both the settings file and the password file are now owner-only.
    QVERIFY(read.SecretFilesOpenToOthers().isEmpty());
}

void TestSecrets::passwordFromAFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("password");
    QTest::newRow("line") << QByteArray("s3cr3t\n") << "s3cr3t";
    // The carriage return of a Windows line end is dropped along with the newline.
    QTest::newRow("written on Windows") << QByteArray("s3cr3t\r\n") << "s3cr3t";
    QTest::newRow("no line end") << QByteArray("s3cr3t") << "s3cr3t";
    // Only the first line counts, and blanks around the password stay, so the reader does not
    // trim.
    QTest::newRow("blanks kept, first line only") << QByteArray(" con espacio \notra\n") << " con espacio ";
    QTest::newRow("accents") << QByteArray("contraseña\n") << "contraseña";
}

void TestSecrets::passwordFromAFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, password);
    const QString file = Write(QStringLiteral("secreto"), content, kOwner);
    // The file wins over a password given in the environment.
    qputenv("TENDARO_DB_PASSWORD", "otra");
    Settings s;
    QString message;
    int code = -1;
    QVERIFY2(Load({"--db-password-file", file}, s, message, code), qPrintable(message));
    QCOMPARE(s.DbPassword, password);
}

void TestSecrets::refusedSettings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    // A password given as an option is refused, and the message names the option.
    QTest::newRow("password on the command line") << QStringList{"--db-password", "kqpz"} << "db-password";
    QTest::newRow("missing password file") << QStringList{"--db-password-file", "/nonexistent/caja.pass"}
                                           << "No se puede leer el archivo de la contraseña";
    QTest::newRow("missing CA file") << QStringList{"--db-tls-ca", "/nonexistent/ca.pem"}
                                     << "No se puede leer el certificado de la autoridad";
    QTest::newRow("TLS neither yes nor no")
        << QStringList{"--db-tls", "quizas"} << "Valor inválido para la conexión cifrada";
    // A wait of zero seconds is refused and echoed back in the message.
    QTest::newRow("till's wait of no seconds")
        << QStringList{"--db-timeout", "0"} << "Tiempo de espera del servidor inválido: 0";
    QTest::newRow("reports' wait not a number")
        << QStringList{"--db-report-timeout", "mucho"} << "Tiempo de espera de los reportes inválido: mucho";
    // 1000 is out of range for a till number.
    QTest::newRow("till number too large") << QStringList{"--till-number", "1000"} << "Número de caja inválido: 1000";
}

void TestSecrets::refusedSettings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    Settings s;
    QString message;
    int code = -1;
    // --save-settings is added to prove that refusal happens before anything is written.
    QVERIFY(!Load(arguments + QStringList{"--save-settings"}, s, message, code));
    // Code 2 marks bad input, unlike the code 0 of a successful save.
    QCOMPARE(code, 2);
    QVERIFY2(message.contains(says), qPrintable(message));
    QVERIFY(!QFile::exists(Settings::FilePath())); // nothing saved
}

void TestSecrets::tlsSettings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("withCa");
    // Without a setting from any source, TLS stays off.
    QTest::newRow("default") << QStringList{} << QByteArray() << QByteArray() << false << false;
    QTest::newRow("command line") << QStringList{"--db-tls", "yes"} << QByteArray() << QByteArray() << true << false;
    // The environment variable accepts a Spanish yes.
    QTest::newRow("environment") << QStringList{} << QByteArray("sí") << QByteArray() << true << false;
    QTest::newRow("file") << QStringList{} << QByteArray() << QByteArray("[db]\ntls=true\n") << true << false;
    // The command line overrides the settings file.
    QTest::newRow("command line over file")
        << QStringList{"--db-tls", "no"} << QByteArray() << QByteArray("[db]\ntls=yes\n") << false << false;
    // Naming a CA turns TLS on even against an explicit no.
    QTest::newRow("a CA implies TLS") << QStringList{"--db-tls", "no", "--db-tls-ca", "CA"} << QByteArray()
                                      << QByteArray() << true << true;
}

void TestSecrets::tlsSettings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, environment);
    QFETCH(QByteArray, file);
    QFETCH(bool, tls);
    QFETCH(bool, withCa);
    // This one-line file is accepted by Load, so the certificate content is not examined at load
    // time.
    const QString ca = Write(QStringLiteral("ca.pem"), "-----BEGIN CERTIFICATE-----\n", kEveryone);
    arguments.replaceInStrings(QStringLiteral("CA"), ca);
    // An empty value means the row leaves the variable unset.
    if (!environment.isEmpty())
        qputenv("TENDARO_DB_TLS", environment);
    // The path where Settings reads its file under the XDG config home.
    if (!file.isEmpty())
        Write(QStringLiteral("config/tendaro/tendaro.conf"), file, kOwner);
    Settings s;
    QString message;
    int code = -1;
    QVERIFY2(Load(arguments, s, message, code), qPrintable(message));
    // Cleared before the comparisons, since a failing QCOMPARE returns at once and would skip this
    // line.
    qunsetenv("TENDARO_DB_TLS");
    QCOMPARE(s.DbTls, tls);
    // The CA path is kept only when one was given; otherwise it stays empty.
    QCOMPARE(s.DbTlsCa, withCa ? ca : QString());
}

void TestSecrets::filesOpenToOthersAreReportedAndTightened_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QFile::Permissions>("settingsMode");
    QTest::addColumn<QFile::Permissions>("passwordFileMode");
    QTest::addColumn<QStringList>("open"); // "settings", "password"
    QTest::addColumn<MsgAnswer>("answer");
    // The password sits inside a settings file that others can read, so that file is reported.
    QTest::newRow("settings with the password, open")
        << QByteArray("[db]\npassword=kqpz\n") << kEveryone << kOwner << QStringList{"settings"} << MsgAnswer::Yes;
    QTest::newRow("left open when the user says no")
        << QByteArray("[db]\npassword=kqpz\n") << kEveryone << kOwner << QStringList{"settings"} << MsgAnswer::No;
    // An open settings file holding only the path of an owner-only password file reveals nothing,
    // so nothing is reported.
    QTest::newRow("settings without the password, open") << QByteArray("[db]\nuser=caja1\npassword_file=PASS\n")
                                                         << kEveryone << kOwner << QStringList{} << MsgAnswer::Yes;
    QTest::newRow("password file open") << QByteArray("[db]\npassword_file=PASS\n") << kOwner << kEveryone
                                        << QStringList{"password"} << MsgAnswer::Yes;
    QTest::newRow("both open") << QByteArray("[db]\npassword=x\npassword_file=PASS\n") << kEveryone << kEveryone
                               << QStringList{"settings", "password"} << MsgAnswer::Yes;
    // Only read access for others counts: a group-readable file is not reported.
    QTest::newRow("group may read, others not")
        << QByteArray("[db]\npassword=x\n") << (kOwner | QFile::ReadGroup) << kOwner << QStringList{} << MsgAnswer::Yes;
}

void TestSecrets::filesOpenToOthersAreReportedAndTightened()
{
    QFETCH(QByteArray, settings);
    QFETCH(QFile::Permissions, settingsMode);
    QFETCH(QFile::Permissions, passwordFileMode);
    QFETCH(QStringList, open);
    QFETCH(MsgAnswer, answer);
    // Written first, so that its real path can go into the settings file.
    const QString passwordFile = Write(QStringLiteral("caja.pass"), "x\n", passwordFileMode);
    const QString settingsFile = Write(QStringLiteral("config/tendaro/tendaro.conf"),
                                       settings.replace("PASS", passwordFile.toUtf8()), settingsMode);
    QStringList expected;
    // The list order is settings file first, then password file, the order
    // SecretFilesOpenToOthers() must return, because the comparison is order-sensitive.
    for (const QString& which : open)
        expected << (which == QStringLiteral("settings") ? settingsFile : passwordFile);

    AppGlobals g;
    // Records each message and answers from a queue, so no real dialog is shown.
    ScriptedDialogs dialogs;
    g.dialogs = &dialogs;
    QString message;
    int code = -1;
    QVERIFY2(Load({}, g.Config, message, code), qPrintable(message));
    QCOMPARE(g.Config.SecretFilesOpenToOthers(), expected);
    // Queued before the check, which consumes one answer for its single prompt.
    dialogs.answers.push_back(answer);
    RevisaPermisosSecretos(g);
    // When nothing is open, the check must not prompt at all.
    if (expected.isEmpty()) {
        QVERIFY(dialogs.messages.isEmpty());
        return;
    }
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].title, QStringLiteral("Contraseña a la vista"));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(dialogs.messages[0].buttons, MsgButtons::YesNo);
    // One message lists every open file on its own indented line and uses the singular or plural
    // wording by count: one file gives the singular.
    QCOMPARE(dialogs.messages[0].text,
             QStringLiteral("Otros usuarios de esta computadora pueden leer la contraseña de la base de datos en:\n") +
                 QStringLiteral("    ") + expected.join(QStringLiteral("\n    ")) +
                 QStringLiteral("\n\n¿Desea que sólo usted pueda leer %1?")
                     .arg(expected.size() == 1 ? QStringLiteral("ese archivo") : QStringLiteral("esos archivos")));
    for (const QString& path : expected) {
        const QFile::Permissions now = QFileInfo(path).permissions();
        // A Yes removes read access for others from each listed file; a No leaves the file as it
        // was.
        QCOMPARE(bool(now & QFile::ReadOther), answer == MsgAnswer::No);
    }
    // Once settled, the next start says nothing.
    if (answer == MsgAnswer::Yes) {
        // The tightened files are no longer reported, so a second check adds no message.
        QVERIFY(g.Config.SecretFilesOpenToOthers().isEmpty());
        RevisaPermisosSecretos(g);
        QCOMPARE(dialogs.messages.size(), 1);
    }
}

QTEST_GUILESS_MAIN(TestSecrets)
#include "tst_secrets.moc"
