#pragma once

#include "kit/FormBase.h"

class QLineEdit;
class QTabWidget;

// The branch record of this installation: number, name, address, IP address. Saved as an update
// while the program knows a branch name, as an insert before.
class frmSucursal : public FormBase {
    Q_OBJECT
public:
    explicit frmSucursal(AppGlobals& g, QWidget* parent = nullptr);

    void TraeSucursal();
    // "Aceptar": false when refused or failed, the form staying open with what was typed.
    bool Guarda();
    // Places the form in the middle of the screen rather than of the main window.
    void CentraEnPantalla();

signals:
    // The branch was saved: the status bar, which names it, is filled again.
    void SucursalGuardada();

protected:
    void Form_Load() override;

private:
    void RefrescaBarra();

    QTabWidget* SSTab1;
    QLineEdit* txtSucursalNumero;
    QLineEdit* txtSucursal;
    QLineEdit* txtDomicilio;
    QLineEdit* txtIPSucursal;
};
