#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

// A TCP relay on 127.0.0.1 in front of a server, that a test can stop and start again: stopped, it
// refuses new connections and cuts the ones it carries, as a server that went down; started, it
// relays again on the same port. Lets a test take the database away from one connection without
// stopping the server the other tests share.
class TcpRelay {
public:
    TcpRelay(const QString& targetHost, unsigned targetPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    unsigned Port() const { return port_; }
    void Start();
    void Stop();
    // The next time a client sends bytes holding `marker`, they reach the server, and once the
    // server has answered, that client is cut without the answer: the statement ran, and the
    // client cannot know.
    void CutAfter(const QByteArray& marker);
    // Hung, it keeps every connection open and carries nothing, as a server that stopped
    // answering without going away; no longer hung, it carries on.
    void Hang(bool hung);

private:
    void Loop(int listener);

    QString targetHost_;
    unsigned targetPort_;
    unsigned port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::atomic<bool> hung_{false};
    std::mutex mutex_;
    QByteArray cutMarker_;
    std::thread thread_;
};
