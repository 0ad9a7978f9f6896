#pragma once

#include "common/FormBase.h"

#include <QString>
#include <QVector>
#include <optional>

class BotonesRenglon;
class ListView;
class ListaBusqueda;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// A row of the name search, as the search lists it.
struct ArticuloEncontrado {
    QString articulo;
    QString precio; // "" when the article has no price in this band
    qint64 idArticulo = 0;
    QString existencia;
    QString codigo;
    QString seccion; // the section's id
};

// The sale screen: one customer ticket at a time. Articles come in by code (scanner) or by name
// search, lines are changed through the keypads, "Pagar" stores the ticket and takes the payment.
// The list lsGridDetalle is the ticket until it is stored; its columns: 0 name, 1 id_articulo,
// 2 unit price, 3 quantity, 4 amount, 5 id_venta of the stored line (0 not stored), 6 stock.
class frmVentas : public FormBase {
    Q_OBJECT
public:
    explicit frmVentas(AppGlobals& g, QWidget* parent = nullptr);

    // Money labels from AccountTotal and AmountPaid.
    void ActualizaCuenta();
    // Prints the customer receipt of the ticket on screen; `mensaje` is the top-up phone line.
    void Imprimir_ListView(const QString& mensaje);
    ListView* lsGridDetalle() const { return lsGridDetalle_; }

    void IniciaVariablesCuenta();
    void IniciaVariablesServicios();
    void CreaTicket();
    void ObtieneHorariosPrecios();

    // Article entry.
    void ChecaCodigoArticulo(const QString& CodeBar);
    void AgregaArticuloTicket(const QString& UnArticulo, qint64 IdUnArticulo, double PrecioUnArticulo,
                              double ExistenciaUnArticulo);
    // The name search on the text of txtBuscaArticulo.
    void Busquita();
    // A click (or Enter) on a row of the search list.
    void AgregaArticuloDeLista(const ArticuloEncontrado& a);
    void ChecaLaSeccion(const QString& LaSecc);

    // The running account.
    void CargoArticuloACuenta(double ElPrecioDelArticulo, double LaCantidadArticulo);
    void AbonoArticuloACuenta(double ElPrecioDelArticulo, double LaCantidadArticulo);

    // Stores the ticket as shown (first time: numbered by the database; again: brought up to
    // date). False, with a message, when the database refused; nothing is then stored.
    bool GuardaTicket();
    // "Pagar".
    void cmdCobrar_Click();
    // After a recorded payment: the top-up form, or the receipt and a fresh sale.
    void TerminaPago();
    void PonePagosEnGrid(double BuscaTicket);

    // Line buttons and leaving.
    void cmdCantidad_Click();
    void cmdPrecio_Click();
    void cmdBorrar_Click();
    void Image1_Click();
    void cmdCancel_Click();
    void Command1_Click();
    void Command4_Click();
    void Image4_Click();

    // The selected ticket line, -1 when none.
    int LineaSeleccionada() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConstruyePantalla();
    void AjustaColumnasDetalle();
    void SeleccionaLinea(int row);
    void FocoEnCodigo();
    // The price band for the clock's current time of day.
    int HorarioActual() const;
    QVector<std::optional<QString>> SeccionesDeLineas() const;
    QVector<ArticuloEncontrado> BuscaArticulos(const QString& texto);

    ListView* lsGridDetalle_ = nullptr;
    ListView* lsGridArticulos = nullptr;
    ListView* lsGridDetallePagos = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame10 = nullptr;
    QGroupBox* FrameFecha = nullptr;
    QGroupBox* Frame9 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QGroupBox* frameDetallePagos = nullptr;
    QLabel* lblTicket = nullptr;
    QLabel* lblFechaComanda = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblPago = nullptr;
    QLabel* lblSaldo = nullptr;
    QLabel* lblMuchoMoney = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtBuscaArticulo = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* cmdBuscar = nullptr;
    BotonesRenglon* lineButtons_ = nullptr;
    ListaBusqueda* busqueda_ = nullptr;
    QToolButton* cmdBorrar = nullptr;
    QToolButton* cmdCantidad = nullptr;
    QToolButton* cmdPrecio = nullptr;
    QToolButton* cmdCobrar = nullptr;
    QToolButton* Image1 = nullptr;
    QToolButton* cmdCancel = nullptr;
    QToolButton* Image4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command4 = nullptr;
};
