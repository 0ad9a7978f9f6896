#pragma once

#include <QString>
#include <QVector>
#include <optional>

// One database server of the settings: a host and its port.
struct DbServer {
    QString host;
    unsigned port = 3306;

    // "db2:3307"; an IPv6 address in brackets.
    QString Text() const;
    bool operator==(const DbServer&) const = default;
};

// The servers of a cluster as the settings give them: "db1,db2:3307,db3". Blanks around the
// entries are dropped; an entry without a port takes the default port. A single host is a list
// of one.
class DbServerList {
public:
    // The servers, or nullopt with a Spanish `error` naming the faulty entry (an empty entry, a
    // bad port). A blank text gives an empty list.
    static std::optional<QVector<DbServer>> Parse(const QString& text, unsigned defaultPort, QString* error = nullptr);
};
