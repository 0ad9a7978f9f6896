/*
 * Qt Test cases for ListView and the column-fitting helper Ajustar_Ancho_Columna. They check that
 * widths are given in twips and turned into pixels at the list's logical DPI, where 1440 twips is
 * one inch and 0 hides a column. They also check that row edits, bulk replacement and appends keep
 * columns, hidden state and selection as documented, and that mouse and key input yields the row
 * signals. Most tests fill a list with the same three columns through Fill and show it when
 * geometry matters. The elastic-column tests compare a list changed step by step against one
 * filled at once.
 */
#include "kit/ListView.h"
#include "kit/LlenaLista.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <functional>

// Each private slot is one test run by QTEST_MAIN, and a slot ending in _data feeds the rows of
// the slot with the same name.
class TestListView : public QObject {
    Q_OBJECT
private slots:
    void widthsAreTwipsAndZeroHides();
    void alignmentPerColumn();
    void rowsAndSubItems();
    void clearRowsKeepsColumnsClearRemovesThem();
    void hitTestAndRowTop();
    void signalsForClickActivateAndHover();
    void bulkRowsAndFitToContents();
    void appendRowsInOneInsertion();
    void replacingRowsKeepsColumns_data();
    void replacingRowsKeepsColumns();
    void elasticListSizesItsColumns();
    void elasticListKeepsDeclaredWidths();
    void fittedColumnsFollowEveryChange();
    void widenColumnsForTexts();
    void fitToHeader();
    void headersMeasuredInTheirFont();
    void gridLinesAreDrawn();
    void scrollBarsFollowRowsAndColumns();
};

namespace {

// A shown list with three columns and `rows` rows "r<n>".
void Fill(ListView& list, int rows)
{
    // Every column is declared one inch wide, and only Importe is right-aligned, which
    // alignmentPerColumn relies on.
    list.AddColumn(QStringLiteral("Ticket"), 1440);
    list.AddColumn(QStringLiteral("Importe"), 1440, Qt::AlignRight);
    list.AddColumn(QStringLiteral("Concepto"), 1440);
    for (int r = 0; r < rows; ++r) {
        // AddRow returns the new row's index for SetText, so row 3, for example, reads "r3",
        // "30.00", "EFECTIVO".
        const int row = list.AddRow(QStringLiteral("r%1").arg(r));
        list.SetText(row, 1, QStringLiteral("%1.00").arg(r * 10));
        list.SetText(row, 2, QStringLiteral("EFECTIVO"));
    }
}

QPoint RowCentre(ListView& list, int row)
{
    // The centre of the row's first cell, in viewport coordinates, which is what the mouse helpers
    // on viewport() take.
    return list.visualRect(list.model()->index(row, 0)).center();
}

} // namespace

void TestListView::widthsAreTwipsAndZeroHides()
{
    ListView list;
    Fill(list, 0);
    // The logical DPI is the pixel count of one inch, the scale every twip conversion below is
    // checked against.
    const int dpi = list.logicalDpiX();
    QCOMPARE(list.columnWidth(0), dpi); // 1440 twips = one inch
    list.SetColumnWidthTwips(1, 720);
    // 720 twips is half an inch, rounded to whole pixels: at 96 dpi that is 48.
    QCOMPARE(list.columnWidth(1), qRound(dpi / 2.0));
    // Reading back from whole pixels can be off by up to one pixel's worth of twips, which is 15
    // at 96 dpi.
    QVERIFY(qAbs(list.ColumnWidthTwips(1) - 720) < 1440.0 / dpi);
    // Zero hides the column instead of giving it no width, and the width then reads back as 0.
    list.SetColumnWidthTwips(2, 0);
    QVERIFY(list.isColumnHidden(2));
    QCOMPARE(list.ColumnWidthTwips(2), 0.0);
    // Giving a hidden column a width again shows it: 2880 twips is two inches.
    list.SetColumnWidthTwips(2, 2880);
    QVERIFY(!list.isColumnHidden(2));
    QCOMPARE(list.columnWidth(2), 2 * dpi);
    // With no width given, a new column gets the one-inch default.
    const int c = list.AddColumn(QStringLiteral("Sin ancho"));
    QCOMPARE(list.columnWidth(c), dpi); // default width
}

void TestListView::alignmentPerColumn()
{
    ListView list;
    Fill(list, 1);
    const auto align = [&](int column) {
        // Only the horizontal bits of the alignment role are compared, so any vertical flag the
        // model adds does not matter.
        return Qt::Alignment(list.model()->index(0, column).data(Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(align(0), Qt::AlignLeft);
    QCOMPARE(align(1), Qt::AlignRight);
    list.SetColumnAlignment(2, Qt::AlignHCenter);
    QCOMPARE(align(2), Qt::AlignHCenter);
    QCOMPARE(list.ColumnAlignment(2), Qt::AlignHCenter);
}

void TestListView::rowsAndSubItems()
{
    ListView list;
    Fill(list, 3);
    QCOMPARE(list.RowCount(), 3);
    QCOMPARE(list.Text(1, 0), QStringLiteral("r1"));
    QCOMPARE(list.Text(1, 1), QStringLiteral("10.00"));
    QCOMPARE(list.model()->index(2, 2).data().toString(), QStringLiteral("EFECTIVO"));
    // A row or column out of range reads as an empty string rather than failing.
    QCOMPARE(list.Text(7, 0), QString());
    QCOMPARE(list.Text(0, 9), QString());
    // Removing a row shifts the later rows up by one.
    list.RemoveRow(0);
    QCOMPARE(list.RowCount(), 2);
    QCOMPARE(list.Text(0, 0), QStringLiteral("r1"));
    list.SelectRow(1);
    QCOMPARE(list.SelectedRow(), 1);
    // Selecting -1 clears the selection.
    list.SelectRow(-1);
    QCOMPARE(list.SelectedRow(), -1);
}

void TestListView::clearRowsKeepsColumnsClearRemovesThem()
{
    ListView list;
    Fill(list, 4);
    // The column is hidden before ClearRows to show that clearing rows leaves column state alone.
    list.SetColumnWidthTwips(1, 0);
    list.ClearRows();
    QCOMPARE(list.RowCount(), 0);
    QCOMPARE(list.ColumnCount(), 3);
    QVERIFY(list.isColumnHidden(1));
    // Clear drops the columns from the model as well as from the view.
    list.Clear();
    QCOMPARE(list.ColumnCount(), 0);
    QCOMPARE(list.model()->columnCount(), 0);
    // Columns added after a clear start fresh, not with the old hidden state.
    list.AddColumn(QStringLiteral("A"));
    list.AddColumn(QStringLiteral("B"));
    QVERIFY(!list.isColumnHidden(1));
    QCOMPARE(list.columnWidth(1), list.logicalDpiX());
}

void TestListView::hitTestAndRowTop()
{
    QWidget window;
    ListView list(&window);
    // The list sits offset inside its window, so coordinates relative to the list and to the
    // window differ.
    list.setGeometry(10, 40, 400, 300);
    Fill(list, 30);
    window.resize(500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(list.HitTest(RowCentre(list, 3)), 3);

    // Row height is taken from the distance between two row tops and is assumed uniform by the
    // check on row 4.
    const int rowHeight =
        list.visualRect(list.model()->index(1, 0)).top() - list.visualRect(list.model()->index(0, 0)).top();
    QVERIFY(rowHeight > 0);
    // Row 0 starts right under the header, measured from the list's own top edge.
    const int firstTop = list.viewport()->mapTo(&list, QPoint(0, 0)).y();
    QVERIFY(firstTop >= list.header()->height());
    // RowTopTwips measures from the list's own top edge in twips, within one twip of the pixel
    // position.
    QVERIFY(qAbs(list.RowTopTwips(0) - ListView::PixelsToTwips(firstTop, &list)) < 1);
    QVERIFY(qAbs(list.RowTopTwips(4) - list.RowTopTwips(0) - ListView::PixelsToTwips(4 * rowHeight, &list)) < 1);
    // Scrolled, the row moves up with the content.
    const double before = list.RowTopTwips(10);
    // Moving the vertical scroll bar moves row 10 up.
    list.verticalScrollBar()->setValue(2);
    QVERIFY(list.RowTopTwips(10) < before);
    // A row that does not exist has no top and answers -1.
    QCOMPARE(list.RowTopTwips(99), -1.0);

    // Below the last row there is no row.
    list.verticalScrollBar()->setValue(0);
    // Two rows are left so that three row heights below row 1 is empty space still inside the
    // 300-pixel viewport.
    while (list.RowCount() > 2)
        list.RemoveRow(list.RowCount() - 1);
    QCOMPARE(list.HitTest(RowCentre(list, 1) + QPoint(0, 3 * rowHeight)), -1);
}

void TestListView::signalsForClickActivateAndHover()
{
    ListView list;
    Fill(list, 5);
    list.resize(400, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The spies record each emission with the row as its first argument.
    QSignalSpy clicked(&list, &ListView::RowClicked);
    QSignalSpy activated(&list, &ListView::RowActivated);
    QSignalSpy hovered(&list, &ListView::RowHovered);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 2);
    clicked.clear();
    QCOMPARE(list.SelectedRow(), 2);

    // A double click is a click followed by the second press.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, 1));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, 1));
    // The click before the double click fires no activation, so the pair yields exactly one.
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.takeFirst().at(0).toInt(), 1);

    list.setFocus();
    list.SelectRow(3);
    // Return and keypad Enter each activate the selected row once.
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Enter);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(0).at(0).toInt(), 3);
    QCOMPARE(activated.at(1).at(0).toInt(), 3);

    QTest::mouseMove(list.viewport(), RowCentre(list, 4));
    // Hover is waited for because the move event may be delivered later.
    QTRY_VERIFY(!hovered.isEmpty());
    QCOMPARE(hovered.last().at(0).toInt(), 4);
}

void TestListView::bulkRowsAndFitToContents()
{
    ListView list;
    list.AddColumn(QStringLiteral("A"));
    list.AddColumn(QStringLiteral("B"));
    QVector<QStringList> rows;
    // A hundred thousand rows exercise the bulk SetRows path.
    rows.reserve(100000);
    for (int r = 0; r < 100000; ++r)
        rows.append({QString::number(r), QStringLiteral("x")});
    const QString wide = QStringLiteral("Un texto bastante largo en la primera fila de la lista");
    // Only row 0 carries the wide text, so fitting must measure every row, not just those in
    // sight.
    rows[0][1] = wide;
    list.SetRows(std::move(rows));
    QCOMPARE(list.RowCount(), 100000);
    QCOMPARE(list.Text(99999, 0), QStringLiteral("99999"));
    // -2 fits each column to its header and its contents.
    Ajustar_Ancho_Columna(list, -2);
    QVERIFY(list.columnWidth(1) >= list.fontMetrics().horizontalAdvance(wide));
    QVERIFY(list.columnWidth(0) >= list.fontMetrics().horizontalAdvance(QStringLiteral("99999")));
}

void TestListView::appendRowsInOneInsertion()
{
    ListView list;
    Fill(list, 3);
    list.SelectRow(1);
    // Spies on the model show whether the append is one insertion or a reset.
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);
    QVector<QStringList> rows;
    for (int r = 0; r < 30000; ++r)
        rows.append({QStringLiteral("n%1").arg(r), QStringLiteral("1.00")});
    list.AppendRows(rows);
    // An empty append emits no signal at all.
    list.AppendRows({}); // nothing to add: no signal
    QCOMPARE(inserted.size(), 1);
    // rowsInserted carries parent, first and last: 3 to 30002 is the 30000 new rows after the 3
    // already there.
    QCOMPARE(inserted[0].at(1).toInt(), 3);
    QCOMPARE(inserted[0].at(2).toInt(), 30002);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(list.RowCount(), 30003);
    QCOMPARE(list.Text(2, 0), QStringLiteral("r2"));
    QCOMPARE(list.Text(3, 0), QStringLiteral("n0"));
    QCOMPARE(list.Text(30002, 1), QStringLiteral("1.00"));
    // The appended rows have two texts, so the third column stays empty.
    QCOMPARE(list.Text(30002, 2), QString()); // a short row leaves the rest empty
    // Appending keeps the selected row.
    QCOMPARE(list.SelectedRow(), 1);
}

void TestListView::replacingRowsKeepsColumns_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("elastic");
    // Five row-count shapes, each run with declared and with elastic widths, give ten rows.
    for (bool elastic : {false, true}) {
        const char* kind = elastic ? "elastic" : "declared";
        QTest::addRow("%s: fewer", kind) << 6 << 2 << elastic;
        QTest::addRow("%s: as many", kind) << 4 << 4 << elastic;
        QTest::addRow("%s: more", kind) << 2 << 7 << elastic;
        QTest::addRow("%s: none", kind) << 3 << 0 << elastic;
        QTest::addRow("%s: into an empty list", kind) << 0 << 3 << elastic;
    }
}

// New rows in place of the old ones: the columns keep their widths, hidden columns stay hidden,
// columns fitted to their texts follow the new texts, and nothing is selected or current.
void TestListView::replacingRowsKeepsColumns()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, elastic);
    ListView list;
    list.resize(500, 300);
    Fill(list, before);
    // A fourth column of width 0 is hidden and must stay hidden across the replacement.
    list.AddColumn(QStringLiteral("Oculta"), 0);
    if (elastic)
        list.SetColumnaElastica(2);
    else
        list.setColumnWidth(1, 123); // as the user dragged it
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The last row is selected so the replacement has a selection to drop.
    if (before > 0)
        list.SelectRow(before - 1);
    // The widths before replacement are what the declared case must keep.
    QVector<int> widths;
    for (int c = 0; c < list.ColumnCount(); ++c)
        widths.append(list.columnWidth(c));

    QSignalSpy moved(&list, &ListView::CurrentRowChanged);
    QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);
    const QString wide = QStringLiteral("Ticket con un texto mucho más ancho que la columna");
    QVector<QStringList> rows;
    for (int r = 0; r < after; ++r)
        rows.append({r == after - 1 ? wide : QStringLiteral("n%1").arg(r), QStringLiteral("1.00"), QStringLiteral("X"),
                     QStringLiteral("oculto")});
    list.SetRows(rows);

    QCOMPARE(list.RowCount(), after);
    for (int r = 0; r < after; ++r) {
        QCOMPARE(list.Text(r, 0), rows[r][0]);
        QCOMPARE(list.model()->index(r, 2).data().toString(), QStringLiteral("X"));
    }
    QCOMPARE(list.Text(after, 0), QString());
    QCOMPARE(list.SelectedRow(), -1);
    QVERIFY(!list.currentIndex().isValid());
    // Neither CurrentRowChanged nor modelReset fires, even though the selection is dropped.
    QCOMPARE(moved.size(), 0);
    QCOMPARE(reset.size(), 0);
    QVERIFY(list.isColumnHidden(3));
    QCOMPARE(list.ColumnWidthTwips(3), 0.0);
    if (elastic) {
        // The elastic column stretches while the others fit their contents.
        QCOMPARE(list.header()->sectionResizeMode(2), QHeaderView::Stretch);
        QCOMPARE(list.header()->sectionResizeMode(0), QHeaderView::ResizeToContents);
        if (after > 0)
            QVERIFY(list.columnWidth(0) >= list.fontMetrics().horizontalAdvance(wide));
        else
            QVERIFY(list.columnWidth(0) < list.fontMetrics().horizontalAdvance(wide));
    } else {
        // Only the three Fill columns are compared, because the hidden one is checked above.
        for (int c = 0; c < 3; ++c)
            QCOMPARE(list.columnWidth(c), widths[c]);
    }
    // The list goes on as before: a row selected follows the selection rules again.
    if (after > 0) {
        list.SelectRow(after - 1);
        QCOMPARE(list.SelectedRow(), after - 1);
        // A selection made afterwards emits CurrentRowChanged once.
        QCOMPARE(moved.size(), 1);
    }
}

// In a list with an elastic column the header sizes the shown columns: declared widths (as a
// screen sets them again after each line) leave them as fitted; 0 still hides and a width shows.
void TestListView::elasticListSizesItsColumns()
{
    ListView list;
    list.resize(600, 200);
    Fill(list, 3);
    list.SetColumnaElastica(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // These widths are read after the list is shown, when the header has laid out its columns.
    const int fitted = list.columnWidth(0);
    const int stretched = list.columnWidth(2);
    // Declared widths are ignored while the list has an elastic column.
    list.SetColumnWidthTwips(0, 5000);
    list.SetColumnWidthTwips(2, 300);
    QCOMPARE(list.columnWidth(0), fitted);
    QCOMPARE(list.columnWidth(2), stretched);
    list.SetColumnWidthTwips(1, 0);
    QVERIFY(list.isColumnHidden(1));
    // The stretch is recomputed on a later event, so the width is polled.
    QTRY_VERIFY(list.columnWidth(2) > stretched); // the elastic column takes the room
    list.SetColumnWidthTwips(1, 1440);
    QVERIFY(!list.isColumnHidden(1));
    // A shown column goes back to fitting its contents rather than to the 1440 twips it was given.
    QCOMPARE(list.header()->sectionResizeMode(1), QHeaderView::ResizeToContents);
    QTRY_COMPARE(list.columnWidth(2), stretched);
}

// A column fitted to its texts is measured line by line as lines come (a scan) and whole when
// anything else changes: after each change it is as wide as in a list filled at once with the
// same rows.
void TestListView::fittedColumnsFollowEveryChange()
{
    // Copies the three texts of every row, so an identical list can be filled at once.
    auto filas = [](const ListView& l) {
        QVector<QStringList> out;
        for (int r = 0; r < l.RowCount(); ++r)
            out.append({l.Text(r, 0), l.Text(r, 1), l.Text(r, 2)});
        return out;
    };
    auto anchosDe = [](ListView& l) {
        // Pending events are processed first, so deferred resizes apply before the widths are
        // read.
        QCoreApplication::processEvents();
        return QList<int>{l.columnWidth(0), l.columnWidth(1)};
    };
    ListView list;
    list.resize(600, 300);
    Fill(list, 3);
    list.SetColumnaElastica(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Column 1's width before any step, the baseline for the first step's growth check.
    const int ancho = anchosDe(list)[1];

    // The steps act one after another on the same list, each starting from the rows the previous
    // one left.
    const QList<std::pair<const char*, std::function<void()>>> pasos = {
        {"a wide line added",
         [&] {
             const int r = list.AddRow(QStringLiteral("r9"));
             // An amount wider than anything in column 1 so far, so that column must widen.
             list.SetText(r, 1, QStringLiteral("9998999900.01"));
         }},
        {"more lines, narrow",
         [&] {
             for (int i = 0; i < 3; ++i)
                 list.SetText(list.AddRow(QStringLiteral("x")), 1, QStringLiteral("1.00"));
         }},
        {"an earlier line made wider", [&] { list.SetText(0, 1, QStringLiteral("99999999999999.99")); }},
        {"an earlier line made wider in its first column", [&] { list.SetText(1, 0, QStringLiteral("r1 CON NOTA")); }},
        {"the widest lines removed",
         [&] {
             // Row 3 is the r9 row from the first step. With it and the wide row 0 amount gone,
             // column 1 has to shrink.
             list.RemoveRow(3);
             list.SetText(0, 1, QStringLiteral("0.00"));
         }},
        {"rows replaced",
         [&] {
             list.SetRows({{QStringLiteral("a"), QStringLiteral("1.00"), QStringLiteral("E")},
                           {QStringLiteral("b"), QStringLiteral("2.00"), QStringLiteral("E")}});
         }},
        {"twenty lines at once",
         [&] {
             QVector<QStringList> muchas;
             for (int i = 0; i < 20; ++i)
                 muchas.append({QStringLiteral("n%1").arg(i), QString::number(i * 1000000.5, 'f', 2), QString()});
             list.AppendRows(muchas);
         }},
    };
    for (const auto& [paso, haz] : pasos) {
        haz();
        // A fresh list with the same columns, filled in one call, gives the widths each step must
        // match.
        ListView fresca;
        fresca.resize(600, 300);
        Fill(fresca, 0); // the same columns, no row
        fresca.SetColumnaElastica(2);
        fresca.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresca));
        fresca.SetRows(filas(list));
        list.scrollToTop(); // both measure the same rows in sight
        const QList<int> medidos = anchosDe(list), esperados = anchosDe(fresca);
        // The step's name is logged before the comparison fails, so the failing step can be
        // identified.
        if (medidos != esperados)
            qWarning() << paso << "widths" << medidos << "a list filled at once" << esperados;
        QCOMPARE(medidos, esperados);
        // Equal widths alone would not show that the first step widened column 1.
        if (QByteArray(paso) == "a wide line added")
            QVERIFY2(anchosDe(list)[1] > ancho, paso);
    }
}

// With the other columns' widths kept, the elastic column still takes what they leave, and new
// rows, however wide their texts, move no column.
void TestListView::elasticListKeepsDeclaredWidths()
{
    ListView list;
    list.resize(600, 200);
    Fill(list, 3);
    // The second argument keeps the declared widths of the other columns.
    list.SetColumnaElastica(2, true);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The expected width is one inch in pixels, rounded as the list rounds it.
    const int declarada = int(std::lround(ListView::TwipsToPixels(1440, &list)));
    QCOMPARE(list.columnWidth(0), declarada);
    QCOMPARE(list.columnWidth(1), declarada);
    QCOMPARE(list.header()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(list.header()->length(), list.viewport()->width()); // never scrolling sideways
    const int elastica = list.columnWidth(2);
    // Every text is wider than its column, to show that new rows resize nothing.
    list.SetRows({{QStringLiteral("Un ticket con un texto mucho más ancho que su columna"),
                   QStringLiteral("1,234,567,890.00"), QStringLiteral("EFECTIVO")}});
    // Any deferred resize would have run by now.
    QCoreApplication::processEvents();
    QCOMPARE(list.columnWidth(0), declarada);
    QCOMPARE(list.columnWidth(1), declarada);
    QCOMPARE(list.columnWidth(2), elastica);
    list.SetColumnWidthTwips(0, 2880); // a declared width still applies
    // The new width and the elastic column's take-up are applied later, so both are polled.
    QTRY_COMPARE(list.columnWidth(0), int(std::lround(ListView::TwipsToPixels(2880, &list))));
    QTRY_COMPARE(list.header()->length(), list.viewport()->width());
}

void TestListView::widenColumnsForTexts()
{
    ListView list;
    // Column 0 starts wide, column 1 is narrower than its long header, and column 2 is narrow.
    list.AddColumn(QStringLiteral("A"), 2000);
    list.AddColumn(QStringLiteral("Encabezado muy ancho de la columna"), 100);
    list.AddColumn(QStringLiteral("C"), 100);
    const int ancha = list.columnWidth(0);
    const QString largo = QStringLiteral("1,234,567,890.00");
    // Column 1's text is empty, so its width can only come from its header.
    list.WidenColumnsFor({{QStringLiteral("x"), QString(), largo}});
    QCOMPARE(list.columnWidth(0), ancha); // never narrower
    // The header is measured with the header's own font metrics.
    QVERIFY(list.columnWidth(1) >= list.header()->fontMetrics().horizontalAdvance(list.ColumnHeader(1)));
    QVERIFY(list.columnWidth(2) >= list.fontMetrics().horizontalAdvance(largo));
}

void TestListView::fitToHeader()
{
    ListView list;
    const QString header = QStringLiteral("Encabezado muy ancho de la columna");
    // At 100 twips the column is far narrower than its header.
    list.AddColumn(header, 100);
    list.AddRow(QStringLiteral("1"));
    Ajustar_Ancho_Columna(list, -2);
    QVERIFY(list.columnWidth(0) >= list.header()->fontMetrics().horizontalAdvance(header));
    // -1 fits the contents only.
    Ajustar_Ancho_Columna(list, -1);
    QVERIFY(list.columnWidth(0) < list.header()->fontMetrics().horizontalAdvance(header));
    // A width in pixels, as the platform message takes it.
    Ajustar_Ancho_Columna(list, 120);
    // A positive value sets pixels directly, with no twips conversion.
    QCOMPARE(list.columnWidth(0), 120);
}

// Header sizes are shared by every list of the program: a list in a bigger font (as a role of
// the style sheet gives it) or with another header text gets its own.
void TestListView::headersMeasuredInTheirFont()
{
    const QString header = QStringLiteral("Encabezado de la columna");
    // Each call builds and shows a new list, so a header size kept from an earlier list would show
    // up as a wrong width.
    auto width = [&](double pointSize, const QString& text) {
        ListView list;
        // A point size of 0 keeps the default font.
        if (pointSize > 0) {
            QFont f = list.font();
            f.setPointSizeF(pointSize);
            list.setFont(f);
        }
        list.AddColumn(text, 100);
        list.SetColumnaElastica(1); // column 0 fits its header
        list.AddColumn(QStringLiteral("Elastica"), 100);
        list.resize(800, 200);
        list.show();
        return list.columnWidth(0);
    };
    const int plain = width(0, header);
    // Asking again in the same font and text gives the same width.
    QCOMPARE(width(0, header), plain);
    QVERIFY(width(24, header) > plain);
    // After the 24-point list, a list in the default font still gets the plain width.
    QCOMPARE(width(0, header), plain);
    QVERIFY(width(0, header + header) > plain);
}

void TestListView::gridLinesAreDrawn()
{
    ListView list;
    Fill(list, 5);
    list.resize(400, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.SetGridLines(false);
    // The grabs render the widget directly, one without grid lines and one with.
    const QImage plain = list.grab().toImage();
    list.SetGridLines(true);
    const QImage grid = list.grab().toImage();
    QVERIFY(plain != grid);
}

// Adding lines one by one to a list that still fits skips the geometry pass; the scroll bars must
// still appear once the rows or columns no longer fit, and go away again.
void TestListView::scrollBarsFollowRowsAndColumns()
{
    ListView list;
    list.resize(400, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    Fill(list, 2);
    // Two rows fit in 200 pixels, so the vertical bar has no range.
    QTRY_COMPARE(list.verticalScrollBar()->maximum(), 0);
    for (int r = 0; r < 40; ++r)
        list.SelectRow(list.AddRow(QStringLiteral("x%1").arg(r)));
    QTRY_VERIFY(list.verticalScrollBar()->maximum() > 0);
    const QRect last = list.visualRect(list.model()->index(list.RowCount() - 1, 0));
    QVERIFY(list.viewport()->rect().intersects(last)); // the selected last line is scrolled into view
    // ClearRows keeps the three columns, and one row fits again.
    list.ClearRows();
    list.AddRow(QStringLiteral("solo"));
    QTRY_COMPARE(list.verticalScrollBar()->maximum(), 0);
    QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
    // A six-inch column is wider than the 400-pixel list at 96 dpi, which is 576 pixels.
    list.AddColumn(QStringLiteral("Ancha"), 1440 * 6);
    QTRY_VERIFY(list.horizontalScrollBar()->maximum() > 0);
    // Hiding that column, index 3, leaves nothing to scroll sideways.
    list.SetColumnWidthTwips(3, 0);
    QTRY_COMPARE(list.horizontalScrollBar()->maximum(), 0);
}

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
