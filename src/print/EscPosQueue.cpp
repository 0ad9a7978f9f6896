/*
 * Runs one worker thread that takes jobs from a deque shared under `mutex_` and sends each to the
 * address that is current when the job is taken. Envia appends a job and wakes the thread. Trabaja
 * waits, pops a job and calls Manda. On failure it also drains every waiting job into the result,
 * then posts that result to the thread of `context_`. Manda opens the link, may read three status
 * bytes, and writes the job, all under one deadline.
 */
#include "print/EscPosQueue.h"

#include "print/EscPos.h"
#include "print/EscPosLink.h"

#include <QMetaObject>
#include <QObject>
#include <csignal>
#include <pthread.h>

EscPosQueue::EscPosQueue(QObject* context, Aviso aviso) : context_(context), aviso_(std::move(aviso))
{
    // Started in the body, once every member exists, because Trabaja reads them at once.
    thread_ = std::thread([this] { Trabaja(); });
}

EscPosQueue::~EscPosQueue()
{
    {
        std::lock_guard lock(mutex_);
        // Waiting jobs are dropped, and `fin_` makes the worker return at its next wait even if
        // jobs remain.
        fin_ = true;
        jobs_.clear();
    }
    cv_.notify_all();
    thread_.join(); // a job under way ends by its deadline
}

void EscPosQueue::SetDireccion(const DireccionImpresora& a)
{
    std::lock_guard lock(mutex_);
    // Applies from the next job taken; a job being sent keeps the copy it took.
    direccion_ = a;
}

void EscPosQueue::Envia(Job job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    cv_.notify_all();
}

bool EscPosQueue::Libre() const
{
    std::lock_guard lock(mutex_);
    // `ocupado_` covers the time after a job leaves the deque until its result is posted.
    return jobs_.empty() && !ocupado_;
}

void EscPosQueue::Trabaja()
{
    // A device or pipe closed under a write must fail that write, not end the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        Job job;
        DireccionImpresora a;
        {
            std::unique_lock lock(mutex_);
            // `fin_` is tested before the deque, so ending wins over jobs still waiting.
            cv_.wait(lock, [this] { return fin_ || !jobs_.empty(); });
            if (fin_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            a = direccion_;
            // The address is copied under the lock so SetDireccion on another thread cannot change
            // it mid-send.
            ocupado_ = true;
        }
        Resultado r;
        r.falla = Manda(a, job);
        r.ok = r.falla.isEmpty();
        if (!r.ok) {
            // What waits behind a job that failed would fail alike: one message for all of them.
            std::lock_guard lock(mutex_);
            // The failed job comes first, then the waiting ones in order, so sending them again
            // keeps their order.
            r.fallidos.append(job);
            while (!jobs_.empty()) {
                r.fallidos.append(std::move(jobs_.front()));
                jobs_.pop_front();
            }
        }
        if (context_ && aviso_) {
            // The lambda takes copies of `aviso_` and `r`, so it runs on the context's thread
            // after this loop has moved on.
            QMetaObject::invokeMethod(
                context_.data(), [aviso = aviso_, r] { aviso(r); }, Qt::QueuedConnection);
        }
        std::lock_guard lock(mutex_);
        ocupado_ = false;
    }
}

QString EscPosQueue::Manda(const DireccionImpresora& a, const Job& job)
{
    // One deadline for open, status and write together: the job costs at most kPlazo.
    const EscPosLink::Plazo plazo = std::chrono::steady_clock::now() + kPlazo;
    EscPosLink link;
    QString falla;
    if (!link.Open(a, plazo, falla))
        return falla;
    if (job.preguntaEstado && link.CanAnswer()) {
        // A device file that does not answer soon is one whose driver keeps the answer to itself.
        const EscPosLink::Plazo espera =
            link.MustAnswer() ? plazo : std::min(plazo, std::chrono::steady_clock::now() + std::chrono::seconds(1));
        unsigned char answers[3] = {0, 0, 0};
        // Each request reads one byte. If a request gets no byte, the loop stops with `answered`
        // false and the later requests are not sent.
        const int asks[3] = {1, 2, 4};
        bool answered = true;
        for (int i = 0; i < 3 && answered; ++i) {
            if (!link.Write(EscPos::StatusRequest(asks[i]), plazo, falla))
                return falla;
            const std::optional<unsigned char> b = link.ReadByte(espera);
            answered = b.has_value();
            if (b)
                answers[i] = *b;
        }
        // A link that need not answer just skips the status check when it stays silent.
        if (!answered && link.MustAnswer())
            return QStringLiteral("no responde (%1)").arg(a.Texto());
        if (answered) {
            const EscPos::Status s = EscPos::ReadStatus(answers[0], answers[1], answers[2]);
            if (s.paperOut)
                return QStringLiteral("no tiene papel");
            if (s.coverOpen)
                return QStringLiteral("tiene la tapa abierta");
            if (s.offline)
                return QStringLiteral("está fuera de línea");
        }
    }
    if (!link.Write(job.bytes, plazo, falla))
        return falla;
    return QString();
}
