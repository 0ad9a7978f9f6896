#pragma once

#include "data/UsuarioStore.h"
#include "kit/FormBase.h"

class BotonesRenglon;
class ListView;

// The users of the system: every one listed (flagged deleted included), flagged deleted here,
// added through frmUsuarios. Users are not edited.
class frmUsuariosCatalogo : public FormBase {
    Q_OBJECT
public:
    explicit frmUsuariosCatalogo(AppGlobals& g, QWidget* parent = nullptr);

    void BuscaUsuarios();
    const QVector<UsuarioCatalogo>& Usuarios() const { return usuarios_; }

protected:
    void Form_Load() override;

private:
    void Borrar();
    void Agregar();

    ListView* lsGridUsuarios;
    BotonesRenglon* botones_;
    QVector<UsuarioCatalogo> usuarios_;
};
