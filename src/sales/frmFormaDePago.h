#pragma once

#include "kit/FormBase.h"

#include <QPointer>

class QPushButton;
class QToolButton;
class frmVentas;

// The choice of payment form after "Pagar": cash or card; Esc (or Image3) goes back to the sale
// with the ticket stored and unpaid.
class frmFormaDePago : public FormBase {
    Q_OBJECT
public:
    frmFormaDePago(AppGlobals& g, frmVentas* ventas, QWidget* parent = nullptr);

    void Command1_Click(); // EFECTIVO
    void Command2_Click(); // TARJETA

private:
    QPointer<frmVentas> ventas_;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QToolButton* Image3 = nullptr;
};
