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
    QString DbPassword = QStringLiteral("kqpz");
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
    // This till's number: its folios read "C<n>-000123".
    unsigned TillNumber = 1;
    // The till's own files (local copy and journal); Load makes an empty one the user's data folder.
    QString LocalDir;

    // The settings file in the user's configuration directory.
    static QString FilePath();
    // Parses command line, environment and file. On --help or a bad option fills `message`
    // and returns false (the caller prints it and exits, code in `exitCode`).
    static bool Load(const QStringList& arguments, Settings& out, QString& message, int& exitCode);
};
