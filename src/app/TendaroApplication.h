#pragma once

#include <QApplication>

struct AppGlobals;

// The application object: turns a database failure (or any other exception) that no screen
// handled into the one "show what failed, end the program" policy; a printer failure is shown.
class TendaroApplication : public QApplication {
public:
    TendaroApplication(int& argc, char** argv);
    void SetGlobals(AppGlobals* g) { g_ = g; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    AppGlobals* g_ = nullptr;
};
