#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <mutex>
#include <thread>

// What a counter printer made of an ESC/POS byte stream: its printed lines (the texts with their
// places in dots and their styles), QR codes, pictures, cuts and drawer pulses, in order.
struct EscPosPrinted {
    struct Run {
        double x = 0; // dots from the left edge
        QString text;
        double pitch = 9; // dots a character
        bool fontB = false;
        int width = 1, height = 1;
        bool bold = false;
        double End() const { return x + pitch * double(text.size()); }
        // "normal", "grande" (font A), "doble" (double width and height), with " negrita" when bold.
        QString Style() const;
    };
    struct Line {
        QVector<Run> runs; // left to right
        bool centred = false;
        // The words of the line in order; characters set closer than their pitch stay one word.
        QStringList Words() const;
        QString Text() const; // for messages: the words' runs joined by " | "
    };
    struct Event {
        enum Kind { Text, Qr, Picture, Cut, Drawer } kind;
        Line line;    // Text
        QString qr;   // Qr: the text stored for the code
        QImage image; // Picture
    };
    QVector<Event> events;
    int statusRequests = 0;
    int paperDots = 576;

    QVector<Line> Lines() const;
    // The printout as text: every character at its column of 9 dots (font B), a centred line
    // marked with "^" (for messages and for looking at).
    QStringList Picture() const;
    QStringList QrTexts() const;
    int Count(Event::Kind kind) const;
    // The events of each job: what comes up to and including each cut.
    QVector<EscPosPrinted> Jobs() const;
};

// Reads an ESC/POS stream as the printer would, on paper `paperDots` wide (text that passes the
// edge continues on the next line, as a printer does).
EscPosPrinted DecodeEscPos(const QByteArray& bytes, int paperDots = 576);

// The messages a pole display was sent: its two lines after each.
QVector<QStringList> DecodeDisplay(const QByteArray& bytes);

// A network ESC/POS printer on 127.0.0.1 for tests: keeps what it is sent and answers the status
// requests (DLE EOT) from its state. Mute, it takes connections and never reads nor answers;
// unplugged, it refuses them.
class FakeEscPosPrinter {
public:
    FakeEscPosPrinter();
    ~FakeEscPosPrinter();
    FakeEscPosPrinter(const FakeEscPosPrinter&) = delete;
    FakeEscPosPrinter& operator=(const FakeEscPosPrinter&) = delete;

    unsigned Port() const { return port_; }
    QString Address() const { return QStringLiteral("socket://127.0.0.1:%1").arg(port_); }

    void SetPaperOut(bool v) { paperOut_ = v; }
    void SetCoverOpen(bool v) { coverOpen_ = v; }
    void SetMute(bool v) { mute_ = v; }
    void Unplug();
    void Plug();

    // Everything received, status requests included.
    QByteArray Bytes() const;
    EscPosPrinted Printed(int paperDots = 576) const { return DecodeEscPos(Bytes(), paperDots); }
    int Connections() const { return connections_; }

private:
    void Loop(int listener);

    unsigned port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> paperOut_{false}, coverOpen_{false}, mute_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    QByteArray bytes_;
    std::thread thread_;
};
