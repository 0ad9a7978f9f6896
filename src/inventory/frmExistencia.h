#pragma once

#include "inventory/InventarioStore.h"
#include "kit/FormBase.h"

#include <QString>
#include <QVector>

class ExistenciasModel;
class ListaEleccion;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

// What the store and the warehouse listings differ in.
struct TextosExistencia {
    QString nombre;           // the screen's objectName
    QString titulo;           // Label1
    QString tituloReporte;    // third line of the report
    QString subtituloInicial; // the report's subtitle on opening and after "Todos"
    InventarioStore::Existencia columna;

    static TextosExistencia Tienda();
    static TextosExistencia Bodega();
};

// The stock listing of the store (frmExistenciaTienda) or of the general warehouse
// (frmExistenciaBodega): the first twenty articles, one section ("Filtrar") or the whole catalogue
// ("Todos"), printed on the ticket printer. It only reads.
class frmExistencia : public FormBase {
    Q_OBJECT
public:
    frmExistencia(AppGlobals& g, const TextosExistencia& textos, QWidget* parent = nullptr);

    void BuscaArticulos();
    void BuscaTodosLosArticulos();
    void BuscaSeccionArticulos();
    void Busquita(qint64 idSeccion);
    // Prints the list on the ticket printer; false (the failure shown) when the printer failed.
    bool Imprimir_ListView(QTableView& lista);

    QString Subtitulo() const { return subtitulo_; }
    const RenglonesExistencia& Renglones() const;
    QTableView* lsGridArticulos() const { return lsGridArticulos_; }

    // Buttons.
    void Command1_Click();
    void Command2_Click();
    void Image1_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void ConstruyePantalla();
    void Muestra(RenglonesExistencia renglones);
    void EligeSeccion(int row);

    TextosExistencia textos_;
    QString subtitulo_;
    QVector<InventarioStore::Seccion> secciones_;

    QLabel* Label1 = nullptr;
    QLineEdit* txtSeccionArticulos = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    ListaEleccion* lsGridSeccionArticulos = nullptr;
    QGroupBox* Frame8 = nullptr;
    QTableView* lsGridArticulos_ = nullptr;
    ExistenciasModel* modelo_ = nullptr;
    QToolButton* Image1 = nullptr;
    QToolButton* Image3 = nullptr;
};
