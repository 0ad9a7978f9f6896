#pragma once

#include "offline/BaseLocal.h"

#include <QString>
#include <QVector>
#include <optional>

class DbConnection;

// What a sale needs when no server answers, on the till's own disk (SQLite, readable by its user
// only): the articles (id, code, name, the four prices, section, stock as last seen), the sections,
// the time bands, the branch, the printer choice, and the users who logged in on this till (their
// argon2id hashes and levels only). Brought up to date from the articles' change mark, so a look
// reads only what changed since the last one. One object per thread.
class CopiaLocal : private BaseLocal {
public:
    bool Abre(const QString& carpeta, QString* error = nullptr);
    bool Abierta() const { return Conectada(); }

    // Brings the copy up to date from the server; returns how many articles came in. Raises
    // DbError while the server is away (the copy keeps what it had).
    int Actualiza(DbConnection& db);
    // Whether the copy was ever filled.
    bool Llena() const;

    struct Articulo {
        qint64 idArticulo = 0;
        QString codigo;
        QString articulo;
        std::optional<double> precio; // in the band asked for; none when the article has none
        double existencia = 0;
        qint64 seccion = 0;
    };
    std::optional<Articulo> PorCodigo(const QString& codigo, int band) const;
    // At most `maximo` articles whose name holds `texto`, in name order.
    QVector<Articulo> PorNombre(const QString& texto, int band, int maximo = 20) const;
    std::optional<QString> NombreSeccion(qint64 idSeccion) const;
    // The section name of an article.
    std::optional<QString> SeccionDelArticulo(qint64 idArticulo) const;

    struct Horario {
        int horario = 0;
        double inicial = 0, final_ = 0;
    };
    QVector<Horario> Horarios() const;

    struct Sucursal {
        QString sucursal, domicilio, footer, wifiSsid, wifiPassword;
        int imprimirQr = 0;
    };
    std::optional<Sucursal> LaSucursal() const;
    QString Impresora() const;

    // A user who logged in on this till: the hash of the password that worked, and the level.
    void GuardaUsuario(const QString& username, const QString& passwordHash, const QString& nivel);
    struct Usuario {
        QString username, hash, nivel;
    };
    std::optional<Usuario> ElUsuario(const QString& username) const;

    // The shift this till was last in: its sales without a server belong to it.
    void GuardaTurno(qint64 idTurno);
    qint64 ElTurno() const;

private:
};
