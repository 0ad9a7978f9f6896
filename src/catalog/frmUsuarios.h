#pragma once

#include "kit/FormBase.h"

class QComboBox;
class QLineEdit;

// The new-user form: name, password twice, full name and level. The password is stored as an
// argon2id hash.
class frmUsuarios : public FormBase {
    Q_OBJECT
public:
    explicit frmUsuarios(AppGlobals& g, QWidget* parent = nullptr);

    // "Guardar": checks what was typed and stores the user; false when it was refused or failed,
    // the form staying open with what was typed.
    bool Guarda();

signals:
    void UsuarioAgregado();

private:
    // The message, the focus on the box, false.
    bool Rechaza(const QString& text, QLineEdit* box);

    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QLineEdit* txtPasswordCon;
    QLineEdit* txtNombre;
    QComboBox* Combo1;
};
