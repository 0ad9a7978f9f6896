#pragma once

#include "common/FormBase.h"
#include "common/Screens.h"

// Phone number of a top-up sale (stub until the top-up issue builds it). Serves both carriers:
// objectName "frmNumeroTelcel" or "frmNumeroMovi".
class frmNumeroTelefono : public FormBase {
    Q_OBJECT
public:
    frmNumeroTelefono(AppGlobals& g, Carrier carrier, QWidget* parent = nullptr);

private:
    Carrier carrier_;
};
