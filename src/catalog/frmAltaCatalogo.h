#pragma once

#include "catalog/CatalogoNombres.h"
#include "kit/FormBase.h"

class BotonesRenglon;
class ListView;
class QToolButton;

// The section catalogue (frmAltaSeccionArticulos) and the warehouse catalogue (frmAltaAlmacenes):
// one list, a name asked for in a text-input dialog to add or rename a row. What differs between
// the two comes in a CatalogoNombres.
class frmAltaCatalogo : public FormBase {
    Q_OBJECT
public:
    frmAltaCatalogo(AppGlobals& g, const CatalogoNombres& catalogo, QWidget* parent = nullptr);

    // Reloads the list (BuscaSeccionArticulos / BuscaAlmacen).
    void BuscaRenglones();
    // The add button: asks for the name and stores it.
    void Agrega();
    // The rename button: asks for the new name of the selected row and stores it.
    void Modifica();

    ListView* Lista() const { return lista_; }
    const QVector<RenglonNombre>& Renglones() const { return renglones_; }

protected:
    void Form_Load() override;

private:
    // The name typed, or nullopt after the empty-name message.
    std::optional<QString> PideNombre(const QString& pregunta);

    const CatalogoNombres& c_;
    ListView* lista_;
    BotonesRenglon* botones_;
    QVector<RenglonNombre> renglones_;
    QString pendiente_; // a name whose statement failed, offered again
};
