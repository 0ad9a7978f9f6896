/*
 * Builds the management menu. A static table of options creates the buttons, and each button calls
 * a GerenciaEnlace member through a member pointer; a separate button opens the board. Form_Load
 * turns away anyone who is not an administrator. Form_Unload brings the front sale screen back
 * unless the program is ending or Autorizado() is false. Abre runs an option's opener and may then
 * disable the menu's frame.
 */
#include "admin/frmGerencia.h"

#include "admin/GerenciaEnlace.h"
#include "base/AppExit.h"
#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "kit/WidgetKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The table is built once, on the first call. Its order matters: an option's index gives its
// button's place in the grid, and the click handler looks the option up again by that same index.
const QVector<frmGerencia::Opcion>& frmGerencia::Opciones()
{
    static const QVector<Opcion> opciones = {
        {"Command12", "Sección Articulos", &GerenciaEnlace::AbrirAltaSeccionArticulos, true, false},
        {"Command4", "Articulos", &GerenciaEnlace::AbrirArticulos, true, false},
        {"Command9", "Compra Bodega", &GerenciaEnlace::AbrirEntradas, true, true},
        {"Command11", "Existencia en Bodega", &GerenciaEnlace::AbrirExistenciaBodega, true, true},
        {"Command8", "Traspaso a Tienda", &GerenciaEnlace::AbrirRequisicion, true, false},
        {"Command6", "Existencia en Tienda", &GerenciaEnlace::AbrirExistenciaTienda, true, true},
        {"Command5", "Impresora Ticket", &GerenciaEnlace::AbrirImpresoraTicket, false, false},
        {"Command1", "Usuarios del Sistema", &GerenciaEnlace::AbrirUsuariosCatalogo, true, false},
        {"Command3", "Alta Almacen", &GerenciaEnlace::AbrirAltaAlmacenes, true, false},
        {"Command7", "Reporte de tickets", &GerenciaEnlace::AbrirReporteIngresos, false, false},
        {"Command13", "Sucursal", &GerenciaEnlace::AbrirSucursal, true, false},
    };
    return opciones;
}

frmGerencia::frmGerencia(AppGlobals& g, GerenciaEnlace* enlace, QWidget* parent) : FormBase(g, parent), enlace_(enlace)
{
    setObjectName(QStringLiteral("frmGerencia"));
    setWindowTitle(QStringLiteral("Gerencia"));

    auto* titulo = Kit::Titulo(this, QStringLiteral("lblTitulo"), QStringLiteral("GERENCIA"));
    auto* image1 = Kit::Logo(this, QStringLiteral("Image1"), 30, QStringLiteral("Administración de la tienda"), 12,
                             QSize(260, 200));
    auto* image4 = new QLabel(QStringLiteral("<span style='color:#78909c'><i>Sistema Tendaro</i></span>"), this);
    image4->setObjectName(QStringLiteral("Image4"));
    image4->setAlignment(Qt::AlignCenter);
    Image3_ = Kit::Cancelar(this, QStringLiteral("Cerrar (Esc)"));
    Image3_->setToolTip(QStringLiteral("Regresar a la pantalla principal"));
    Image3_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 14, 18, 14);
    grid->setHorizontalSpacing(22);
    grid->setVerticalSpacing(12);
    grid->addWidget(titulo, 0, 0, 1, 3);
    const QVector<Opcion>& opciones = Opciones();
    QPushButton* anterior = nullptr;
    // The first kEnColumnaIzquierda options fill column 0 from row 1 down, and the rest fill
    // column 2. For example, i = 8 lands in row 3 of column 2.
    for (int i = 0; i < opciones.size(); ++i) {
        const Opcion& o = opciones[i];
        QPushButton* b =
            Kit::BotonGrande(this, QString::fromLatin1(o.nombre), QString::fromUtf8(o.leyenda), Kit::Tono::Azul);
        const bool izquierda = i < kEnColumnaIzquierda;
        grid->addWidget(b, 1 + (izquierda ? i : i - kEnColumnaIzquierda), izquierda ? 0 : 2);
        // The handler captures the index rather than the option. Opciones() returns the same
        // static vector on every call, so the lookup always finds the entry for this button.
        connect(b, &QPushButton::clicked, this, [this, i] { Abre(Opciones()[i]); });
        // Tab order follows the table, and the first button gets the initial focus.
        if (anterior)
            setTabOrder(anterior, b);
        else
            SetPrimerFoco(b, true);
        anterior = b;
    }
    // The board sits under the shop's name: the eleven buttons keep their places.
    auto* tablero = Kit::BotonGrande(this, QStringLiteral("cmdTablero"), QStringLiteral("Tablero"), Kit::Tono::Verde);
    tablero->setToolTip(
        QStringLiteral("Ventas por hora y por día, más vendidos, ventas por sección y existencia baja"));
    // The board is opened with no opener, as for options whose deshabilitaMenu is false, so the
    // menu stays enabled behind it.
    connect(tablero, &QPushButton::clicked, this, [this] {
        if (enlace_)
            enlace_->AbrirTablero(nullptr);
    });
    // The table is not empty, so `anterior` is the last option button and the board follows it in
    // tab order.
    setTabOrder(anterior, tablero);
    // The logo spans rows 1 to 4 of the middle column, between the two columns of buttons.
    grid->addWidget(image1, 1, 1, 4, 1);
    grid->addWidget(tablero, 5, 1);
    grid->addWidget(image4, 6, 1);
    grid->addWidget(Image3_, 6, 2);
    grid->setColumnStretch(1, 1);

    connect(Image3_, &QToolButton::clicked, this, &FormBase::CloseForm);
    SetCierraConEsc();
}

void frmGerencia::Form_Load()
{
    // The front screen offers the menu only to administrators; anything else asking for it is
    // turned away here too.
    if (!SoloAdministradores())
        return;
}

void frmGerencia::Form_Unload()
{
    // While the program is ending, the front screen is not reopened.
    if (!Autorizado() || (g.exit && g.exit->Ending()))
        return;
    if (enlace_)
        enlace_->AbrirFrontVenta();
}

void frmGerencia::Abre(const Opcion& opcion)
{
    // Passing `this` as the opener lets the opened screen disable the menu while it is open.
    if (enlace_)
        (enlace_->*opcion.abrir)(opcion.deshabilitaMenu ? this : nullptr);
    // A screen that opened is in front of the menu; one that did not (or closed while loading)
    // leaves the menu usable.
    if (opcion.deshabilitaDespues && !IsClosed() && SubWindow() && SubWindow()->mdiArea() &&
        SubWindow()->mdiArea()->currentSubWindow() != SubWindow())
        Frame()->setEnabled(false);
}
