#pragma once

#include "common/FormBase.h"

// Front screen (stub until the login issue builds it).
class frmFrontVenta : public FormBase {
    Q_OBJECT
public:
    explicit frmFrontVenta(AppGlobals& g, QWidget* parent = nullptr);

    // The date text shown in FechaPrincipal (the sale screen copies it).
    QString FechaPrincipalText() const;
    // The shift close sequence (also run from the sale screen).
    void BotonCerrarTurno();
};
