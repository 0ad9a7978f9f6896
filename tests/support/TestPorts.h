#pragma once

#include "base/AppExit.h"
#include "base/Clock.h"
#include "base/Dialogs.h"
#include "base/Launcher.h"
#include "print/RecordingPrintSurface.h"
#include "print/TicketPrinter.h"

#include <QList>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>

// Message boxes and input dialogs answered from a script. Every message is recorded with its
// text, icon, buttons and title (an empty title means the application title). Without a queued
// answer a box answers as Enter would: its default button (Ok, or Yes).
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
        QString title;
    };

    MsgAnswer Message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;
    // An answer longer than maxLength is cut to it, as the box stops taking characters there.
    std::optional<QString> InputText(const QString& prompt, const QString& title, const QString& defaultText,
                                     bool password, int maxLength) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& start) override;

    QVector<Shown> messages;
    std::deque<MsgAnswer> answers;               // next answers for message boxes
    std::deque<std::optional<QString>> inputs;   // next answers for input dialogs (nullopt = cancel)
    QStringList prompts;                         // prompts of the input dialogs shown
    QVector<int> maxLengths;                     // the limit of each input dialog shown (0: none)
    std::deque<std::optional<QString>> folders;  // next folders picked (nullopt = cancel); none left: cancel
    QStringList folderStarts;                    // where each folder dialog started
    std::function<void(const Shown&)> onMessage; // runs while a box is "open"

    // The waiting notice: recorded, then `attempt` runs up to waitAttempts times (onWait(n) before
    // the n-th, from 1, lets a test bring the server back); false when it never went through.
    struct Wait {
        QString text;
        QStringList details; // the first detail, then the one after each failed attempt
        int attempts = 0;
    };
    bool WaitForServer(const QString& text, const QString& detail,
                       const std::function<bool(QString& detail)>& attempt) override;
    QVector<Wait> waits;
    int waitAttempts = 5;
    std::function<void(int attempt)> onWait;

    QStringList Texts() const;
    QString LastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void Clear()
    {
        messages.clear();
        prompts.clear();
        waits.clear();
    }
};

class FakeClock : public Clock {
public:
    QDateTime now = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    QDateTime Now() const override { return now; }
    void Set(const QDateTime& t) { now = t; }
};

class RecordingLauncher : public Launcher {
public:
    struct Call {
        QString program;
        QStringList arguments;
        bool detached;
    };
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    void Start(const QString& program, const QStringList& arguments, std::function<void(const QString&)> onOutput,
               std::function<void(int)> onFinished) override;

    QVector<Call> calls;
    // Output and exit code given to every Start.
    QString output;
    int exitCode = 0;
};

class RecordingAppExit : public AppExit {
public:
    void EndProgram(int exitCode) override
    {
        ending = true;
        code = exitCode;
        ++requests;
    }
    bool Ending() const override { return ending; }
    bool ending = false;
    int code = -1;
    int requests = 0;
};

// A ticket printer that keeps every document it was given, in order.
class RecordingPrinter : public TicketPrinter {
public:
    QStringList installed{QStringLiteral("PDF"), QStringLiteral("EPSON_TM-T20")};
    QString current = QStringLiteral("PDF");
    // The next document fails after this many operations (-1: never); failToStart: BeginDocument fails.
    int failAfter = -1;
    bool failToStart = false;

    QStringList InstalledPrinters() const override { return installed; }
    QString CurrentPrinter() const override { return current; }
    bool SelectPrinter(const QString& name) override;
    std::unique_ptr<PrintSurface> BeginDocument(const QString& title) override;

    // Every document begun, ended or not.
    std::vector<std::shared_ptr<RecordingPrintSurface>> documents;
    QStringList titles;
    // Documents that reached EndDoc.
    int EndedCount() const;
    RecordingPrintSurface& Last() { return *documents.back(); }
};
