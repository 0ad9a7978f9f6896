#pragma once

#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <stdexcept>

// The server of tests/install/secure-server.sh: accounts and rights enforced, TLS with a
// certificate of its own CA. A test that cannot reach it fails.
struct SecureServer {
    static QString Dir()
    {
        return QProcessEnvironment::systemEnvironment().value(QStringLiteral("TENDARO_SECUREDB_DIR"));
    }
    static QString Read(const QString& name)
    {
        QFile f(Dir() + "/" + name);
        if (Dir().isEmpty() || !f.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                ("the secure test MariaDB is not running (no " + f.fileName() + "); run the tests through ctest")
                    .toStdString());
        return QString::fromUtf8(f.readAll()).trimmed();
    }
    static unsigned Port() { return Read(QStringLiteral("port")).toUInt(); }
    static QString AdminUser() { return QStringLiteral("admin"); }
    static QString AdminPassword() { return Read(QStringLiteral("admin.pass")); }
    static QString AdminPasswordFile() { return Dir() + "/admin.pass"; }
    // The CA that signed the server's certificate, and one that did not.
    static QString Ca() { return Dir() + "/certs/ca.pem"; }
    static QString OtherCa() { return Dir() + "/certs/otra-ca.pem"; }
};
