#pragma once

#include "kit/FormBase.h"

class AppEnlace;
class QLabel;
class QTimer;

// Splash screen: the program's name, version and branch; hands over to the login after 5 s,
// a click or Enter.
class frmSplash : public FormBase {
    Q_OBJECT
public:
    explicit frmSplash(AppGlobals& g, AppEnlace* enlace = nullptr, QWidget* parent = nullptr);

    void TraeSucursal();
    // Closes the splash and opens the login (once).
    void Continuar();
    QTimer* Timer1() const { return timer1_; }

protected:
    void Form_Load() override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    AppEnlace* enlace_ = nullptr;
    QLabel* lblVersion_;
    QLabel* lblSucursal_;
    QTimer* timer1_;
    bool done_ = false;
};
