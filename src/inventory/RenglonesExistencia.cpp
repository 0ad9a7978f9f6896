/*
 * Stores each listing row across three parallel vectors and one UTF-8 byte buffer. Agrega appends
 * to all four together, so index i addresses the same row in each, and the accessors rebuild the
 * QString and optional values on every call.
 */
#include "inventory/RenglonesExistencia.h"

#include "inventory/cantidades.h"

#include <cmath>
#include <limits>

void RenglonesExistencia::Agrega(qint64 idArticulo, QStringView articulo, std::optional<double> existencia)
{
    ids_.push_back(idArticulo);
    existencias_.push_back(existencia ? *existencia : std::numeric_limits<double>::quiet_NaN());
    nombres_.append(articulo.toUtf8());
    // finDeNombre_ keeps the running end offset. With names of 3 and 4 bytes the ends are 3 and 7,
    // and row 1 reads bytes 3 up to 7.
    finDeNombre_.push_back(quint32(nombres_.size()));
}

void RenglonesExistencia::Reserva(qsizetype renglones, qsizetype bytesDeNombres)
{
    ids_.reserve(size_t(renglones));
    existencias_.reserve(size_t(renglones));
    finDeNombre_.reserve(size_t(renglones));
    nombres_.reserve(bytesDeNombres);
}

void RenglonesExistencia::Ajusta()
{
    ids_.shrink_to_fit();
    existencias_.shrink_to_fit();
    finDeNombre_.shrink_to_fit();
    nombres_.squeeze();
}

// Assigning a fresh object frees the buffers' storage, which clear() would keep.
void RenglonesExistencia::Limpia()
{
    *this = RenglonesExistencia();
}

QString RenglonesExistencia::Articulo(qsizetype i) const
{
    const quint32 inicio = i == 0 ? 0 : finDeNombre_[size_t(i - 1)];
    const quint32 fin = finDeNombre_[size_t(i)];
    return QString::fromUtf8(nombres_.constData() + inicio, qsizetype(fin - inicio));
}

std::optional<double> RenglonesExistencia::Existencia(qsizetype i) const
{
    const double v = existencias_[size_t(i)];
    if (std::isnan(v))
        return std::nullopt;
    return v;
}

QString RenglonesExistencia::ExistenciaTexto(qsizetype i) const
{
    const std::optional<double> v = Existencia(i);
    return v ? TextoCantidad(*v) : QString();
}

qsizetype RenglonesExistencia::Bytes() const
{
    // Counts capacities, not sizes, so reserved space is included until Ajusta runs.
    return qsizetype(ids_.capacity() * sizeof(qint64) + existencias_.capacity() * sizeof(double) +
                     finDeNombre_.capacity() * sizeof(quint32)) +
           nombres_.capacity();
}
