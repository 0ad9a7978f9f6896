#pragma once

#include "kit/FormBase.h"

enum class MsgIcon;

class AppEnlace;
class QLabel;
class QLineEdit;
class QPushButton;

// Login screen: joins the open shift (or opens one) when it loads, then lets a user in with the
// keyboard alone: user name, Enter, password, Enter.
class frmLogin : public FormBase {
    Q_OBJECT
public:
    explicit frmLogin(AppGlobals& g, AppEnlace* enlace = nullptr, QWidget* parent = nullptr);

    // Joins the most recent open shift, or opens one when none is open.
    void AccesoAlTurno();
    // Without a server: the shift this till was in, and the users who logged in on it before.
    void AccesoAlTurnoSinServidor();
    void AccesoSinServidor();
    // This till holds the user's mark from now on: `marca` is its own id in it.
    void SigueLaMarca(const QString& usuario, const QString& marca);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppEnlace* enlace_ = nullptr;
    void Acceso();
    void FaltaPassword();
    // Access refused for `motivo`: the password cleared, the user name selected to type again.
    void Deniega(const QString& motivo, MsgIcon icono);

    QLabel* lblTurno_;
    QLineEdit* txtUserName_;
    QLineEdit* txtPassword_;
    QPushButton* cmdCancel_;
};
