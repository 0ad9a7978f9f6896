#pragma once

#include "common/FormBase.h"

class ListView;

// Sale screen (stub until the sales issue builds it).
class frmVentas : public FormBase {
    Q_OBJECT
public:
    explicit frmVentas(AppGlobals& g, QWidget* parent = nullptr);

    void ActualizaCuenta();
    // Prints the customer receipt of the ticket on screen; `mensaje` is the top-up phone line.
    void Imprimir_ListView(const QString& mensaje);
    ListView* lsGridDetalle() const { return lsGridDetalle_; }

private:
    ListView* lsGridDetalle_ = nullptr;
};
