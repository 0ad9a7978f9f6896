/*
 * Builds the search widget: a row holding the line edit (and any search button added later) above
 * a ListView, and routes user actions to the query and choice functions the screen stores in
 * busca_ and elige_. Edits go through Editado, which may upper-case the text, then Busca, which
 * hands the text to the query; Muestra puts the resulting cells in the list. Clicks, double clicks
 * and Enter reach Elige, which passes the list row to the choice function. When either function is
 * empty, the action does nothing. One event filter watches both the box and the list for arrow
 * down and Enter.
 */
#include "kit/ListaBusqueda.h"

#include "kit/ListView.h"
#include "kit/WidgetKit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

ListaBusqueda::ListaBusqueda(const QString& nombreTexto, const QString& nombreLista, QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    fila_ = new QWidget(this);
    auto* row = new QHBoxLayout(fila_);
    row->setContentsMargins(0, 0, 0, 0);
    texto_ = new QLineEdit(fila_);
    texto_->setObjectName(nombreTexto);
    row->addWidget(texto_, 1);
    lista_ = new ListView(this);
    lista_->setObjectName(nombreLista);
    lista_->SetGridLines(true);
    // Names that start alike (a brand, a product) differ at their end: a narrow column keeps both.
    lista_->setTextElideMode(Qt::ElideMiddle);
    lay->addWidget(fila_);
    lay->addWidget(lista_, 1);
    // Focus given to the whole widget lands in the box, so a screen that focuses it can type at
    // once.
    setFocusProxy(texto_);

    // Both children go through eventFilter below; without these two installs, arrow down and Enter
    // would reach the widgets directly.
    texto_->installEventFilter(this);
    lista_->installEventFilter(this);
    // textEdited fires only for the user's edits, so the setText in Editado does not run the query
    // a second time.
    connect(texto_, &QLineEdit::textEdited, this, &ListaBusqueda::Editado);
    connect(lista_, &ListView::RowClicked, this, [this](int row) {
        // With double-click picking on, a single click only selects; the choice waits for the
        // doubleClicked handler below.
        if (!dobleClic_)
            Elige(row);
    });
    connect(lista_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (dobleClic_ && index.isValid())
            Elige(index.row());
    });
}

QToolButton* ListaBusqueda::AgregaBotonBuscar(const QString& name, const QString& tip)
{
    QToolButton* b = Kit::BotonImagen(fila_, name, QString(), QStyle::SP_FileDialogContentsView, tip);
    fila_->layout()->addWidget(b);
    connect(b, &QToolButton::clicked, this, &ListaBusqueda::Busca);
    return b;
}

void ListaBusqueda::SetColumnas(const Columnas& columnas)
{
    lista_->Clear();
    CreaColumnas(*lista_, columnas);
}

void ListaBusqueda::Editado(const QString& text)
{
    const QString upper = text.toUpper();
    // Upper-cases only when that changes something: "abc" becomes "ABC" with the caret at 3, while
    // "ABC" is left alone and its caret stays where the user put it.
    if (mayusculas_ && upper != text) {
        texto_->setText(upper);
        texto_->setCursorPosition(int(upper.size()));
    }
    Busca();
}

void ListaBusqueda::Busca()
{
    if (busca_)
        busca_(texto_->text());
}

void ListaBusqueda::Elige(int row)
{
    if (elige_)
        elige_(row);
}

void ListaBusqueda::Muestra(QVector<QStringList> celdas)
{
    lista_->SetRows(std::move(celdas));
}

bool ListaBusqueda::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Arrow down leaves the box only when the list has rows; otherwise the key goes on to the
        // line edit.
        if (watched == texto_ && key->key() == Qt::Key_Down && lista_->RowCount() > 0) {
            lista_->setFocus();
            // Selects the first row only when none is selected, so going back to the list keeps
            // the earlier selection.
            if (lista_->SelectedRow() < 0)
                lista_->SelectRow(0);
            return true;
        }
        if (watched == lista_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // With nothing selected this passes -1, which the function built by Eleccion ignores
            // as out of range.
            Elige(lista_->SelectedRow());
            // Returning true consumes the key, so the list does not also handle it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
