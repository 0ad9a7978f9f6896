#pragma once

#include "kit/FormBase.h"
#include "sales/VentasStore.h"

#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class frmVentas;

// What the cash and card forms share: the amount handed over (txtEfectivo), the change
// (lblCambio), the confirm picture (Image2) shown once the amount covers what is to be paid, the
// cancel picture (Image3), Esc to cancel, and the end of a recorded payment on the sale screen.
class frmPago : public FormBase {
    Q_OBJECT
public:
    frmPago(AppGlobals& g, frmVentas* ventas, QWidget* parent = nullptr);

    virtual void Image2_Click() = 0;

protected:
    // Creates txtEfectivo and lblCambio (to be placed by the form) and adds the two pictures to `lay`.
    void CreaEntradaYBotones(QVBoxLayout* lay);
    // On every change of txtEfectivo: the change against `aPagar`, and the confirm picture.
    void ActualizaCambio(double aPagar);
    // Records the payment with `inserta` (the ticket, its shift and the time given); on success
    // shows `aviso`, closes the form and hands the sale back to the sale screen. A failure is
    // reported and leaves the form open.
    void RegistraPago(const std::function<VentasStore::PagoRegistrado(const VentasStore::PagoARegistrar&)>& inserta,
                      const QString& aviso, const QString& kind, double pagado);

    QPointer<frmVentas> ventas_;
    QLineEdit* txtEfectivo = nullptr;
    QLabel* lblCambio = nullptr;
    QToolButton* Image2 = nullptr;
    QToolButton* Image3 = nullptr;
};
