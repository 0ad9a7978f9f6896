#pragma once

#include "catalog/ArticulosStore.h"
#include "kit/FormBase.h"

class BotonesRenglon;
class BusquedaEnSegundoPlano;
class DbError;
class ListView;
class QLineEdit;
class QToolButton;

// The article catalogue: every article by name with its three prices and section, filtered by
// name as the user types, read a page at a time as the list is scrolled (a shop may have a
// million articles). Adding and editing open frmArticulo; deleting is done here.
class frmArticulos : public FormBase {
    Q_OBJECT
public:
    explicit frmArticulos(AppGlobals& g, QWidget* parent = nullptr);

    // Rows read per page: a screenful and then some.
    static constexpr int kPagina = 50;

    // The whole catalogue again, whatever the search box holds; false (after a message, the list
    // unchanged) when it could not be read.
    bool BuscaArticulos();
    // The catalogue filtered by the search box.
    void Busquita();
    // Deletes the article and queues its deletion; false (after a message) when that failed.
    bool EliminaArticuloNow(qint64 id);

    // The articles the list shows, by list row.
    const QVector<ArticuloCatalogo>& Filas() const { return filas_; }
    // Whether a keystroke's page has not come yet (the search runs off the screen's thread).
    bool Buscando() const;
    ListView* Lista() const { return lsGridArticulos; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    // The first page of the articles containing `texto`. Raises DbError, the list unchanged.
    void Carga(const QString& texto);
    // The list shows `filas`, the first page of `texto`.
    void Muestra(const QString& texto, QVector<ArticuloCatalogo> filas, QVector<QStringList> celdas);
    // A keystroke: the search runs off the screen's thread, the newest text's page shown.
    void BuscaEnSegundoPlano();
    void AvisaSinConexion(const DbError& e);
    void CargaMas();
    void Agregar();
    void Modificar();
    void Borrar();

    QLineEdit* txtBusca;
    ListView* lsGridArticulos;
    BotonesRenglon* botones_;
    BusquedaEnSegundoPlano* busqueda_;

    // What the list shows and how to read on: the filter of the rows shown, the rows, and whether
    // the last page read was full.
    QString texto_;
    QVector<ArticuloCatalogo> filas_;
    bool hayMas_ = false;
};
