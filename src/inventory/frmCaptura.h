#pragma once

#include "inventory/InventarioStore.h"
#include "kit/ColumnTable.h"
#include "kit/FormBase.h"

#include <QString>
#include <QVector>
#include <optional>

class BotonesRenglon;
class ListView;
class ListaBusqueda;
class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// A line of a receipt or a requisition as the screen holds it.
struct LineaCaptura {
    qint64 idArticulo = 0;
    QString articulo;
    double precio = 0;     // the receipt's cost: the public price when picked
    QString cantidadTexto; // as typed
    double cantidad = 0;
    double existencia = 0; // the warehouse stock when picked
};

// The article list's stock cell.
QString TextoExistencia(const InventarioStore::ArticuloBodega& a);

// What the receipt and the requisition screens differ in, besides their own panels.
struct TextosCaptura {
    TextosCaptura(QString nombre, QString titulo, QString agregar, QString marcoLineas, QString guardar,
                  QString pregunta, QString exito, QString falla, QString nombreNumero)
        : nombre(std::move(nombre)), titulo(std::move(titulo)), agregar(std::move(agregar)),
          marcoLineas(std::move(marcoLineas)), guardar(std::move(guardar)), pregunta(std::move(pregunta)),
          exito(std::move(exito)), falla(std::move(falla)), nombreNumero(std::move(nombreNumero))
    {
    }

    QString nombre;       // the screen's objectName
    QString titulo;       // Label1
    QString agregar;      // cmdAgregar
    QString marcoLineas;  // Frame3
    QString guardar;      // cmdGuardar
    QString pregunta;     // asked before saving
    QString exito;        // shown after saving
    QString falla;        // first line of the message when the database refused the save
    QString nombreNumero; // lblEntrada / lblRequisicion
    Columnas articulosAlAbrir;
    Columnas articulosAlBuscar;
    Columnas lineas; // after the article's id and name, which every grid starts with
    // The cells of the article list and of the grid (after the article's), in their columns' order.
    QStringList (*celdasArticulo)(const InventarioStore::ArticuloBodega& a) = nullptr;
    QStringList (*celdasLinea)(const LineaCaptura& l) = nullptr;
    // The screen's next number, from its own counter.
    qint64 (*consecutivo)(DbConnection& db) = nullptr;
    bool muestraExistencia = false; // lblInExistencia in the entry panel
    // Once the lines are stored and what follows the save failed: cmdGuardar, to try it again, and
    // the question before closing without it.
    QString reintentar;
    QString cerrarGuardada;
};

// The capture pattern of the goods receipt and the requisition: an article picker (the first ten
// by name, a search on every change, upper case), the entry panel for the quantity, the grid of
// lines (a line can be removed), the number and the date, and the save loop: ask, store every
// line in one go, say so, close. A refused save says why and keeps every line on the screen;
// closing with lines not stored asks first.
class frmCaptura : public FormBase {
    Q_OBJECT
public:
    const QVector<LineaCaptura>& Lineas() const { return lineas_; }
    ListView* lsGridEntrada() const { return lsGridEntrada_; }

    void CargaArticulos();
    void Busquita();
    // A double click (or Enter) on the article list.
    void EligeArticulo(const InventarioStore::ArticuloBodega& a);
    void cmdAgregar_Click();
    void cmdCancelar_Click();
    void cmdGuardar_Click();
    void cmdBorrarArticulo_Click();

protected:
    frmCaptura(AppGlobals& g, TextosCaptura textos, QWidget* parent);

    // A valid quantity about to become a line; false (with a message) refuses it.
    virtual bool PuedeAgregar(double cantidad);
    // Before the question; false (with a message) stops the save.
    virtual bool PuedeGuardar();
    // Stores the lines; raises InventarioStore::LineaRechazada or DbError.
    virtual void Guarda() = 0;
    // After the lines are stored; false when it failed and the screen stays to try it again
    // (cmdGuardar then runs it again).
    virtual bool DespuesDeGuardar() { return true; }
    bool PuedeCerrar() override;

    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Where a screen puts its own panels: beside the number and the date, and above the buttons.
    QBoxLayout* Encabezado() const { return encabezado_; }
    QBoxLayout* PiePagina() const { return pie_; }
    // What the lines of the picked article already take, by article.
    double CantidadEnLineas(qint64 idArticulo) const;
    void MuestraLineas();

    TextosCaptura textos_;
    std::optional<InventarioStore::ArticuloBodega> elegido_;
    QVector<LineaCaptura> lineas_;

    QLineEdit* txtBusca = nullptr;
    QLineEdit* txtCantidad = nullptr;

private:
    void ConstruyePantalla();
    void ConstruyePanelEntrada(QGroupBox* marco);
    void CierraPanel();
    // The lines are stored: nothing more can be typed, cmdGuardar tries again what followed.
    void QuedaGuardada();

    bool guardada_ = false;

    ListaBusqueda* busqueda_ = nullptr;
    ListView* lsGridArticulos = nullptr;
    QGroupBox* frameAgregaEntrada = nullptr;
    QLineEdit* txtArticulo = nullptr;
    QLabel* lblInExistencia = nullptr;
    QPushButton* cmdAgregar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    ListView* lsGridEntrada_ = nullptr;
    QToolButton* cmdBorrarArticulo = nullptr;
    QLabel* lblNumero = nullptr;
    QLabel* FechaPrincipal = nullptr;
    QPushButton* cmdGuardar = nullptr;

    QBoxLayout* encabezado_ = nullptr;
    QBoxLayout* pie_ = nullptr;
    BotonesRenglon* botonesRenglon_ = nullptr;
};
