#pragma once

#include "inventory/frmCaptura.h"

class ListaEleccion;

// Goods moved from the general warehouse to the store, never more than the warehouse holds.
class frmRequisicion : public frmCaptura {
    Q_OBJECT
public:
    explicit frmRequisicion(AppGlobals& g, QWidget* parent = nullptr);

    // A click on txtAlmacen: the warehouse list.
    void BuscaAlmacen();
    // A row of the warehouse list picked.
    void EligeAlmacen(int row);
    std::optional<qint64> IdAlmacen() const { return idAlmacen_; }

protected:
    bool PuedeAgregar(double cantidad) override;
    bool PuedeGuardar() override;
    void Guarda() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every change of txtCantidad: the quantity against the stock the grid leaves.
    void ChecaCantidad();
    bool Alcanza(double cantidad) const;

    QLineEdit* txtAlmacen = nullptr;
    ListaEleccion* lsGridAlmacen = nullptr;
    QVector<InventarioStore::Almacen> almacenes_;
    std::optional<qint64> idAlmacen_;
};
