#pragma once

#include "common/FormBase.h"

// Leave screen (stub until the login issue builds it).
class frmSalir : public FormBase {
    Q_OBJECT
public:
    explicit frmSalir(AppGlobals& g, QWidget* parent = nullptr);
};
