/*
 * Lists every user in a column grid and deletes the selected one; adding opens frmUsuarios.
 * BuscaUsuarios reads all users into usuarios_, builds one cell row per user in kColumnas order,
 * and resets the row buttons. usuarios_ is indexed by list row, so Borrar finds its user by the
 * selected row, and the grid is rebuilt from usuarios_ on every reload. A refused deletion leaves
 * the list alone; a done or already-gone deletion reloads it.
 */
#include "catalog/frmUsuariosCatalogo.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "catalog/AvisoFalla.h"
#include "catalog/frmUsuarios.h"
#include "db/DbError.h"
#include "kit/BotonesRenglon.h"
#include "kit/ColumnTable.h"
#include "kit/ListView.h"
#include "kit/ListaCatalogo.h"
#include "kit/WidgetKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The columns of huser in table order; the password's column stays zero-wide (and empty: the
// hash is never read into the list).
const Columnas kColumnas = {{QStringLiteral("numero"), 900},     {QStringLiteral("username"), 1800},
                            {QStringLiteral("userpassword"), 0}, {QStringLiteral("nombre"), 3200},
                            {QStringLiteral("nivel"), 2700},     {QStringLiteral("totalaccesos"), 1400},
                            {QStringLiteral("borrado"), 1000},   {QStringLiteral("enSistema"), 1100}};

} // namespace

frmUsuariosCatalogo::frmUsuariosCatalogo(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    QVBoxLayout* lay = Encabeza(QStringLiteral("frmUsuariosCatalogo"), QStringLiteral("Usuarios del Sistema"),
                                QSize(1000, 480), QStringLiteral("Usuarios del Sistema"));

    // Delete at the row's top + 1000 twips, add 480 below it.
    const ListaCatalogo cuerpo = ArmaListaCatalogo(*this, lay, QStringLiteral("lsGridUsuarios"), kColumnas, 1000, 480,
                                                   {{QStringLiteral("cmdBorrarUsuario"), AccionRenglon::Eliminar},
                                                    {QStringLiteral("cmdAgregarUsuario"), AccionRenglon::Agregar}});
    // acciones follows the order of the actions passed above: [0] is delete and [1] is add.
    lsGridUsuarios = cuerpo.lista;
    botones_ = cuerpo.botones;
    connect(cuerpo.acciones[0], &QToolButton::clicked, this, &frmUsuariosCatalogo::Borrar);
    connect(cuerpo.acciones[1], &QToolButton::clicked, this, &frmUsuariosCatalogo::Agregar);
    SetPrimerFoco(lsGridUsuarios, true);
}

void frmUsuariosCatalogo::Form_Load()
{
    BuscaUsuarios();
}

void frmUsuariosCatalogo::BuscaUsuarios()
{
    // When LeeOAvisa reports failure, its message has been shown. usuarios_ is assigned only after
    // the store returns, so both it and the grid keep the previous read.
    if (!LeeOAvisa(g, QStringLiteral("No se pudo leer la lista de usuarios."),
                   [&] { usuarios_ = UsuarioStore::Usuarios(*g.Db); }))
        return;
    QVector<QStringList> cells;
    cells.reserve(usuarios_.size());
    for (const UsuarioCatalogo& u : usuarios_)
        cells.append({QString::number(u.numero), u.username, QString(), u.nombre, u.nivel,
                      QString::number(u.totalaccesos), QString::number(u.borrado), QString::number(u.enSistema)});
    lsGridUsuarios->SetRows(std::move(cells));
    botones_->Sigue(-1);
}

void frmUsuariosCatalogo::Borrar()
{
    const int row = lsGridUsuarios->SelectedRow();
    // No selection gives a negative row. The upper bound guards against a grid and usuarios_ out
    // of step.
    if (row < 0 || row >= usuarios_.size())
        return;
    const UsuarioCatalogo& u = usuarios_[row];
    UsuarioStore::Borrado hecho;
    try {
        // The current user's name goes to the store, which can answer EsElMismo for an attempt to
        // delete oneself.
        hecho = UsuarioStore::BorraUsuario(*g.Db, u.numero, g.CurrentUserName);
    } catch (const DbError& e) {
        AvisaFalla(g, QStringLiteral("No se pudo borrar el usuario; no se cambió nada."), e);
        return;
    }
    // A refusal changes nothing: the list stays as it is.
    const auto negado = [&](const QString& motivo) {
        g.dialogs->Message(motivo.arg(u.username), MsgIcon::Exclamation);
    };
    switch (hecho) {
    case UsuarioStore::Borrado::Hecho:
        g.dialogs->Message(QStringLiteral("Usuario Borrado"));
        break;
    case UsuarioStore::Borrado::EsElMismo:
        negado(QStringLiteral("No puede eliminar su propio usuario (%1). Si de verdad debe darse de baja, pida a otro "
                              "administrador que lo haga."));
        return;
    case UsuarioStore::Borrado::UltimoAdministrador:
        negado(QStringLiteral("No se puede eliminar a %1: es el último administrador (ADMI) y sin él nadie podría "
                              "entrar a GERENCIA. Dé de alta primero a otro administrador."));
        return;
    // No return here: the reload drops the vanished row.
    case UsuarioStore::Borrado::NoExiste:
        g.dialogs->Message(QStringLiteral("El usuario %1 ya no existe; la lista se actualiza.").arg(u.username),
                           MsgIcon::Exclamation);
        break;
    }
    BuscaUsuarios();
}

void frmUsuariosCatalogo::Agregar()
{
    // The new-user form leaves the catalogue usable; a save reloads its list.
    auto* form = new frmUsuarios(g);
    // The reload is tied to the save signal only, so closing the new-user form without saving
    // leaves the list untouched.
    connect(form, &frmUsuarios::UsuarioAgregado, this, &frmUsuariosCatalogo::BuscaUsuarios);
    form->ShowForm();
}
