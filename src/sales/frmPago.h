#pragma once

#include "kit/FormBase.h"
#include "sales/VentasStore.h"

#include <QPointer>
#include <functional>
#include <initializer_list>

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

    // Enter and the confirm picture: only what the picture shows, a payment that covers the amount.
    void Image2_Click();

protected:
    // A caption and the box beside it (the caption's objectName and text).
    struct Renglon {
        const char* etiqueta;
        const char* texto;
        QWidget* campo = nullptr;
    };
    // Lays the form out: the title line, the rows (txtEfectivo and lblCambio among them) and the two
    // pictures; the change follows txtEfectivo against `aPagar`, read at each change.
    void Arma(const char* nombre, const char* ventana, const Renglon& titulo, std::initializer_list<Renglon> renglones,
              int anchoMinimo, const double& aPagar);
    void Form_Load() override;
    // The amounts the form shows when it opens.
    virtual void MuestraImportes() = 0;
    // Stores the payment (with RegistraPago).
    virtual void Paga() = 0;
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

private:
    void ActualizaCambio(double aPagar);
};
