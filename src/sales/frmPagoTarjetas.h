#pragma once

#include "common/FormBase.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QToolButton;
class frmVentas;

// Card payment: the amount due plus a 3 % surcharge rounded up to a whole peso.
class frmPagoTarjetas : public FormBase {
    Q_OBJECT
public:
    frmPagoTarjetas(AppGlobals& g, frmVentas* ventas, QWidget* parent = nullptr);

    void Image2_Click();

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void txtEfectivo_Change();

    QPointer<frmVentas> ventas_;
    QLineEdit* txtSaldo = nullptr;
    QLineEdit* txtComision = nullptr;
    QLineEdit* txtPagoTarjeta = nullptr;
    QLineEdit* txtEfectivo = nullptr;
    QLabel* lblCambio = nullptr;
    QToolButton* Image2 = nullptr;
    QToolButton* Image3 = nullptr;
};
