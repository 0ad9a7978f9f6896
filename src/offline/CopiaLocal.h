#pragma once

#include "offline/BaseLocal.h"

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

class DbConnection;
class IndiceNombres;

// What a sale needs when no server answers, on the till's own disk (SQLite, readable by its user
// only): the articles (id, code, name, the four prices, section, stock as last seen), the sections,
// the time bands, the branch, the printer choice, and the users who logged in on this till (their
// argon2id hashes and levels only). Brought up to date from the articles' change mark, so a look
// reads only what changed since the last one. One object per thread.
class CopiaLocal : private BaseLocal {
public:
    CopiaLocal();
    ~CopiaLocal();

    // Opens the file, bringing one of an older version up to this one in place.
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
    // At most `maximo` articles whose name holds `texto` (LIKE '%texto%' ESCAPE '\\', the text
    // trimmed), in name order. From the name index when this object keeps one and it is ready
    // (case and accents as the server compares them; ordered by the folded name, then id),
    // otherwise from the file (SQLite's LIKE and its order).
    QVector<Articulo> PorNombre(const QString& texto, int band, int maximo = 20) const;
    // The same answer from the file alone.
    QVector<Articulo> PorNombreEnArchivo(const QString& texto, int band, int maximo = 20) const;

    // Keeps the name index for PorNombre: built on a thread of its own once the copy was filled
    // whole, followed by every change another object of the copy brings in, built again when many
    // articles changed. For the screen's object.
    void ConIndice();
    // Waits until the index is ready and no build of it is under way (tests, the benchmark); false
    // when the copy has none to build.
    bool EsperaIndice() const;
    // What the index takes in memory; 0 without one.
    size_t BytesDelIndice() const;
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
    struct Indice;
    std::shared_ptr<const IndiceNombres> IndiceListo() const;
    void ConstruyeIndice() const;
    bool Completa() const;

    std::unique_ptr<Indice> indice_;
    quint64 escrituras_ = 0; // this object's own writes, which SQLite's data_version does not count
};
