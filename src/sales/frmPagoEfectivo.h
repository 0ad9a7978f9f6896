#pragma once

#include "common/FormBase.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QToolButton;
class frmVentas;

// Cash payment: the amount handed over, the change, and the confirm picture once it covers the
// amount due.
class frmPagoEfectivo : public FormBase {
    Q_OBJECT
public:
    frmPagoEfectivo(AppGlobals& g, frmVentas* ventas, QWidget* parent = nullptr);

    void Image2_Click();

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void txtEfectivo_Change();

    QPointer<frmVentas> ventas_;
    QLabel* lblAPagar = nullptr;
    QLineEdit* txtEfectivo = nullptr;
    QLabel* lblCambio = nullptr;
    QToolButton* Image2 = nullptr;
    QToolButton* Image3 = nullptr;
};
