/*
 * Holds the two fixed descriptions that let one form serve both name catalogues, sections and
 * warehouses. Each is a function-local static built on its first call and returned by reference,
 * so every caller shares one instance for the life of the program.
 */
#include "catalog/CatalogoNombres.h"

#include "data/LimitesTexto.h"

const CatalogoNombres& CatalogoSecciones()
{
    // Fields in the struct's order: form, title, list, the three button names, the list's two
    // columns with their widths, the prompts and messages, the name's length limit and the
    // statements from NombresStore.
    static const CatalogoNombres c{
        QStringLiteral("frmAltaSeccionArticulos"),
        QStringLiteral("SECCION DE ARTICULOS"),
        QStringLiteral("lsGridSeccionArticulos"),
        QStringLiteral("cmdAgregarSeccion"),
        QStringLiteral("cmdModificarSeccion"),
        QStringLiteral("cmdBorrarSeccion"),
        {{QStringLiteral("id_seccionArticulos"), 1800}, {QStringLiteral("seccionarticulos"), 6000}},
        QStringLiteral("Dame el nombre de la Sección del Articulo."),
        QStringLiteral("Dame el nombre de la sección."),
        QStringLiteral("Debe indicar el nombre de la sección!"),
        QStringLiteral("Sección Registrada"),
        QStringLiteral("Sección del Articulo Modificada"),
        QStringLiteral("La sección ya no existe; no se cambió nada."),
        LimitesTexto::kSeccion,
        NombresStore::kSecciones,
    };
    return c;
}

const CatalogoNombres& CatalogoAlmacenes()
{
    // The warehouse catalogue asks the same question when adding and when renaming.
    static const CatalogoNombres c{
        QStringLiteral("frmAltaAlmacenes"),
        QStringLiteral("ALMACENES DE ARTICULOS E INSUMOS"),
        QStringLiteral("lsGridAlmacen"),
        QStringLiteral("cmdAgregarAlmacen"),
        QStringLiteral("cmdModificarAlmacen"),
        QStringLiteral("cmdBorrarAlmacen"),
        {{QStringLiteral("id_almacen"), 1800}, {QStringLiteral("almacen"), 6000}},
        QStringLiteral("Dame el nombre del almacén."),
        QStringLiteral("Dame el nombre del almacén."),
        QStringLiteral("Debe indicar el nombre del almacén!"),
        QStringLiteral("Almacen Registrado"),
        QStringLiteral("Almacen Modificado"),
        QStringLiteral("El almacén ya no existe; no se cambió nada."),
        LimitesTexto::kAlmacen,
        NombresStore::kAlmacenes,
    };
    return c;
}
