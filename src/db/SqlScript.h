#pragma once

#include <QString>
#include <QStringList>

// The statements of a script, split as the mariadb client splits them: at the delimiter (";" until
// a DELIMITER line changes it) outside quotes and comments, so that trigger bodies with
// BEGIN ... END stand in the same file that `mariadb db < file` reads. Empty statements are left
// out; comments stay inside the statement they are in.
QStringList SqlScriptStatements(const QString& script);
