/*
 * Runs one name-only catalogue screen whose texts, object names and table all come from the
 * CatalogoNombres it is built with. Form_Load fills the list through NombresStore::Lista, and the
 * add and rename buttons ask for a name with PideNombre and store it through NombresStore. A
 * failed statement keeps the typed name in pendiente_ so the next dialog offers it again. A
 * successful add or rename shows its message and closes the form.
 */
#include "catalog/frmAltaCatalogo.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"
#include "catalog/AvisoFalla.h"
#include "db/DbError.h"
#include "kit/BotonesRenglon.h"
#include "kit/ListView.h"
#include "kit/ListaCatalogo.h"
#include "kit/WidgetKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

frmAltaCatalogo::frmAltaCatalogo(AppGlobals& g, const CatalogoNombres& catalogo, QWidget* parent)
    : FormBase(g, parent), c_(catalogo)
{
    QVBoxLayout* lay = Encabeza(c_.forma, c_.titulo, QSize(760, 460), c_.titulo);

    // Delete at the row's top + 500 twips, rename 480 below it, add 480 below that.
    const ListaCatalogo cuerpo = ArmaListaCatalogo(*this, lay, c_.lista, c_.columnas, 500, 480,
                                                   {{c_.borrar, AccionRenglon::Eliminar},
                                                    {c_.modificar, AccionRenglon::Modificar},
                                                    {c_.agregar, AccionRenglon::Agregar}});
    lista_ = cuerpo.lista;
    botones_ = cuerpo.botones;
    // The delete button follows the row but deletes nothing: rows other screens point at stay.
    connect(cuerpo.acciones[1], &QToolButton::clicked, this, &frmAltaCatalogo::Modifica);
    connect(cuerpo.acciones[2], &QToolButton::clicked, this, &frmAltaCatalogo::Agrega);
    SetPrimerFoco(lista_);
}

void frmAltaCatalogo::Form_Load()
{
    BuscaRenglones();
}

void frmAltaCatalogo::BuscaRenglones()
{
    if (!LeeOAvisa(g, QStringLiteral("No se pudo leer la lista."),
                   [&] { renglones_ = NombresStore::Lista(*g.Db, c_.tabla); }))
        return;
    // The list shows renglones_ row for row, so a selected row index is also an index into
    // renglones_, which Modifica relies on.
    lista_->SetRows(CeldasDeNombres(renglones_));
    botones_->Sigue(-1);
}

std::optional<QString> frmAltaCatalogo::PideNombre(const QString& pregunta)
{
    // The dialog opens prefilled with pendiente_, which is cleared at once: a failed name is
    // offered for one more try only, unless it fails again.
    const std::optional<QString> nombre = g.dialogs->InputText(pregunta, QString(), pendiente_, false, c_.largoNombre);
    pendiente_.clear();
    // A cancelled dialog counts as an empty name; a name of blanks is a name.
    if (!nombre || nombre->isEmpty()) {
        g.dialogs->Message(c_.faltaNombre);
        return std::nullopt;
    }
    return nombre;
}

void frmAltaCatalogo::Agrega()
{
    const std::optional<QString> nombre = PideNombre(c_.preguntaAlta);
    if (!nombre)
        return;
    if (!LeeOAvisa(g, QStringLiteral("No se pudo guardar \"%1\"; no se guardó nada.").arg(*nombre),
                   [&] { NombresStore::Agrega(*g.Db, c_.tabla, *nombre); })) {
        pendiente_ = *nombre;
        return;
    }
    g.dialogs->Message(c_.registrado);
    CloseForm();
}

void frmAltaCatalogo::Modifica()
{
    // Without a selected row there is nothing to rename: nothing is asked.
    const int row = lista_->SelectedRow();
    if (row < 0 || row >= renglones_.size())
        return;
    const std::optional<QString> nombre = PideNombre(c_.preguntaCambio);
    if (!nombre)
        return;
    // The id is read from renglones_ at the selected row, that is, from the list as last loaded
    // and not from the database.
    const qint64 id = renglones_[row].id;
    bool renombrado = false;
    if (!LeeOAvisa(g, QStringLiteral("No se pudo cambiar el nombre a \"%1\"; no se cambió nada.").arg(*nombre),
                   [&] { renombrado = NombresStore::Renombra(*g.Db, c_.tabla, id, *nombre); })) {
        pendiente_ = *nombre;
        return;
    }
    // False without a DbError means no row in use has this id any more; the list is reloaded so
    // the gone row disappears, and the form stays open.
    if (!renombrado) {
        g.dialogs->Message(c_.yaNoExiste, MsgIcon::Exclamation);
        BuscaRenglones();
        return;
    }
    g.dialogs->Message(c_.modificado);
    CloseForm();
}
