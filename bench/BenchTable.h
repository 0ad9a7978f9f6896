#pragma once

#include "BenchDatabase.h"

#include "base/SharedState.h"
#include "db/DbConnection.h"
#include "support/TestPorts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What every row of the table works on: the generated shop, one connection as the program holds
// it, and the program's ports (message boxes are counted, never shown; print jobs are recorded).
struct BenchShop {
    BenchDatabase where = BenchDatabase::FromEnvironment();
    DbConnection db;
    ScriptedDialogs dialogs;
    FakeClock clock;
    RecordingLauncher launcher;
    RecordingAppExit exit;
    RecordingPrinter printer;
    AppGlobals g;

    BenchShop();
};

// One hot path: what a person does through the program, beside the bare statement(s) the program
// runs for it, on the same connection. Each repetition is timed on its own; the table shows the
// median (and the worst for keystrokes), their ratio and the process's peak memory on each side.
struct BenchRow {
    int order = 0;  // place in the table
    QString path;   // what the person does
    QString bareIs; // what the bare side runs
    int repetitions = 30;
    bool keystroke = false;                       // a search keystroke: also compared with the scan by code
    bool scan = false;                            // the scan by code the keystrokes are compared with
    bool memory = false;                          // each side's peak apart, freed heap given back first
    std::function<void(BenchShop&)> prepare;      // once, not timed
    std::function<void(BenchShop&, int)> setUp;   // before program repetition i, not timed
    std::function<void(BenchShop&, int)> program; // repetition i through the program
    std::function<void(BenchShop&, int)> bare;    // repetition i of the bare statements
    std::function<void(BenchShop&)> finish;       // once, not timed
};

// Rows register themselves from their own file (bench/rows_*.cpp):
//     static const BenchRowAdded added{{.order = 70, .path = "...", ...}};
// and the file is listed in bench/CMakeLists.txt.
struct BenchRowAdded {
    explicit BenchRowAdded(BenchRow row);
};

const std::vector<BenchRow>& BenchRows();

// Every keystroke of typing each text, from its `from`-th character up to its `upTo`-th.
QStringList Keystrokes(const QStringList& texts, int from, int upTo = 1000);
// The scan rows' codes: spread over the whole generated catalogue, the same sequence for each side.
QString CodeAt(int i);

// Lets the screen finish what a keystroke left it (its list laid out, then painted), untimed:
// until no event is left, a tenth of a second at most. One pass left the painting that the layout
// posts to the next keystroke's time.
void FlushScreen();
