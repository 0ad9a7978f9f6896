/*
 * Builds and runs the on-screen keypad that types a ticket line's quantity or price, taking every
 * caption, object name, parser and target from a Dato. The constructor lays out a title, a framed
 * right-aligned text box, eleven keys in a grid and a confirm button. Keys append to the box.
 * Confirming parses the text through the Dato's reader, writes the value into the AppGlobals
 * member the Dato points at, and calls the frmVentas method it names for the keypad's row.
 * Form_Load zeroes that member, and Form_Unload hands both LinePrice and LineQuantity to the sale
 * screen.
 */
#include "sales/TecladoNumerico.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "kit/WidgetKit.h"
#include "sales/frmVentas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Form, caption, frame, text box; how the text is read; where the value goes.
const TecladoNumerico::Dato TecladoNumerico::kCantidad = {
    "frmDameCantidad",         "Cantidad de Artículos",   "Cantidad", "txtCantidad", &LimitesCaptura::LeeCantidad,
    &AppGlobals::LineQuantity, &frmVentas::CambiaCantidad};
const TecladoNumerico::Dato TecladoNumerico::kPrecio = {
    "frmDamePrecio",        "Precio para articulo",  "Precio", "txtPrecio", &LimitesCaptura::LeePrecio,
    &AppGlobals::LinePrice, &frmVentas::CambiaPrecio};

// dato_ is kept as a reference, so the Dato passed must outlive the keypad; kCantidad and kPrecio
// are statics and do.
TecladoNumerico::TecladoNumerico(AppGlobals& g, frmVentas* ventas, int row, const Dato& dato, QWidget* parent)
    : FormBase(g, parent), ventas_(ventas), row_(row), dato_(dato)
{
    setObjectName(QString::fromUtf8(dato.forma));
    const QString titulo = QString::fromUtf8(dato.titulo);
    const QString marco = QString::fromUtf8(dato.marco);
    const QString nombreTexto = QString::fromUtf8(dato.texto);
    setWindowTitle(titulo);
    auto* lay = new QVBoxLayout(this);
    Label1 = Kit::Titulo(this, QStringLiteral("Label1"), titulo);
    lay->addWidget(Label1);

    FrameCheque = new QGroupBox(marco, this);
    FrameCheque->setObjectName(QStringLiteral("FrameCheque"));
    auto* fl = new QVBoxLayout(FrameCheque);
    txt_ = new QLineEdit(FrameCheque);
    txt_->setObjectName(nombreTexto);
    txt_->setAlignment(Qt::AlignRight);
    Kit::SetRole(txt_, "teclado");
    // No validator: a key it refused would vanish without a word ("1,50" read as 150); what the
    // box cannot take is refused with a message on confirming.
    fl->addWidget(txt_);
    lay->addWidget(FrameCheque);

    auto* grid = new QGridLayout;
    // Index 10 is the point, and pos[i] is the row and column of key i, so key 7 sits at row 0,
    // column 0 and the point at row 3, column 1.
    const QString digits[11] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "."};
    // Phone-keypad order: 7 8 9 / 4 5 6 / 1 2 3 / 0 .
    const int pos[11][2] = {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}, {3, 1}};
    for (int i = 0; i <= 10; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("cmdNumero"));
        b->setProperty("Index", i);
        b->setText(digits[i]);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(64, 56);
        Kit::SetRole(b, "tecla");
        connect(b, &QToolButton::clicked, this, [this, i] { cmdNumero_Click(i); });
        grid->addWidget(b, pos[i][0], pos[i][1]);
    }
    Image2 = Kit::BotonImagen(this, QStringLiteral("Image2"), QStringLiteral("Aceptar"), QStyle::SP_DialogApplyButton,
                              QStringLiteral("Aceptar (Enter)"));
    Image2->setIconSize(QSize(28, 28));
    Image2->setMinimumHeight(56);
    Image2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(Image2, 3, 2);
    lay->addLayout(grid);
    auto* hint = new QLabel(QStringLiteral("Enter acepta, Esc cancela"), this);
    hint->setAlignment(Qt::AlignCenter);
    lay->addWidget(hint);
    AceptaCon(Image2, txt_, [this] { Image2_Click(); });
    SetCierraConEsc();
    SetPrimerFoco(txt_);
}

void TecladoNumerico::cmdNumero_Click(int index)
{
    if (index < 0 || index > 10)
        return;
    // The keypad has no delete key; a second point would make no number, so it is not typed.
    const QString add = index == 10 ? QStringLiteral(".") : QString::number(index);
    // Rechaza leaves the whole text selected, so insert replaces it: after "1.5" is refused,
    // pressing 7 leaves "7".
    if (txt_->hasSelectedText()) { // after a refused value the next key starts again
        txt_->insert(add);
        return;
    }
    // Example: "12" plus the point gives "12."; pressing the point again leaves "12." as it is.
    if (index == 10 && txt_->text().contains(QLatin1Char('.')))
        return;
    txt_->setText(txt_->text() + add);
}

void TecladoNumerico::Form_Load()
{
    txt_->clear();
    // The member this Dato writes starts at 0 each time the keypad opens; only a confirmed value
    // sets it again.
    g.*dato_.global = 0;
}

void TecladoNumerico::Image2_Click()
{
    // ventas_ is a QPointer, so it is null once the sale screen is gone; the keypad then closes
    // without reading the text.
    if (!ventas_) {
        CloseForm();
        return;
    }
    const LimitesCaptura::Captura leido = dato_.lee(txt_->text());
    if (!leido.ok) {
        Rechaza(leido.mensaje);
        return;
    }
    // The global is written before the sale screen's method runs, and Form_Unload reads LinePrice
    // and LineQuantity again afterwards.
    g.*dato_.global = leido.valor;
    (ventas_->*dato_.aplica)(row_, leido.valor);
    CloseForm();
}

void TecladoNumerico::Form_Unload()
{
    if (ventas_)
        ventas_->CargoArticuloACuenta(g.LinePrice, g.LineQuantity);
}

void TecladoNumerico::Rechaza(const QString& mensaje)
{
    g.dialogs->Message(mensaje, MsgIcon::Exclamation);
    txt_->setFocus();
    txt_->selectAll();
}
