#include "app/TendaroApplication.h"

#include "app/Startup.h"
#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "db/DbError.h"
#include "print/PrintSurface.h"

TendaroApplication::TendaroApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TendaroApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        if (g_)
            ReportUnhandledDbError(*g_, e);
    } catch (const PrintError& e) {
        // A printer problem nobody caught: tell the cashier; the sale data is already stored.
        if (g_ && g_->dialogs)
            g_->dialogs->Message(e.Message(), MsgIcon::Error);
    } catch (const std::exception& e) {
        // Anything else (password hashing out of memory, say) ends the program the same way.
        if (g_)
            ReportUnhandledError(*g_, e);
    }
    return false;
}
