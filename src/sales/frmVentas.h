#pragma once

#include "kit/FormBase.h"
#include "offline/Diario.h"
#include "sales/LineaVenta.h"
#include "sales/VentasStore.h"
#include "sales/frmVentasUi.h"

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

class VentasEnlace;
class LineasDeVenta;

// The sale screen: one customer ticket at a time. Articles come in by code (scanner) or by name
// search, lines are changed through the keypads, "Pagar" stores the ticket and takes the payment.
// The ticket's lines are typed values (LineasDeVenta); the list lsGridDetalle only shows them.
class frmVentas : public FormBase {
    Q_OBJECT
public:
    explicit frmVentas(AppGlobals& g, VentasEnlace* enlace = nullptr, QWidget* parent = nullptr);
    ~frmVentas() override;

    // Money labels from AccountTotal and AmountPaid.
    void ActualizaCuenta();
    // Prints the customer receipt of the ticket on screen; `mensaje` is the top-up phone line.
    void Imprimir_ListView(const QString& mensaje);
    ListView* lsGridDetalle() const { return ui.lsGridDetalle; }
    // The ticket's lines as they stand.
    const QVector<LineaVenta>& Lineas() const;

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

    // The keypads' changes of a line: its old amount leaves the total (the new one enters it when
    // the keypad closes).
    void CambiaCantidad(int row, double cantidad);
    void CambiaPrecio(int row, double precio);
    // A supervisor's check given without the server: it travels with the ticket in the journal
    // and reaches the audit log when the ticket is sent.
    void AnotaAutorizacion(const QString& texto) { autorizaciones_.append(texto); }

    // Stores the ticket as shown (first time: numbered by the database; again: brought up to
    // date). False, with a message, when the database refused; nothing is then stored.
    bool GuardaTicket();
    // Without a server: the payment and the whole ticket written to the till's journal, durably,
    // before anything prints. False, with a message, when the disk refused (nothing is paid).
    bool RegistraPagoSinServidor(const QString& cuenta, const QString& concepto, double abono);
    // Another till closed the shift and the change went to the open one: say so, and carry on in it.
    void AvisaCambioDeTurno(const VentasStore::TurnoUsado& turno);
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
    // "CERRAR TURNO" (here or on the front screen) with a sale on screen: asks, and cancels the
    // sale (voiding it when stored) and closes this screen when told to. False: back to the sale.
    bool AntesDeCerrarTurno();

    // The selected ticket line, -1 when none.
    int LineaSeleccionada() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The line as the customer's display shows it.
    void MuestraLineaAlCliente(int row);
    VentasEnlace* enlace_ = nullptr;
    void ConectaAcciones();
    // A stored, unpaid ticket of this user and shift back on screen, to be paid or cancelled.
    void RecuperaTicket(qint64 idTicket);
    // "Cancelar venta": a stored ticket is voided (lines off, stock back, charge 0). False when it
    // could not be (paid already, or the cashier stopped waiting for the server).
    bool AnulaVenta();
    void SeleccionaLinea(int row);
    void FocoEnCodigo();
    // The price band for the clock's current time of day.
    int HorarioActual() const;
    QVector<std::optional<QString>> SeccionesDeLineas() const;
    // The name search on the till's own copy (no server): the first 20 names that hold `texto`.
    QVector<ArticuloEncontrado> ArticulosDeLaCopia(const QString& texto) const;
    // Without a server: the ticket is numbered by the till's folio when it is first paid for.
    void CreaTicketSinServidor();
    bool GuardaSinServidor();
    // The ticket in the journal before its receipt prints (with the top-up's phone number).
    void AnotaEnDiario(const QString& mensaje);

    frmVentasUi ui;
    std::unique_ptr<LineasDeVenta> lineas_;
    qint64 idSinConfirmar_ = 0;                // see VentasStore::TicketAGuardar
    QString uuidTicket_;                       // made when the ticket starts on screen
    std::optional<TicketDiario> diarioTicket_; // as journalled, once paid
    QStringList autorizaciones_;               // the supervisor's checks given offline
};
