#pragma once

#include <QString>
#include <QStringList>

// What can be configured outside the database. Each value comes from the command line, else the
// environment (TENDARO_*), else the settings file (~/.config/tendaro/tendaro.conf), else the
// default below.
struct Settings {
    // One host, or the servers of a cluster: "db1,db2:3307,db3" (entries without a port use DbPort).
    QString DbHost = QStringLiteral("localhost");
    unsigned DbPort = 3306;
    QString DbName = QStringLiteral("ventazupaco");
    QString DbUser = QStringLiteral("root");
    // Never taken from the command line, where every user of the machine can read it.
    QString DbPassword = QStringLiteral("kqpz");
    // When set, the password is the first line of this file (a till set up by a technician).
    QString DbPasswordFile;
    // Connect only over TLS, checking the server's certificate (against DbTlsCa when set, which
    // implies DbTls, else against the machine's trusted authorities).
    bool DbTls = false;
    QString DbTlsCa;
    QString SupportEmail = QStringLiteral("soporte@tendaro.mx");
    // The nightly price synchronisation: a program and its arguments, started without a shell.
    QString SyncProgram = QStringLiteral("wsZupaco");
    QStringList SyncArguments;
    // When set, every print job is written as a PDF file in this folder instead of the printer.
    QString PrintPdfDir;
    // The host the sale screen's connectivity test starts with.
    QString PingHost = QStringLiteral("localhost");
    // Where spreadsheet exports are written; Load makes an empty one the user's documents folder.
    QString ExportDir;
    // How long the till waits for the server (to connect, to take a request, to answer) before it
    // counts it as gone and sells by itself: a hung server must not freeze the screen.
    unsigned DbTimeout = 3;
    // How long the back office's long reads (the board's year, a large report, the whole stock
    // listing) may wait for their answer: seconds on a server that is there, not a lost server.
    unsigned DbReportTimeout = 120;
    // This till's number: its folios read "C<n>-000123".
    unsigned TillNumber = 1;
    // The till's own files (local copy and journal); Load makes an empty one the user's data folder.
    QString LocalDir;

    // The counter's ESC/POS devices: the ticket printer when its address is direct
    // (socket://HOST:PORT or a device path), and an optional customer display at such an address.
    int PaperWidthMm = 80;                             // 80 or 58
    QString PrinterCodePage = QStringLiteral("PC858"); // PC850 or PC858
    bool QrAsImage = false;                            // for printers without their own QR command
    QString CustomerDisplay;                           // empty: none
    // The settings file read by Load, and whether it holds the database password.
    QString SettingsFile;
    bool FileHoldsPassword = false;

    // The settings file in the user's configuration directory.
    static QString FilePath();
    // The files holding the database password that other users of the machine can read: the
    // settings file when it holds the password, and the password file.
    QStringList SecretFilesOpenToOthers() const;
    // Writes `values` (file key -> text) into the settings file `path`, which is made, or kept,
    // readable and writable by its owner only. False with a Spanish `error` when it cannot.
    static bool SaveFile(const QString& path, const QList<QPair<QString, QString>>& values, QString* error);

    // Parses command line, environment and file. On --help, --version, --save-settings (which
    // writes the options given on the command line into the settings file) or a bad option fills
    // `message` and returns false (the caller prints it and exits, code in `exitCode`).
    static bool Load(const QStringList& arguments, Settings& out, QString& message, int& exitCode);
};
