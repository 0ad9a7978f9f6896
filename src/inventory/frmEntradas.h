#pragma once

#include "inventory/frmCaptura.h"

class QProgressBar;

// Goods received into the general warehouse: the lines raise the warehouse stock and are handed
// to the manager as a spreadsheet.
class frmEntradas : public frmCaptura {
    Q_OBJECT
public:
    explicit frmEntradas(AppGlobals& g, QWidget* parent = nullptr);

    void GuardarEntradaArticulos();
    // The grid as a spreadsheet, with ProgressBar1 moving; false (the failure shown) when it failed.
    bool Exportar_Excel(ListView& lista, QProgressBar* progreso);

protected:
    bool PuedeAgregar(double cantidad) override;
    void Guarda() override;
    bool DespuesDeGuardar() override;

private:
    QProgressBar* ProgressBar1 = nullptr;
};
