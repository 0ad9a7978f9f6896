#pragma once

#include "print/DireccionImpresora.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

// One connection to a counter device: a TCP connection to its raw port, or its device file. Every
// call waits at most until the deadline it is given; failures come back as a Spanish reason.
class EscPosLink {
public:
    using Plazo = std::chrono::steady_clock::time_point;

    EscPosLink() = default;
    ~EscPosLink();
    EscPosLink(const EscPosLink&) = delete;
    EscPosLink& operator=(const EscPosLink&) = delete;

    bool Open(const DireccionImpresora& a, Plazo plazo, QString& falla);
    bool Write(const QByteArray& bytes, Plazo plazo, QString& falla);
    // One byte the device sent, or none by the deadline.
    std::optional<unsigned char> ReadByte(Plazo plazo);
    // Whether the device can answer a status request: a network printer, or a device file opened
    // for reading too (a pipe cannot).
    bool CanAnswer() const { return canAnswer_; }
    // A network printer must answer; a device file may not (a USB printer's driver often does not).
    bool MustAnswer() const { return socket_; }
    void Close();

private:
    int fd_ = -1;
    bool canAnswer_ = false;
    bool socket_ = false;
};
