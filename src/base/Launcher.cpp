/*
 * Runs outside programs through QProcess, detached or watched until they end. Start allocates a
 * parentless QProcess that deletes itself once it reports an end, so the caller holds no handle to
 * it.
 */
#include "base/Launcher.h"

#include <QProcess>

bool ProcessLauncher::StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void ProcessLauncher::Start(const QString& program, const QStringList& arguments,
                            std::function<void(const QString&)> onOutput, std::function<void(int)> onFinished)
{
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(p, &QProcess::readyRead, p, [p, onOutput] {
        if (onOutput)
            onOutput(QString::fromLocal8Bit(p->readAll()));
    });
    // deleteLater waits for the event loop, so the process is still alive while this handler runs.
    QObject::connect(p, &QProcess::finished, p, [p, onFinished](int code, QProcess::ExitStatus) {
        if (onFinished)
            onFinished(code);
        p->deleteLater();
    });
    // Only a failure to start is answered here, with -1, because then finished never comes.
    QObject::connect(p, &QProcess::errorOccurred, p, [p, onFinished](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            if (onFinished)
                onFinished(-1);
            p->deleteLater();
        }
    });
    p->start(program, arguments);
}
