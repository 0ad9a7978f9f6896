#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <vector>

// The rows of a stock listing, kept as compactly as the listing allows: a whole catalogue of a
// million articles is listed at once. Per row an id, the stock (a missing stock is an empty cell)
// and the name as UTF-8 in one shared buffer; the texts a list or a report shows are made when
// asked for.
class RenglonesExistencia {
public:
    void Agrega(qint64 idArticulo, QStringView articulo, std::optional<double> existencia);
    void Reserva(qsizetype renglones, qsizetype bytesDeNombres);
    // Gives back what the buffers reserved beyond the rows.
    void Ajusta();
    void Limpia();

    qsizetype Cuantos() const { return qsizetype(ids_.size()); }
    bool Vacio() const { return ids_.empty(); }
    qint64 IdArticulo(qsizetype i) const { return ids_[size_t(i)]; }
    QString Articulo(qsizetype i) const;
    std::optional<double> Existencia(qsizetype i) const;
    // The stock as the list shows it: plain decimal text (12, 2.5), "" when missing.
    QString ExistenciaTexto(qsizetype i) const;

    // Memory taken by the rows, in bytes (benchmarks).
    qsizetype Bytes() const;

private:
    std::vector<qint64> ids_;
    std::vector<double> existencias_;  // NaN: no stock recorded
    std::vector<quint32> finDeNombre_; // end of each name in nombres_
    QByteArray nombres_;
};
