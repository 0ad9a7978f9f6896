#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starting outside programs: always a program and its own argument list, never a shell.
class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts the program and returns at once; false when it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;

    // Starts the program and hands its output (stdout and stderr merged) to onOutput as it
    // arrives, then its exit code to onFinished (-1 when it could not be started). Returns at once.
    virtual void Start(const QString& program, const QStringList& arguments,
                       std::function<void(const QString& output)> onOutput,
                       std::function<void(int exitCode)> onFinished) = 0;
};

class ProcessLauncher : public Launcher {
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    void Start(const QString& program, const QStringList& arguments, std::function<void(const QString&)> onOutput,
               std::function<void(int)> onFinished) override;
};
