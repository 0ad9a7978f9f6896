/*
 * Turns a failed database statement into an error dialog; LeeOAvisa wraps one step so that a
 * DbError becomes that dialog and a false result.
 */
#include "catalog/AvisoFalla.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "db/DbError.h"

void AvisaFalla(AppGlobals& g, const QString& queNoSeHizo, const DbError& e)
{
    g.dialogs->Message(QStringLiteral("%1\n%2 - %3").arg(queNoSeHizo).arg(e.Number()).arg(e.Description()),
                       MsgIcon::Error);
}

bool LeeOAvisa(AppGlobals& g, const QString& queNoSeHizo, const std::function<void()>& lee)
{
    try {
        lee();
    } catch (const DbError& e) {
        AvisaFalla(g, queNoSeHizo, e);
        return false;
    }
    return true;
}
