#pragma once

#include "kit/FormBase.h"
#include "sales/VentasStore.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QToolButton;
class frmVentas;

// The cash payment (frmPagoEfectivo: the amount due, the amount handed over and the change) and
// the card payment (frmPagoTarjetas: the amount due plus a 3 % surcharge rounded up to a whole
// peso). Both have the amount handed over (txtEfectivo), the change (lblCambio), the confirm
// picture (Image2) shown once the amount covers what is to be paid, the cancel picture (Image3),
// Esc to cancel, and the end of a recorded payment on the sale screen.
class frmPago : public FormBase {
    Q_OBJECT
public:
    enum class Forma { Efectivo, Tarjeta };

    frmPago(AppGlobals& g, frmVentas* ventas, Forma forma, QWidget* parent = nullptr);

    Forma forma() const { return forma_; }
    // Enter and the confirm picture: only what the picture shows, a payment that covers the amount.
    void Image2_Click();

protected:
    void Form_Load() override;

private:
    // The amount the change is counted against: the amount due, or with a card its total.
    double APagar() const;
    void ActualizaCambio();
    void PagaEfectivo();
    void PagaTarjeta();
    // Records the payment with `inserta` (the ticket, its shift and the time given); on success
    // shows `aviso`, closes the form and hands the sale back to the sale screen. A failure is
    // reported and leaves the form open.
    void RegistraPago(const std::function<VentasStore::PagoRegistrado(const VentasStore::PagoARegistrar&)>& inserta,
                      const QString& aviso, const QString& kind, double pagado);

    QPointer<frmVentas> ventas_;
    Forma forma_;
    QLineEdit* txtEfectivo = nullptr;
    QLabel* lblCambio = nullptr;
    QToolButton* Image2 = nullptr;
    QToolButton* Image3 = nullptr;
    // Cash: the amount due.
    QLabel* lblAPagar = nullptr;
    // Card: the amount due, the surcharge and what goes on the card.
    QLineEdit* txtSaldo = nullptr;
    QLineEdit* txtComision = nullptr;
    QLineEdit* txtPagoTarjeta = nullptr;
    QString problema_; // why the amount typed is not read (a comma), said when Enter is pressed
};
