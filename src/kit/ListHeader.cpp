#include "kit/ListHeader.h"

#include <QFont>
#include <QHash>
#include <QSet>
#include <QStyle>

namespace {

// A header text as measured: in a style and a font, by a header polished by the style sheet or
// not yet (a header measures its texts before and after; the style sheet's rules size a list's
// header only through its font).
struct Medida {
    const QStyle* style;
    QFont font;
    bool pulido;
    QString texto;
    bool operator==(const Medida&) const = default;
};

size_t qHash(const Medida& m, size_t seed)
{
    return qHashMulti(seed, m.style, m.font, m.pulido, m.texto);
}

} // namespace

QSize ListHeader::sizeHint() const
{
    if (!cache_.isValid())
        cache_ = QHeaderView::sizeHint();
    return cache_;
}

void ListHeader::Invalidate()
{
    cache_ = QSize();
    sections_.clear();
}

void ListHeader::changeEvent(QEvent* e)
{
    Invalidate();
    QHeaderView::changeEvent(e);
}

QSize ListHeader::sectionSizeFromContents(int logicalIndex) const
{
    if (logicalIndex < 0)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    if (logicalIndex >= sections_.size())
        sections_.resize(logicalIndex + 1);
    QSize& s = sections_[logicalIndex];
    if (!s.isValid())
        s = MedidaCompartida(logicalIndex);
    return s;
}

// Shaping a header's text was most of the cost of building a list, and every screen builds its
// lists anew with the same headers: a header text's size in a font and style is measured once
// for the whole program.
QSize ListHeader::MedidaCompartida(int logicalIndex) const
{
    // Only plain texts are shared: a sort arrow, an icon or a font of its own is measured here.
    if (isSortIndicatorShown() || model()->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid() ||
        model()->headerData(logicalIndex, orientation(), Qt::FontRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    static QHash<Medida, QSize> medidas;
    static QSet<const QStyle*> estilos;
    QStyle* estilo = style();
    if (!estilos.contains(estilo)) {
        estilos.insert(estilo);
        // A new style at the same address must not find the old one's sizes.
        QObject::connect(estilo, &QObject::destroyed, [estilo] {
            estilos.remove(estilo);
            medidas.removeIf([estilo](const auto& e) { return e.key().style == estilo; });
        });
    }
    const Medida clave{estilo, font(), testAttribute(Qt::WA_WState_Polished),
                       model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()};
    auto it = medidas.constFind(clave);
    if (it != medidas.constEnd())
        return *it;
    if (medidas.size() > 4096)
        medidas.clear();
    return *medidas.insert(clave, QHeaderView::sectionSizeFromContents(logicalIndex));
}
