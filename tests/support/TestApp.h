#pragma once

#include "app/MDIPrincipal.h"
#include "base/SharedState.h"
#include "kit/FormBase.h"
#include "support/RecordingSpreadsheet.h"
#include "support/TestDatabase.h"
#include "support/TestPorts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

// A whole program for a screen test: a fresh database, the recording ports, the globals wired to
// them and a main window (not started: the test opens the screens it needs).
struct TestApp {
    TestApp();
    ~TestApp();

    TestDatabase database;
    ScriptedDialogs dialogs;
    FakeClock clock;
    RecordingLauncher launcher;
    RecordingAppExit exit;
    RecordingPrinter printer;
    RecordingSpreadsheet spreadsheet;
    AppGlobals g;
    std::unique_ptr<MDIPrincipal> main;

    DbConnection& Db() { return database.Db(); }

    // An open (not closed) screen of the given class, the most recently opened first.
    template <class T> T* Find(const QString& objectName = QString()) const
    {
        const auto subs = main->Area()->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
            auto* f = qobject_cast<T*>((*it)->widget());
            if (f && !f->IsClosed() && (objectName.isEmpty() || f->objectName() == objectName))
                return f;
        }
        return nullptr;
    }

    // Logs a user in without the login screen: sets the user globals and an open shift.
    void LogInAs(const QString& username, const QString& nivel, double shiftId);
    // Inserts a user whose password is stored as an argon2id hash.
    void AddUser(const QString& username, const QString& password, const QString& nivel, int enSistema = 0);
};

// The argon2id hash of a password, as the login stores it.
QString HashPasswordForTest(const QString& password);
