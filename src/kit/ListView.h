#pragma once

#include <QHeaderView>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVector>
#include <functional>
#include <optional>

class ListViewModel;

// The list view of every screen: report view over a table model (fast with 100 000 rows),
// columns with header, width in twips (0 hides) and alignment; rows with a text (column 0) and
// sub-items (columns 1..n). Row tops and widths are in twips at the screen's logical DPI.
class ListView : public QTableView {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // Columns. A width below 0 means the default width.
    int AddColumn(const QString& header, double widthTwips = -1, Qt::Alignment align = Qt::AlignLeft);
    int ColumnCount() const;
    QString ColumnHeader(int column) const;
    void SetColumnWidthTwips(int column, double twips);
    double ColumnWidthTwips(int column) const;
    void SetColumnAlignment(int column, Qt::Alignment align);
    Qt::Alignment ColumnAlignment(int column) const;
    // Fits every column to its header and contents (the -2 mode of Ajustar_Ancho_Columna).
    void AutoSizeColumns();
    // Fits every column to its contents, and to its header too when withHeader. A list with an
    // elastic column fits the others to header and contents and stretches that one.
    void AutoSizeColumns(bool withHeader);
    // Widens, never narrows, each column to fit its header and these texts (rows shaped like the
    // list's): a screen that knows its widest texts measures those, not thousands of rows.
    void WidenColumnsFor(const QVector<QStringList>& rows);

    // Rows.
    int RowCount() const;
    int AddRow(const QString& text);                        // returns the new row's index
    void SetText(int row, int column, const QString& text); // column 0 = the row's text
    QString Text(int row, int column) const;                // "" outside the list
    void RemoveRow(int row);
    void ClearRows();
    void Clear(); // rows and columns
    // Item-count hint before a bulk load.
    void ReserveRows(int count);
    // Replaces every row at once (the fast path of LoadListView).
    void SetRows(QVector<QStringList> rows);
    // Adds rows below the others in one insertion: the view lays itself out once, not per row,
    // and keeps its selection and scroll position.
    void AppendRows(QVector<QStringList> rows);
    // A list read a page at a time: while `hayMas` says more rows wait, the view calls `cargaMas`
    // once the user scrolls (or moves) to the last row shown, and `cargaMas` adds the next page
    // with AppendRows. Empty functions end the paging.
    void SetCargaPorPaginas(std::function<bool()> hayMas, std::function<void()> cargaMas);

    int SelectedRow() const; // -1 when none
    void SelectRow(int row);
    // The row at a point of the viewport, -1 when none.
    int HitTest(const QPoint& viewportPos) const;
    // Top of the row relative to the list widget's own top edge, in twips.
    double RowTopTwips(int row) const;

    void SetGridLines(bool on);
    bool GridLines() const { return gridLines_; }

    // The list fits its own width, never scrolling sideways: `column` takes the room the others
    // leave and the others take what their texts need (their declared widths are then ignored),
    // or, with `otrasDeclaradas`, keep their declared widths (the user may still drag them): a
    // long list's rows are then never measured. -1 (the default): the declared widths.
    void SetColumnaElastica(int column, bool otrasDeclaradas = false);
    // Long names in a narrow list: while `column` holds fewer than `caracteres` average characters
    // the rows are two lines tall and its texts wrap at their words, so that names alike at their
    // start and end still show the words that tell them apart.
    void SetDosRenglonesSiAngosta(int column, int caracteres);

    // The column headers (the horizontal header of the table).
    QHeaderView* header() const { return horizontalHeader(); }

    static double TwipsToPixels(double twips, const QWidget* w);
    static double PixelsToTwips(double pixels, const QWidget* w);

signals:
    void RowClicked(int row);
    void CurrentRowChanged(int row); // the selection moved (mouse or keyboard); -1 when none
    void RowActivated(int row);      // Enter or double click on a row
    void RowHovered(int row);        // the mouse moved over a row (-1: over no row)

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void updateGeometries() override;
    int sizeHintForColumn(int column) const override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void UpdateRowHeight();
    void AplicaElastica();

    // What the geometry pass depends on while every row fits in the view.
    struct GeometryKey {
        QSize viewport;
        int headerLength = -1;
        int headerHeight = -1;
        int columns = -1;
        int rowHeight = -1;
        bool headerHidden = false;
        bool operator==(const GeometryKey&) const = default;
    };
    GeometryKey CurrentGeometryKey() const;
    bool RowsFit() const;
    GeometryKey lastGeometry_;
    bool lastFit_ = false;

    // A column fitted to its texts, as last measured: its widest text among `filas` rows. Lines
    // added at the end measure only themselves; any other change measures the column again.
    struct AnchoMedido {
        int filas = -1;
        int ancho = 0;
    };
    mutable QVector<AnchoMedido> anchos_;
    mutable std::optional<QStyleOptionViewItem> opcionAnchos_; // a cell's look, for measuring it
    void OlvidaAnchos()
    {
        anchos_.clear();
        opcionAnchos_.reset();
    }

    ListViewModel* model_;
    bool gridLines_ = false;
    int elastica_ = -1;
    bool otrasDeclaradas_ = false; // the columns beside the elastic one keep their declared widths
    int hoverRow_ = -1;
    int dosRenglonesColumna_ = -1;
    int dosRenglonesCaracteres_ = 0;
};
