#pragma once

#include "kit/FormBase.h"

class QLabel;
class QLineEdit;
class QListWidget;

// The choice of the ticket printer: one of the system's print queues, or a printer reached directly
// at an address the manager types (socket://HOST:PORT, a device path).
class frmImpresoraTicket : public FormBase {
    Q_OBJECT
public:
    explicit frmImpresoraTicket(AppGlobals& g, QWidget* parent = nullptr);

    void Obtener_Impresoras();
    // Stores the chosen queue as the ticket printer and selects it; false after a failure.
    bool GuardaImpresoraCupon();

protected:
    void Form_Load() override;

private:
    QListWidget* List1;
    QLineEdit* txtDireccion;
    QLabel* lblPapel;
    // The queue picked in the list; the printer in use until one is picked.
    QString elegida_;
};
