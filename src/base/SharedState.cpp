/*
 * Builds the dotted version text from the three build-time version numbers.
 */
#include "base/SharedState.h"

QString AppGlobals::VersionText()
{
    return QStringLiteral("%1.%2.%3").arg(TENDARO_VERSION_MAJOR).arg(TENDARO_VERSION_MINOR).arg(TENDARO_VERSION_PATCH);
}
