#pragma once

#include "print/DireccionImpresora.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QVector>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class QObject;

// The jobs of one counter device, sent in order by a thread of their own so a device that does not
// answer never holds up the screen. Before a job that asks for it the printer is asked for its
// state (DLE EOT); a job costs at most kPlazo, connection and status included. What became of
// each job is told on the thread of `context`.
class EscPosQueue {
public:
    static constexpr std::chrono::milliseconds kPlazo{4000};

    struct Job {
        QString titulo;
        QByteArray bytes;
        bool preguntaEstado = true; // ask the printer's state first
        bool documento = true;      // a document (kept for a reprint when it fails), not a drawer pulse
    };
    struct Resultado {
        QVector<Job> fallidos; // the job that failed and those that were waiting behind it
        QString falla;         // why, in Spanish: "no tiene papel", "no responde"...
        bool ok = true;
    };
    using Aviso = std::function<void(const Resultado&)>;

    EscPosQueue(QObject* context, Aviso aviso);
    ~EscPosQueue();
    EscPosQueue(const EscPosQueue&) = delete;
    EscPosQueue& operator=(const EscPosQueue&) = delete;

    void SetDireccion(const DireccionImpresora& a);
    void Envia(Job job);
    // No job waiting or being sent.
    bool Libre() const;

private:
    void Trabaja();
    // Sends one job; empty when it went out, otherwise why not.
    QString Manda(const DireccionImpresora& a, const Job& job);

    QPointer<QObject> context_;
    Aviso aviso_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    DireccionImpresora direccion_;
    bool ocupado_ = false;
    bool fin_ = false;
    std::thread thread_;
};
