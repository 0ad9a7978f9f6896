#pragma once

#include <QObject>
#include <QTimer>

// Eats the rest of a burst of typing once the form it was meant for has closed: the phone number
// is taken on its tenth digit, and an eleventh typed (or a scanner's Enter) must not land in the
// next sale's code box. Lives on the application until no key has come for a moment.
class TragaTeclas : public QObject {
    Q_OBJECT
public:
    static constexpr int kSilencioMs = 400;

    // Starts eating keys (or keeps an eater already running).
    static void Activa();
    static bool Activo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TragaTeclas();
    QTimer silencio_;
};
