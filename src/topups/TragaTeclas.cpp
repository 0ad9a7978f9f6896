/*
 * Swallows every key press, key release and shortcut override in the application through one event
 * filter parented to the application. Each swallowed key restarts a single-shot timer of
 * kSilencioMs; its timeout uninstalls and disposes of the filter. Activa and Activo find the
 * running filter as the application's direct TragaTeclas child.
 */
#include "topups/TragaTeclas.h"

#include <QCoreApplication>
#include <QEvent>

TragaTeclas::TragaTeclas() : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("TragaTeclas"));
    silencio_.setSingleShot(true);
    silencio_.setInterval(kSilencioMs);
    connect(&silencio_, &QTimer::timeout, this, [this] {
        QCoreApplication::instance()->removeEventFilter(this);
        // Unparenting at once makes Activo false and lets Activa start a new filter even before
        // deleteLater runs.
        setParent(nullptr);
        deleteLater();
    });
    QCoreApplication::instance()->installEventFilter(this);
    silencio_.start();
}

void TragaTeclas::Activa()
{
    if (auto* running = QCoreApplication::instance()->findChild<TragaTeclas*>(QString(), Qt::FindDirectChildrenOnly))
        running->silencio_.start();
    else
        new TragaTeclas();
}

bool TragaTeclas::Activo()
{
    return QCoreApplication::instance()->findChild<TragaTeclas*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool TragaTeclas::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        silencio_.start(); // the burst goes on
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
