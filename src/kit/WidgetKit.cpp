/*
 * Factory functions for the kit's widgets. Most create a widget under the given parent, set its
 * object name and tag it with a role string kept as a dynamic property under kRole; standard icons
 * come from IconoEstandar's per-style cache. Composite helpers (Recuadro, Pie, PieGuardarSalir)
 * combine these into boxes and footers, and BotonDeForma is the common base of the form buttons
 * Confirmar and Cancelar.
 */
#include "kit/WidgetKit.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Kit {

void SetRole(QWidget* w, const char* role)
{
    // A later call replaces the earlier role on the same widget.
    w->setProperty(kRole, QString::fromLatin1(role));
}

const QIcon& IconoEstandar(const QWidget* w, QStyle::StandardPixmap icon)
{
    // A style builds its standard icons by decoding their pictures every time it is asked, which
    // was most of the cost of opening a screen with image buttons: each is built once per style
    // and shared (QIcon is shared data), and forgotten with the style.
    static QHash<std::pair<const QStyle*, int>, QIcon> iconos;
    static QSet<const QStyle*> estilos;
    // A null widget falls back to the application's style.
    QStyle* style = w ? w->style() : QApplication::style();
    // The destroyed hook is connected once per style address; estilos records which addresses
    // already have one.
    if (!estilos.contains(style)) {
        estilos.insert(style);
        // A new style at the same address must not find the old one's icons.
        QObject::connect(style, &QObject::destroyed, [style] {
            estilos.remove(style);
            iconos.removeIf([style](const auto& e) { return e.key().first == style; });
        });
    }
    // The key pairs the style with the icon number, so one icon under two styles is cached twice.
    const std::pair<const QStyle*, int> clave{style, int(icon)};
    auto it = iconos.constFind(clave);
    if (it == iconos.constEnd())
        it = iconos.insert(clave, style->standardIcon(icon));
    return *it;
}

QIcon IconoImpresora()
{
    // Built once, on the first call; a theme's print icon is preferred, and only without one is a
    // 32 by 32 picture drawn by hand.
    static const QIcon icono = [] {
        const QIcon tema = QIcon::fromTheme(QStringLiteral("document-print"));
        if (!tema.isNull())
            return tema;
        QPixmap p(32, 32);
        // The transparent fill leaves only the drawn shapes visible.
        p.fill(Qt::transparent);
        QPainter pt(&p);
        pt.setRenderHint(QPainter::Antialiasing);
        pt.setPen(QPen(QColor(60, 60, 60), 1.5));
        pt.setBrush(Qt::white);
        pt.drawRect(QRectF(9, 3, 14, 10)); // the paper going in
        pt.setBrush(QColor(120, 130, 145));
        pt.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2); // the body
        pt.setBrush(Qt::white);
        pt.drawRect(QRectF(8, 19, 16, 10)); // the printed sheet
        pt.setPen(QPen(QColor(60, 60, 60), 1));
        pt.drawLine(QPointF(11, 23), QPointF(21, 23));
        pt.drawLine(QPointF(11, 26), QPointF(19, 26));
        pt.setPen(Qt::NoPen);
        pt.setBrush(QColor(80, 200, 90));
        pt.drawEllipse(QRectF(24, 14, 3, 3)); // the light
        pt.end();
        return QIcon(p);
    }();
    return icono;
}

QFont Agrandada(const QWidget* w, double factor, bool negrita)
{
    QFont f = w->font();
    // Scales the point size: a 10 pt font with factor 1.8 becomes 18 pt.
    f.setPointSizeF(f.pointSizeF() * factor);
    if (negrita)
        f.setBold(true);
    return f;
}

QToolButton* BotonImagen(QWidget* parent, const QString& name, const QString& text, QStyle::StandardPixmap icon,
                         const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setIcon(IconoEstandar(parent, icon));
    // An empty text gives an icon-only button; any text goes beside the icon.
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setToolTip(tip);
    // NoFocus keeps a click from taking focus, so the search button beside ListaBusqueda's box
    // leaves the caret in the box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QGroupBox* Marco(QWidget* parent, const QString& name, const QString& title)
{
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(name);
    return f;
}

QGroupBox* Recuadro(QWidget* parent, const QString& name, const QString& title, QLabel* contenido)
{
    QGroupBox* box = Marco(parent, name, title);
    auto* lay = new QVBoxLayout(box);
    // Margins are left 10, top 4, right 10, bottom 6 pixels.
    lay->setContentsMargins(10, 4, 10, 6);
    contenido->setAlignment(Qt::AlignCenter);
    // Agrandada starts from the label's current font: 1.8 times its size, bold.
    contenido->setFont(Agrandada(contenido, 1.8, true));
    lay->addWidget(contenido);
    return box;
}

QPushButton* BotonGrande(QWidget* parent, const QString& name, const QString& caption, Tono tono)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, an autoDefault button becomes the default while it has focus, so Enter presses
    // it.
    b->setAutoDefault(true);
    b->setMinimumSize(220, 64);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SetRole(b, "grande");
    // Any tone other than Verde and Rojo is stored as "azul".
    b->setProperty("tono", tono == Tono::Verde ? "verde" : tono == Tono::Rojo ? "rojo" : "azul");
    return b;
}

QPushButton* BotonOpcion(QWidget* parent, const QString& name, const QString& caption, QStyle::StandardPixmap icon)
{
    auto* b = new QPushButton(IconoEstandar(parent, icon), caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(true);
    b->setMinimumSize(200, 90);
    b->setIconSize(QSize(32, 32));
    SetRole(b, "opcion");
    return b;
}

QLabel* Titulo(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    SetRole(l, "titulo");
    return l;
}

QLabel* Etiqueta(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    SetRole(l, "etiqueta");
    return l;
}

QLabel* Importe(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetRole(l, "importe");
    // Room for the largest amount a ticket can reach in the role's font: never cut.
    l->ensurePolished();
    const int ancho = l->fontMetrics().horizontalAdvance(QStringLiteral("$ 99,999,999,999.99"));
    // The minimum width is the larger of 200 pixels and the text plus margins: a 180-pixel text
    // with no margins gives 200, a 230-pixel one gives 230.
    l->setMinimumWidth(
        std::max(200, ancho + l->contentsMargins().left() + l->contentsMargins().right() + 2 * l->margin()));
    return l;
}

QLineEdit* CajaElegida(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    // Read-only and out of the focus chain: the box only shows a value picked elsewhere.
    e->setFocusPolicy(Qt::NoFocus);
    SetRole(e, "busqueda");
    return e;
}

QLineEdit* Campo(QWidget* parent, const QString& name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(readOnly);
    // Editable fields keep the default focus policy; read-only ones are skipped when focus moves.
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(200);
    SetRole(e, "campo");
    return e;
}

namespace {

QToolButton* BotonDeForma(QWidget* parent, const QString& name, const QString& text, QStyle::StandardPixmap icon,
                          const char* role)
{
    QToolButton* b = BotonImagen(parent, name, text, icon);
    // Form buttons get 32 by 32 icons and are at least 56 pixels tall.
    b->setIconSize(QSize(32, 32));
    b->setMinimumHeight(56);
    SetRole(b, role);
    return b;
}

} // namespace

QToolButton* Confirmar(QWidget* parent, const QString& text, const QString& name, const QString& tip)
{
    QToolButton* b = BotonDeForma(parent, name, text, QStyle::SP_DialogApplyButton, "confirmar");
    // Only a nonempty tip replaces the one BotonImagen set.
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QToolButton* Cancelar(QWidget* parent, const QString& text, const QString& name, const QString& tip)
{
    QToolButton* b = BotonDeForma(parent, name, text, QStyle::SP_DialogCancelButton, "cancelar");
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

void Pie(QBoxLayout* lay, std::initializer_list<QWidget*> botones)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first, so the buttons sit at the right edge in the order given.
    row->addStretch();
    for (QWidget* b : botones)
        row->addWidget(b);
    lay->addLayout(row);
}

QToolButton* Guardar(QWidget* parent)
{
    return Confirmar(parent, QStringLiteral("Guardar"), QStringLiteral("Image2"), QStringLiteral("Guardar"));
}

BotonesGuardar PieGuardarSalir(QWidget* parent, QBoxLayout* lay)
{
    // Guardar goes left of Salir in the footer.
    BotonesGuardar b{Guardar(parent),
                     Cancelar(parent, QStringLiteral("Salir"), QStringLiteral("Image1"), QStringLiteral("Salir"))};
    Pie(lay, {b.guardar, b.salir});
    return b;
}

QLabel* Logo(QWidget* parent, const QString& name, int puntos, const QString& lema, int puntosLema, QSize minimo)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::RichText);
    // The arguments fill %1, %2 and %3 in order: puntos, puntosLema, then lema.
    l->setText(QStringLiteral("<div align='center'><span style='font-size:%1pt; font-weight:bold; color:#e65100'>"
                              "Zupaco!</span><br><span style='font-size:%2pt; color:#455a64'>%3</span></div>")
                   .arg(puntos)
                   .arg(puntosLema)
                   .arg(lema));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumSize(minimo);
    SetRole(l, "logo");
    return l;
}

} // namespace Kit
