#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class DbConnection;
class Diario;
class CopiaLocal;

// The till's sender, on a thread of its own so the screen never waits for it: each round it looks
// for a server, sends the journal in order, and brings the local copy up to date (first thing, then
// every few minutes). Its own connection and its own handles on the till's files.
class Enviador : public QObject {
    Q_OBJECT
public:
    struct Ajustes {
        QString host, user, password, database;
        unsigned port = 3306;
        unsigned timeout = 3;
        QString carpeta;
        unsigned caja = 1; // the till's number, in its folios
    };
    explicit Enviador(Ajustes a, QObject* parent = nullptr);
    ~Enviador() override;

public slots:
    // One round; `copiaYa` brings the copy up to date now (a login) rather than when it is due.
    void Revisa(bool copiaYa = false);

signals:
    void Estado(bool servidor, int pendientes);

private:
    Ajustes a_;
    std::unique_ptr<DbConnection> db_;
    std::unique_ptr<Diario> diario_;
    std::unique_ptr<CopiaLocal> copia_;
    QElapsedTimer desdeCopia_;
    bool foliosAlcanzados_ = false;
};
