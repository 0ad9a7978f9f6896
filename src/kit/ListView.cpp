#include "kit/ListView.h"

#include "kit/ListHeader.h"

#include <QStyledItemDelegate>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// A new column without a width is one inch wide.
constexpr double kDefaultWidthTwips = 1440;
// Rows measured when fitting columns to a big list: enough to find the wide texts of a real list
// without walking 100 000 rows.
constexpr int kFitSampleRows = 2000;
} // namespace

class ListViewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(headers_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows_.size())
            return {};
        if (role == Qt::DisplayRole)
            return rows_[index.row()].value(index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(aligns_.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size())
            return {};
        if (role == Qt::DisplayRole)
            return headers_[section];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(aligns_[section] | Qt::AlignVCenter);
        return {};
    }

    int AddColumn(const QString& header, Qt::Alignment align)
    {
        const int c = int(headers_.size());
        beginInsertColumns(QModelIndex(), c, c);
        headers_.append(header);
        aligns_.append(align);
        endInsertColumns();
        return c;
    }
    void SetAlignment(int column, Qt::Alignment align)
    {
        // Unchanged: no signal, so the header and the rows are not measured again.
        if (column < 0 || column >= aligns_.size() || aligns_[column] == align)
            return;
        aligns_[column] = align;
        emit headerDataChanged(Qt::Horizontal, column, column);
        if (!rows_.isEmpty())
            emit dataChanged(index(0, column), index(int(rows_.size()) - 1, column), {Qt::TextAlignmentRole});
    }
    int AddRow(const QString& text)
    {
        const int r = int(rows_.size());
        beginInsertRows(QModelIndex(), r, r);
        rows_.append(QStringList{text});
        endInsertRows();
        return r;
    }
    void SetText(int row, int column, const QString& text)
    {
        if (row < 0 || row >= rows_.size() || column < 0)
            return;
        QStringList& cells = rows_[row];
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = text;
        if (column < headers_.size())
            emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
    }
    void RemoveRow(int row)
    {
        if (row < 0 || row >= rows_.size())
            return;
        beginRemoveRows(QModelIndex(), row, row);
        rows_.removeAt(row);
        endRemoveRows();
    }
    // The rows replaced without a reset: the rows past the new count are removed, the rows beyond
    // the old count inserted and the rest changed, so the header keeps its sections' sizes.
    void SetRows(QVector<QStringList> rows)
    {
        const int antes = int(rows_.size());
        const int despues = int(rows.size());
        if (despues < antes) {
            beginRemoveRows(QModelIndex(), despues, antes - 1);
            rows_.resize(despues);
            endRemoveRows();
        }
        if (despues > antes) {
            beginInsertRows(QModelIndex(), antes, despues - 1);
            rows_ = std::move(rows);
            endInsertRows();
        } else {
            rows_ = std::move(rows);
        }
        const int cambiadas = std::min(antes, despues);
        if (cambiadas > 0 && !headers_.isEmpty())
            emit dataChanged(index(0, 0), index(cambiadas - 1, int(headers_.size()) - 1), {Qt::DisplayRole});
    }
    void AppendRows(QVector<QStringList> rows)
    {
        if (rows.isEmpty())
            return;
        const int first = int(rows_.size());
        beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
        rows_.append(std::move(rows));
        endInsertRows();
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && hayMas_ && cargaMas_ && hayMas_();
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (!parent.isValid() && cargaMas_)
            cargaMas_();
    }
    void Clear()
    {
        beginResetModel();
        rows_.clear();
        headers_.clear();
        aligns_.clear();
        endResetModel();
    }
    void Reserve(int count) { rows_.reserve(std::max(0, count)); }

    QVector<QStringList> rows_;
    QStringList headers_;
    QVector<Qt::Alignment> aligns_;
    std::function<bool()> hayMas_;
    std::function<void()> cargaMas_;
};

// Texts that differ only in their digits are as wide (a list font's digits share one width): a
// 64-bit hash of the text with its digits as zeros tells the shapes apart, so dates, times,
// amounts and ticket numbers are measured once per shape.
static quint64 FormaDelTexto(const QString& texto)
{
    quint64 forma = 14695981039346656037ULL;
    for (QChar ch : texto) {
        const char16_t u = ch.unicode() >= '1' && ch.unicode() <= '9' ? u'0' : ch.unicode();
        forma = (forma ^ u) * 1099511628211ULL;
    }
    return forma;
}

// All rows have one height, so the height is measured once per font instead of laying out the
// text of a row each time the view lays itself out (every added line, every selection).
class UniformRowDelegate : public QStyledItemDelegate {
public:
    UniformRowDelegate(const ListViewModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Compared as fonts: the font's key is a text built anew on every call, for every cell.
        if (height_ < 0 || option.font != font_) {
            height_ = QStyledItemDelegate::sizeHint(option, index).height();
            font_ = option.font;
            anchos_.clear();
            const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
            margen_ = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1) + 2;
        }
        // The width is measured: a list that fits its columns to their texts asks here, for the
        // rows in sight only, and an estimate cut wide figures ("999999.99" as "99999...").
        // Columns fitted to their texts ask for every row each time a row comes: each shape of
        // text is measured once per font. The list's own texts are read as they are held.
        const QString text = index.model() == model_ && index.row() < model_->rows_.size()
                                 ? model_->rows_[index.row()].value(index.column())
                                 : index.data(Qt::DisplayRole).toString();
        const int margen = margen_;
        const quint64 forma = FormaDelTexto(text);
        auto it = anchos_.constFind(forma);
        if (it == anchos_.constEnd()) {
            if (anchos_.size() > 4096)
                anchos_.clear();
            it = anchos_.insert(forma, option.fontMetrics.horizontalAdvance(text));
        }
        return QSize(*it + margen, height_);
    }

    // A list of two lines a row (wrapped text): the first line takes the words that fit, the
    // second the rest shortened in its middle, so that both a name's start and its end show.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!(option.features & QStyleOptionViewItem::WrapText)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const int margen = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, opt.widget) + 1);
        const int ancho = opt.rect.width() - margen;
        const QFontMetrics& fm = opt.fontMetrics;
        if (ancho > 0 && fm.horizontalAdvance(opt.text) > ancho) {
            const QStringList palabras = opt.text.split(QLatin1Char(' '));
            QString primera;
            int n = 0;
            for (; n < palabras.size(); ++n) {
                const QString con = primera.isEmpty() ? palabras[n] : primera + QLatin1Char(' ') + palabras[n];
                if (fm.horizontalAdvance(con) > ancho)
                    break;
                primera = con;
            }
            if (n > 0 && n < palabras.size()) {
                const QString resto = palabras.mid(n).join(QLatin1Char(' '));
                opt.text = primera + QChar(QChar::LineSeparator) + fm.elidedText(resto, Qt::ElideMiddle, ancho);
                opt.features &= ~QStyleOptionViewItem::WrapText;
            }
        }
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }

    // Measured again in the next font or style.
    void Olvida() const { height_ = -1; }

private:
    const ListViewModel* model_;
    mutable QFont font_;
    mutable int height_ = -1;
    mutable int margen_ = 0;
    mutable QHash<quint64, int> anchos_;
};

// A table view rather than a tree: rows of one fixed height are placed by arithmetic, so adding
// or selecting a line does not lay out the whole list again (a scan stays cheap).
ListView::ListView(QWidget* parent) : QTableView(parent), model_(new ListViewModel(this))
{
    // The columns' measures are forgotten before the view and its header hear of a change: they
    // ask for them again while they hear of it.
    auto olvida = [this] { OlvidaAnchos(); };
    connect(model_, &QAbstractItemModel::modelReset, this, olvida);
    connect(model_, &QAbstractItemModel::layoutChanged, this, olvida);
    for (auto signal :
         {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model_, signal, this, olvida);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        for (AnchoMedido& m : anchos_) {
            if (first < m.filas) // rows before the ones measured moved down
                m = AnchoMedido();
        }
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& desde, const QModelIndex& hasta) {
        // A cell not measured yet (a line being filled in) is measured when its turn comes.
        for (int c = desde.column(); c <= hasta.column() && c < anchos_.size(); ++c) {
            if (desde.row() < anchos_[c].filas)
                anchos_[c] = AnchoMedido();
        }
    });
    auto* columns = new ListHeader(this);
    setHorizontalHeader(columns);
    setModel(model_);
    for (auto signal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model_, signal, this, [columns] { columns->Invalidate(); });
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [columns] { columns->Invalidate(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [columns] { columns->Invalidate(); });
    setItemDelegate(new UniformRowDelegate(model_, this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setWordWrap(false);
    UpdateRowHeight();
    setShowGrid(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit RowClicked(index.row());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit RowActivated(index.row());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                emit CurrentRowChanged(current.isValid() ? current.row() : -1);
            });
}

ListView::~ListView() = default;

double ListView::TwipsToPixels(double twips, const QWidget* w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return twips * dpi / 1440.0;
}

double ListView::PixelsToTwips(double pixels, const QWidget* w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return pixels * 1440.0 / dpi;
}

int ListView::AddColumn(const QString& header, double widthTwips, Qt::Alignment align)
{
    const int c = model_->AddColumn(header, align);
    SetColumnWidthTwips(c, widthTwips < 0 ? kDefaultWidthTwips : widthTwips);
    AplicaElastica();
    return c;
}

int ListView::ColumnCount() const
{
    return int(model_->headers_.size());
}

QString ListView::ColumnHeader(int column) const
{
    return model_->headers_.value(column);
}

void ListView::SetColumnWidthTwips(int column, double twips)
{
    if (column < 0 || column >= ColumnCount())
        return;
    if (twips < 0)
        twips = kDefaultWidthTwips;
    const int px = int(std::lround(TwipsToPixels(twips, this)));
    if (px <= 0) {
        if (!isColumnHidden(column))
            setColumnHidden(column, true);
        return;
    }
    if (isColumnHidden(column)) {
        setColumnHidden(column, false);
        AplicaElastica();
    }
    // An elastic list's header sizes its shown columns itself: a declared width would only be
    // overridden, and asking a fitted column its width measured its rows at every sale line.
    if (elastica_ >= 0 && !otrasDeclaradas_)
        return;
    if (columnWidth(column) != px)
        setColumnWidth(column, px);
}

void ListView::SetColumnaElastica(int column, bool otrasDeclaradas)
{
    elastica_ = column;
    otrasDeclaradas_ = otrasDeclaradas;
    AplicaElastica();
}

void ListView::AplicaElastica()
{
    if (elastica_ < 0)
        return;
    // Kept per section by the header, and lost when the model is reset: set again each time.
    QHeaderView* h = horizontalHeader();
    for (int c = 0; c < ColumnCount(); ++c) {
        const auto otra = otrasDeclaradas_ ? QHeaderView::Interactive : QHeaderView::ResizeToContents;
        const auto mode = c == elastica_ ? QHeaderView::Stretch : otra;
        if (!isColumnHidden(c) && h->sectionResizeMode(c) != mode)
            h->setSectionResizeMode(c, mode);
    }
}

double ListView::ColumnWidthTwips(int column) const
{
    if (column < 0 || column >= ColumnCount() || isColumnHidden(column))
        return 0;
    return PixelsToTwips(columnWidth(column), this);
}

void ListView::SetColumnAlignment(int column, Qt::Alignment align)
{
    model_->SetAlignment(column, align);
}

Qt::Alignment ListView::ColumnAlignment(int column) const
{
    return model_->aligns_.value(column, Qt::AlignLeft);
}

void ListView::AutoSizeColumns()
{
    AutoSizeColumns(true);
}

void ListView::AutoSizeColumns(bool withHeader)
{
    if (elastica_ >= 0) {
        // The header already fits these columns to their header and texts (the elastic one takes
        // the room left): fitted again, not measured here and then overridden by the header.
        for (int c = 0; c < ColumnCount(); ++c) {
            if (isColumnHidden(c))
                setColumnHidden(c, false);
        }
        AplicaElastica();
        static_cast<ListHeader*>(horizontalHeader())->Ajusta();
        return;
    }
    const QFontMetrics fm(font());
    const QFontMetrics hfm(header()->font());
    const int rows = RowCount();
    // Big lists: the first rows, the last rows and an even spread between them.
    QVector<int> sample;
    if (rows <= kFitSampleRows) {
        sample.resize(rows);
        std::iota(sample.begin(), sample.end(), 0);
    } else {
        const int step = rows / kFitSampleRows;
        for (int r = 0; r < rows; r += step)
            sample.append(r);
        sample.append(rows - 1);
    }
    const int textMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    for (int c = 0; c < ColumnCount(); ++c) {
        if (isColumnHidden(c))
            setColumnHidden(c, false);
        int width = 0;
        if (withHeader) {
            width = hfm.horizontalAdvance(model_->headers_[c]) +
                    2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
        }
        // Measured once per shape of text (see FormaDelTexto).
        QSet<quint64> medidos;
        for (int r : sample) {
            const QString texto = model_->rows_[r].value(c);
            const quint64 forma = FormaDelTexto(texto);
            if (!medidos.contains(forma)) {
                width = std::max(width, fm.horizontalAdvance(texto) + textMargin);
                medidos.insert(forma);
            }
        }
        setColumnWidth(c, std::max(width, 8));
    }
}

void ListView::WidenColumnsFor(const QVector<QStringList>& rows)
{
    const QFontMetrics fm(font());
    const QFontMetrics hfm(header()->font());
    const int textMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
    for (int c = 0; c < ColumnCount(); ++c) {
        int width = hfm.horizontalAdvance(model_->headers_[c]) + headerMargin;
        for (const QStringList& row : rows)
            width = std::max(width, fm.horizontalAdvance(row.value(c)) + textMargin);
        if (width > columnWidth(c))
            setColumnWidth(c, width);
    }
}

int ListView::RowCount() const
{
    return int(model_->rows_.size());
}

int ListView::AddRow(const QString& text)
{
    return model_->AddRow(text);
}

void ListView::SetText(int row, int column, const QString& text)
{
    model_->SetText(row, column, text);
}

QString ListView::Text(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0)
        return QString();
    return model_->rows_[row].value(column);
}

void ListView::RemoveRow(int row)
{
    model_->RemoveRow(row);
}

void ListView::ClearRows()
{
    SetRows({});
}

void ListView::Clear()
{
    model_->Clear();
}

void ListView::ReserveRows(int count)
{
    model_->Reserve(count);
}

void ListView::SetRows(QVector<QStringList> rows)
{
    // New rows start with nothing selected and no current row, without a signal (as a reset
    // left them): the selection of an old row says nothing about the new ones.
    reset();
    model_->SetRows(std::move(rows));
    // Columns fitted to their contents follow the new texts (a hidden list's header fits them
    // when it is shown).
    if (elastica_ >= 0 && !otrasDeclaradas_ && isVisible())
        static_cast<ListHeader*>(horizontalHeader())->Ajusta();
}

void ListView::AppendRows(QVector<QStringList> rows)
{
    model_->AppendRows(std::move(rows));
}

void ListView::SetCargaPorPaginas(std::function<bool()> hayMas, std::function<void()> cargaMas)
{
    model_->hayMas_ = std::move(hayMas);
    model_->cargaMas_ = std::move(cargaMas);
}

int ListView::SelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListView::SelectRow(int row)
{
    if (row < 0 || row >= RowCount()) {
        clearSelection();
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

int ListView::HitTest(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? index.row() : -1;
}

double ListView::RowTopTwips(int row) const
{
    if (row < 0 || row >= RowCount())
        return -1;
    const QRect rect = visualRect(model_->index(row, 0));
    const int top = viewport()->mapTo(const_cast<ListView*>(this), QPoint(0, rect.top())).y();
    return PixelsToTwips(top, this);
}

void ListView::SetGridLines(bool on)
{
    gridLines_ = on;
    setShowGrid(on);
}

void ListView::UpdateRowHeight()
{
    const QFontMetrics fm(font());
    int h = fm.height() + 6;
    const bool dos = dosRenglonesColumna_ >= 0 && dosRenglonesColumna_ < ColumnCount() &&
                     !isColumnHidden(dosRenglonesColumna_) &&
                     columnWidth(dosRenglonesColumna_) < fm.averageCharWidth() * dosRenglonesCaracteres_;
    if (dos)
        h += fm.lineSpacing();
    if (wordWrap() != dos)
        setWordWrap(dos);
    verticalHeader()->setMinimumSectionSize(1);
    if (verticalHeader()->defaultSectionSize() != h)
        verticalHeader()->setDefaultSectionSize(h);
}

void ListView::SetDosRenglonesSiAngosta(int column, int caracteres)
{
    const bool primera = dosRenglonesColumna_ < 0;
    dosRenglonesColumna_ = column;
    dosRenglonesCaracteres_ = caracteres;
    if (primera) {
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int) {
            if (logical == dosRenglonesColumna_)
                UpdateRowHeight();
        });
    }
    UpdateRowHeight();
}

ListView::GeometryKey ListView::CurrentGeometryKey() const
{
    return {
        viewport()->size(),          horizontalHeader()->length(),           horizontalHeader()->sizeHint().height(),
        horizontalHeader()->count(), verticalHeader()->defaultSectionSize(), horizontalHeader()->isHidden()};
}

bool ListView::RowsFit() const
{
    return qint64(RowCount()) * verticalHeader()->defaultSectionSize() <= viewport()->height();
}

// The table lays out its headers, margins and scroll bars again after every added row, which was
// most of the cost of putting a scanned article on the ticket. While every row fits in the view
// and nothing else changed, that pass changes nothing and is skipped.
void ListView::updateGeometries()
{
    const bool fit = RowsFit();
    if (fit && lastFit_ && CurrentGeometryKey() == lastGeometry_)
        return;
    QTableView::updateGeometries();
    lastGeometry_ = CurrentGeometryKey();
    lastFit_ = RowsFit();
}

int ListView::sizeHintForColumn(int column) const
{
    // A column fitted to its texts is asked its width at every line added (every scan), and Qt
    // measures each row in sight each time: a few lines added at the end are measured alone, and
    // the column only grows with them. Anything else (a list filled anew, a line changed or taken
    // away) is measured as Qt does, the rows in sight.
    constexpr int kMedidasSueltas = 16;
    const int filas = RowCount();
    if (column < 0 || column >= ColumnCount())
        return QTableView::sizeHintForColumn(column);
    if (anchos_.size() < ColumnCount())
        anchos_.resize(ColumnCount());
    AnchoMedido& m = anchos_[column];
    const int rejilla = showGrid() ? 1 : 0;
    if (m.filas < 0 || filas < m.filas || filas - m.filas > kMedidasSueltas) {
        m.ancho = QTableView::sizeHintForColumn(column) - rejilla;
    } else if (filas > m.filas) {
        if (!opcionAnchos_) {
            opcionAnchos_.emplace();
            initViewItemOption(&*opcionAnchos_);
        }
        for (int r = m.filas; r < filas; ++r) {
            const QModelIndex index = model_->index(r, column);
            m.ancho = qMax(m.ancho, itemDelegateForIndex(index)->sizeHint(*opcionAnchos_, index).width());
        }
    }
    m.filas = filas;
    return m.ancho + rejilla;
}

void ListView::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        OlvidaAnchos(); // before the view hears of it and asks for the measures again
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        UpdateRowHeight();
        if (auto* d = dynamic_cast<UniformRowDelegate*>(itemDelegate()))
            d->Olvida();
    }
}

void ListView::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit RowActivated(currentIndex().row());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void ListView::mouseMoveEvent(QMouseEvent* e)
{
    QTableView::mouseMoveEvent(e);
    const int row = HitTest(e->position().toPoint());
    if (row != hoverRow_) {
        hoverRow_ = row;
        emit RowHovered(row);
    }
}

void ListView::leaveEvent(QEvent* e)
{
    QTableView::leaveEvent(e);
    if (hoverRow_ != -1) {
        hoverRow_ = -1;
        emit RowHovered(-1);
    }
}
