#pragma once

class BotonesRenglon;
class ListView;
class ListaBusqueda;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The controls of the sale screen and how they are laid out, one builder per panel: the header
// (ticket, date, connectivity test, shift close), the ticket lines with their buttons and the
// payments, the name search, the totals, and paying and leaving. Only widgets: what the controls
// do is frmVentas' business.
struct frmVentasUi {
    void setupUi(QWidget* form);

    QGroupBox* Frame10 = nullptr;
    QLabel* lblTicket = nullptr;
    QGroupBox* FrameFecha = nullptr;
    QLabel* lblFechaComanda = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdReimprime = nullptr;
    QPushButton* cmdAbreCajon = nullptr;
    QPushButton* Command4 = nullptr;

    QLineEdit* txtCodigo = nullptr;
    QGroupBox* Frame1 = nullptr;
    ListView* lsGridDetalle = nullptr;
    BotonesRenglon* lineButtons = nullptr;
    QToolButton* cmdBorrar = nullptr;
    QToolButton* cmdCantidad = nullptr;
    QToolButton* cmdPrecio = nullptr;
    QGroupBox* frameDetallePagos = nullptr;
    ListView* lsGridDetallePagos = nullptr;
    QGroupBox* Frame7 = nullptr;
    QToolButton* Image4 = nullptr;

    ListaBusqueda* busqueda = nullptr;
    QLabel* lblNoExiste = nullptr; // "El articulo no existe" while the search text matches nothing
    QLineEdit* txtBuscaArticulo = nullptr;
    QToolButton* cmdBuscar = nullptr;
    ListView* lsGridArticulos = nullptr;

    QLabel* lblTotal = nullptr;
    QLabel* lblPago = nullptr;
    QLabel* lblSaldo = nullptr;
    QLabel* lblMuchoMoney = nullptr;

    QToolButton* cmdCobrar = nullptr;
    QToolButton* Image1 = nullptr;
    QToolButton* cmdCancel = nullptr;

private:
    QLayout* Encabezado(QWidget* form);
    QLayout* Lineas(QWidget* form);
    QWidget* Busqueda(QWidget* form);
    QFrame* Totales(QWidget* form);
    QLayout* CobroYSalida(QWidget* form);
};
