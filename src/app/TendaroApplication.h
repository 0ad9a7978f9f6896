#pragma once

#include <QApplication>

struct AppGlobals;

// The application object: turns a database failure that no screen handled into the one
// "show number and description, end the program" policy.
class TendaroApplication : public QApplication {
public:
    TendaroApplication(int& argc, char** argv);
    void SetGlobals(AppGlobals* g) { g_ = g; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    AppGlobals* g_ = nullptr;
};
