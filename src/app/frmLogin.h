#pragma once

#include "common/FormBase.h"

// Login screen (stub until the login is built): shows its controls only.
class frmLogin : public FormBase {
    Q_OBJECT
public:
    explicit frmLogin(AppGlobals& g, QWidget* parent = nullptr);
};
