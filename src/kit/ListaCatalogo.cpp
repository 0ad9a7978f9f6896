/*
 * Builds the body shared by catalogue forms: a row holding a grid-lined ListView with the given
 * columns and, beside it, a BotonesRenglon holding one tool button per requested action, followed
 * by a footer with a close button. The list, the buttons and the close button are parented to the
 * form, and the row layout goes into `lay`; the returned struct only points at them.
 */
#include "kit/ListaCatalogo.h"

#include "kit/BotonesRenglon.h"
#include "kit/FormBase.h"
#include "kit/ListView.h"
#include "kit/WidgetKit.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

ListaCatalogo ArmaListaCatalogo(FormBase& forma, QVBoxLayout* lay, const QString& nombreLista, const Columnas& columnas,
                                double desdeTwips, double pasoTwips,
                                std::initializer_list<std::pair<QString, AccionRenglon>> acciones)
{
    ListaCatalogo c;
    auto* row = new QHBoxLayout;
    c.lista = new ListView(&forma);
    c.lista->setObjectName(nombreLista);
    c.lista->SetGridLines(true);
    CreaColumnas(*c.lista, columnas);
    row->addWidget(c.lista, 1);
    // The buttons are added in the order of `acciones`, so c.acciones[i] belongs to the i-th pair;
    // a repeated action adds another button.
    c.botones = new BotonesRenglon(c.lista, desdeTwips, pasoTwips, &forma);
    for (const auto& [nombre, accion] : acciones) {
        switch (accion) {
        case AccionRenglon::Eliminar:
            c.acciones.append(c.botones->Agrega(nombre, QStringLiteral("Eliminar"), QStyle::SP_TrashIcon,
                                                QStringLiteral("Eliminar")));
            break;
        case AccionRenglon::Modificar:
            c.acciones.append(c.botones->Agrega(nombre, QStringLiteral("Modificar"), QStyle::SP_FileDialogDetailedView,
                                                QStringLiteral("Modificar")));
            break;
        case AccionRenglon::Agregar:
            c.acciones.append(c.botones->Agrega(nombre, QStringLiteral("Agregar"), QStyle::SP_FileDialogNewFolder,
                                                QStringLiteral("Agregar")));
            break;
        }
    }
    row->addWidget(c.botones);
    lay->addLayout(row, 1);

    // Pie puts a stretch before the close button, pushing it to the right under the list.
    QToolButton* cerrar = Kit::Cancelar(&forma, QStringLiteral("Cerrar (Esc)"));
    Kit::Pie(lay, {cerrar});
    forma.CierraCon(cerrar);
    return c;
}
