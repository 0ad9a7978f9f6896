/*
 * Marks the program as ending, then leaves the event loop, or the process when no application
 * exists.
 */
#include "base/AppExit.h"

#include <QCoreApplication>
#include <cstdlib>

void QtAppExit::EndProgram(int exitCode)
{
    ending_ = true;
    if (QCoreApplication::instance())
        QCoreApplication::exit(exitCode);
    else
        std::exit(exitCode);
}
