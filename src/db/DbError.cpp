#include "db/DbError.h"

bool DbError::IsConnectionLost() const
{
    switch (number_) {
    case 1053: // the server is shutting down
    case 1927: // the connection was killed
    case 2002: // no server at the socket or address
    case 2003: // the host does not answer
    case 2005: // unknown host
    case 2006: // gone away
    case 2013: // lost during the statement
    case 2055: // lost while reading or writing
        return true;
    default:
        return false;
    }
}

bool DbError::IsConflict() const
{
    return number_ == 1213 || number_ == 1205 || IsTriggerLoadFailure();
}

bool DbError::IsTriggerLoadFailure() const
{
    // Seen on cluster nodes under load ("Unknown trigger has an error in its body: 'Query was
    // empty'"), while they also applied the other node's writes to the same table.
    return number_ == 1064 && description_.startsWith(QLatin1String("Unknown trigger has an error in its body"));
}

QString DbError::UserText() const
{
    if (outcomeUnknown_)
        return QStringLiteral("Se perdió la conexión con el servidor de la base de datos mientras se guardaba.\n"
                              "No se sabe si el cambio quedó guardado: verifique antes de repetirlo.");
    if (IsConnectionLost())
        return QStringLiteral("No hay conexión con el servidor de la base de datos.\n"
                              "La caja espera al servidor: lo capturado no se pierde y se intentará de nuevo al "
                              "continuar.");
    if (IsConflict())
        return QStringLiteral("Otra caja modificaba los mismos datos al mismo tiempo y no se pudo guardar.\n"
                              "Intente de nuevo.");
    return QStringLiteral("Error de la base de datos.");
}

QString DbError::Detail() const
{
    return QStringLiteral("Error %1: %2").arg(number_).arg(description_);
}
