#pragma once

#include "kit/FormBase.h"

class QListWidget;

// The choice of the ticket printer among the system's print queues.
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
    // The queue picked in the list; the printer in use until one is picked.
    QString elegida_;
};
