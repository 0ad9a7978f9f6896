#pragma once

#include "kit/BusquedaEnSegundoPlano.h"
#include "kit/ColumnTable.h"

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;
class DbError;
class ListView;
class QLineEdit;
class QToolButton;

// A search box over a list: every edit of the box runs the screen's query (text -> rows) and the
// list shows the rows; a click (or a double click, where the screen asks for it) or Enter on a
// row hands that row, as the query returned it, back to the screen. Arrow down in the box moves
// to the list. Where the screen asks for it the box shows what is typed in upper case, the caret
// kept at the end. The query is the screen's: any store's search plugs in. A query on the database
// runs off the screen's thread (SetConsultaEnSegundoPlano): the box shows every letter at once and
// the list follows when the newest text's rows come.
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
    // Runs on the screen's thread just before the rows of `texto` are shown (columns to fit them).
    void SetAlMostrar(std::function<void(const QString& texto)> f) { alMostrar_ = std::move(f); }
    // What a failed query in the background does (a message); without it the list stays as it was.
    void SetAlFallar(std::function<void(const DbError&)> f) { alFallar_ = std::move(f); }

    // `consulta` runs on the box's text; `textos` gives a row's cells, one per column; `elegida`
    // gets the row picked.
    template <class Fila>
    void SetConsulta(std::function<QVector<Fila>(const QString&)> consulta,
                     std::function<QStringList(const Fila&)> textos, std::function<void(const Fila&)> elegida)
    {
        auto filas = std::make_shared<QVector<Fila>>();
        busca_ = [consulta, muestra = Mostrador(filas, textos)](const QString& texto) {
            muestra(texto, consulta(texto));
        };
        elige_ = Eleccion(filas, elegida);
    }

    // The same with the query run on a thread and a connection of its own, opened like `modelo`.
    // `prepara` runs on the screen's thread with the box's text and gives the query (what it needs
    // of the screen taken already); the query runs on the other thread and touches nothing of the
    // screen. A newer text makes an older query give way. `aquiMismo`, when it gives rows (a till
    // searching its own disk while the server is away), shows them at once instead.
    template <class Fila> using Consulta = std::function<QVector<Fila>(DbConnection&)>;
    template <class Fila>
    void SetConsultaEnSegundoPlano(const DbConnection& modelo, std::function<Consulta<Fila>(const QString&)> prepara,
                                   std::function<QStringList(const Fila&)> textos,
                                   std::function<void(const Fila&)> elegida,
                                   std::function<std::optional<QVector<Fila>>(const QString&)> aquiMismo = {})
    {
        trabajador_ = std::make_unique<BusquedaEnSegundoPlano>(modelo);
        auto filas = std::make_shared<QVector<Fila>>();
        auto muestra = Mostrador(filas, textos);
        busca_ = [this, prepara, muestra, aquiMismo](const QString& texto) {
            if (aquiMismo) {
                if (std::optional<QVector<Fila>> locales = aquiMismo(texto)) {
                    trabajador_->Descarta();
                    muestra(texto, std::move(*locales));
                    return;
                }
            }
            trabajador_->Pide(
                [muestra, consulta = prepara(texto), texto](DbConnection& db) -> BusquedaEnSegundoPlano::Entrega {
                    // Only the query on this thread: the screen's cells are made on its own.
                    auto nuevas = std::make_shared<QVector<Fila>>(consulta(db));
                    return [muestra, texto, nuevas] { muestra(texto, std::move(*nuevas)); };
                },
                [this](const DbError& e) {
                    if (alFallar_)
                        alFallar_(e);
                });
        };
        elige_ = Eleccion(filas, elegida);
    }
    // Whether a query asked for in the background has not shown its rows yet.
    bool Buscando() const { return trabajador_ && trabajador_->Pendiente(); }

    // Runs the query on the box's text now.
    void Busca();
    // The rows shown, as the query returned them, by list row.
    void Elige(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows a query's rows for `texto` (kept in `filas`, by list row), or says there were none.
    template <class Fila>
    std::function<void(const QString&, QVector<Fila>)> Mostrador(std::shared_ptr<QVector<Fila>> filas,
                                                                 std::function<QStringList(const Fila&)> textos)
    {
        return [this, filas, textos](const QString& texto, QVector<Fila> nuevas) {
            if (nuevas.isEmpty() && sinResultados_) {
                sinResultados_();
                return;
            }
            if (alMostrar_)
                alMostrar_(texto);
            QVector<QStringList> celdas;
            celdas.reserve(nuevas.size());
            for (const Fila& f : nuevas)
                celdas.append(textos(f));
            *filas = std::move(nuevas);
            Muestra(std::move(celdas));
        };
    }
    template <class Fila>
    static std::function<void(int)> Eleccion(std::shared_ptr<QVector<Fila>> filas,
                                             std::function<void(const Fila&)> elegida)
    {
        return [filas, elegida](int row) {
            if (row >= 0 && row < filas->size())
                elegida(filas->at(row));
        };
    }

    void Editado(const QString& text);
    void Muestra(QVector<QStringList> celdas);

    QLineEdit* texto_;
    ListView* lista_;
    QWidget* fila_;
    bool mayusculas_ = false;
    bool dobleClic_ = false;
    std::function<void()> sinResultados_;
    std::function<void(const QString&)> alMostrar_;
    std::function<void(const DbError&)> alFallar_;
    std::unique_ptr<BusquedaEnSegundoPlano> trabajador_;
    std::function<void(const QString&)> busca_;
    std::function<void(int)> elige_;
};
