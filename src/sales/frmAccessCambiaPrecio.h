#pragma once

#include "kit/FormBase.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class frmVentas;

// A supervisor ("ADMI") authorises a price change, or opening the cash drawer, with his user name
// and password; other users' attempts are written to the audit log, and so is each opening.
class frmAccessCambiaPrecio : public FormBase {
    Q_OBJECT
public:
    frmAccessCambiaPrecio(AppGlobals& g, frmVentas* ventas, int row, QWidget* parent = nullptr);
    // The drawer opened outside a cash payment.
    struct AbreCajon {};
    frmAccessCambiaPrecio(AppGlobals& g, frmVentas* ventas, AbreCajon, QWidget* parent = nullptr);

    void cmdOK_Click();

private:
    // The audit log's line of `movimiento`, or the journal's note when `local` (no server).
    void Anota(const QString& movimiento, bool local);

    QPointer<frmVentas> ventas_;
    int row_;
    bool cajon_ = false;
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
