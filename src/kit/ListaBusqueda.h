#pragma once

#include "kit/ColumnTable.h"

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class ListView;
class QLineEdit;
class QToolButton;

// A search box over a list: every edit of the box runs the screen's query (text -> rows) and the
// list shows the rows; a click (or a double click, where the screen asks for it) or Enter on a
// row hands that row, as the query returned it, back to the screen. Arrow down in the box moves
// to the list. Where the screen asks for it the box shows what is typed in upper case, the caret
// kept at the end. The query is the screen's: any store's search plugs in.
class ListaBusqueda : public QWidget {
    Q_OBJECT
public:
    ListaBusqueda(const QString& nombreTexto, const QString& nombreLista, QWidget* parent = nullptr);

    QLineEdit* Texto() const { return texto_; }
    ListView* Lista() const { return lista_; }
    // A picture beside the box that runs the search.
    QToolButton* AgregaBotonBuscar(const QString& name, const QString& tip);

    void SetColumnas(const Columnas& columnas);
    void SetMayusculas(bool on) { mayusculas_ = on; }
    // Double click (and Enter) picks a row; otherwise a single click (and Enter) does.
    void SetElegirConDobleClic(bool on) { dobleClic_ = on; }
    // What a query without rows does: by default the list shows the empty result; with `f`, the
    // list keeps what it showed and `f` runs (a message, say).
    void SetSinResultados(std::function<void()> f) { sinResultados_ = std::move(f); }

    // `consulta` runs on the box's text; `textos` gives a row's cells, one per column; `elegida`
    // gets the row picked.
    template <class Fila>
    void SetConsulta(std::function<QVector<Fila>(const QString&)> consulta,
                     std::function<QStringList(const Fila&)> textos, std::function<void(const Fila&)> elegida)
    {
        auto filas = std::make_shared<QVector<Fila>>();
        busca_ = [this, filas, consulta, textos](const QString& texto) {
            QVector<Fila> nuevas = consulta(texto);
            if (nuevas.isEmpty() && sinResultados_) {
                sinResultados_();
                return;
            }
            QVector<QStringList> celdas;
            celdas.reserve(nuevas.size());
            for (const Fila& f : nuevas)
                celdas.append(textos(f));
            *filas = std::move(nuevas);
            Muestra(std::move(celdas));
        };
        elige_ = [filas, elegida](int row) {
            if (row >= 0 && row < filas->size())
                elegida(filas->at(row));
        };
    }

    // Runs the query on the box's text now.
    void Busca();
    // The rows shown, as the query returned them, by list row.
    void Elige(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Editado(const QString& text);
    void Muestra(QVector<QStringList> celdas);

    QLineEdit* texto_;
    ListView* lista_;
    QWidget* fila_;
    bool mayusculas_ = false;
    bool dobleClic_ = false;
    std::function<void()> sinResultados_;
    std::function<void(const QString&)> busca_;
    std::function<void(int)> elige_;
};
