#pragma once

#include "admin/ingresos.h"
#include "kit/FormBase.h"
#include "kit/GloboTicket.h"

class ListView;
class CajaFecha;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

// The income report: for a range of days, every ticket with its article charge and its cash and
// card payments, a totals line per block, the ticket's articles in a balloon over its line, and
// the list copied into a new spreadsheet.
class frmReporteIngresos : public FormBase, public GloboTicket {
    Q_OBJECT
public:
    explicit frmReporteIngresos(AppGlobals& g, QWidget* parent = nullptr);
    ~frmReporteIngresos() override;

    // "Crear lista": appends the block of the chosen days and its totals line.
    void TraeIngresos();
    // Writes the list to a spreadsheet, moving `barra` (may be null) as it goes; true when done.
    bool Exportar_Excel(QProgressBar* barra);

    // What the list shows, line by line.
    const QVector<RenglonIngresos>& Renglones() const { return renglones_; }
    ListView* lsGrid() const { return lsGrid_; }

protected:
    void Form_Load() override;

private:
    void RenglonBajoElPuntero(int row);
    // Both dates, or nothing after telling which one is no date.
    std::optional<std::pair<QDate, QDate>> Fechas();
    void ExportaYAvisa();

    CajaFecha* dtFechaInicial_;
    CajaFecha* dtFechaFinal_;
    QPushButton* cmdCreaLista_;
    QPushButton* cmdToExcel_;
    ListView* lsGrid_;
    QProgressBar* ProgressBar1_;
    QLabel* lblBrivanto_;
    QToolButton* Image1_;

    QVector<RenglonIngresos> renglones_;
};
