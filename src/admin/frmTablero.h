#pragma once

#include "admin/tablero.h"
#include "kit/FormBase.h"

#include <QVector>
#include <array>

class DbConnection;
class ListView;
class QChart;
class QChartView;
class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;

// The manager's board: takings by hour of a day beside the same weekday's average, by day of a
// month, the best sold articles and the takings by section of a range, and the articles whose
// store stock is below their minimum with a suggested order. Each chart is read when its tab is
// first shown (and again on "Mostrar"), can be printed and saved as a picture. Administrators
// only.
class frmTablero : public FormBase {
    Q_OBJECT
public:
    enum Pestana { Hora, Dia, Vendidos, Seccion, Existencia, kPestanas };

    explicit frmTablero(AppGlobals& g, QWidget* parent = nullptr);

    // Read the figures of a tab with its chosen dates and draw them (or say there is nothing).
    void MuestraVentasPorHora();
    void MuestraVentasPorDia();
    void MuestraMasVendidos();
    void MuestraPorSeccion();
    void MuestraExistenciaBaja();

    // The open tab's chart (or list) on the ticket printer; false when nothing was printed.
    bool Imprimir();
    // The open tab's chart (or list) as a PNG in the export folder; its path, "" when not saved.
    QString GuardaPng();
    // "Pedido sugerido": the low-stock list as a spreadsheet; true when exported.
    bool ExportaPedidoSugerido();

    // Read since opening (lazily, as its tab was shown).
    bool Cargada(Pestana p) const { return cargada_[p]; }
    // What a tab shows: its chart view, or the sentence in its place when there is nothing.
    QChartView* Vista(Pestana p) const { return vistas_[p]; }
    QString TextoVacio(Pestana p) const;
    bool MuestraVacio(Pestana p) const;

    const VentasPorHora& Horas() const { return horas_; }
    const VentasPorDia& Dias() const { return dias_; }
    const QVector<ArticuloVendido>& MasVendidos() const { return vendidos_; }
    const QVector<VentaSeccion>& Secciones() const { return secciones_; }
    const QVector<ExistenciaBaja>& Bajas() const { return bajas_; }
    ListView* lsGridExistencia() const { return lsGridExistencia_; }

protected:
    void Form_Load() override;

private:
    QWidget* NuevaPestana(Pestana p, const QString& titulo, QWidget* controles);
    void PestanaVisible(int index);
    // A new chart in the tab's view; Muestra: the view's chart, its figures already updated.
    void Dibuja(Pestana p, QChart* chart);
    void Muestra(Pestana p);
    void Vacio(Pestana p, const QString& texto);
    // Reads with `leer`; false after the message when the server failed.
    template <typename F> bool Lee(const QString& queNoSeLeyo, F&& leer);
    bool RangoValido(QDateEdit* desde, QDateEdit* hasta);
    // The rows of the range from `desde` to `hasta` read by `trae` into `en`; false after the
    // message when the range is out of order or the server failed (`en` as it was).
    template <typename T>
    bool LeeRango(QDateEdit* desde, QDateEdit* hasta, const QString& queNoSeLeyo,
                  T (*trae)(DbConnection&, const QDate&, const QDate&), T& en);
    void DibujaVendidos();
    QWidget* Imprimible(Pestana p) const;
    QString TituloDe(Pestana p) const;

    QTabWidget* tabTablero_;
    std::array<QStackedWidget*, kPestanas> pilas_{};
    std::array<QChartView*, kPestanas> vistas_{};
    std::array<QLabel*, kPestanas> vacios_{};
    std::array<bool, kPestanas> cargada_{};

    QDateEdit* dtDia_;
    QDateEdit* dtMes_;
    QDateEdit* dtDesdeVendidos_;
    QDateEdit* dtHastaVendidos_;
    QComboBox* cboOrden_;
    QDateEdit* dtDesdeSeccion_;
    QDateEdit* dtHastaSeccion_;
    ListView* lsGridExistencia_;
    QPushButton* cmdPedido_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdGuardarPng_;
    QToolButton* Image1_;

    VentasPorHora horas_;
    VentasPorDia dias_;
    QVector<ArticuloVendido> vendidos_;
    QDate desdeVendidos_, hastaVendidos_;
    QVector<VentaSeccion> secciones_;
    QVector<ExistenciaBaja> bajas_;
};
