#pragma once

#include <QString>

#include <functional>

class Class1;
class DbResultSet;
class QWidget;

// The balloon over a ticket's row of a list (the income report, the front screen's shift list):
// the ticket's live articles, one line each, read when the pointer comes to the row. A screen
// that shows it inherits this piece.
class GloboTicket {
public:
    Class1* ToolTip() const { return tip_; }
    // What the last balloon listed.
    int ArticulosCount() const { return articulosCount_; }
    QString ArticulosTexto() const { return articulosTexto_; }

protected:
    GloboTicket() = default;
    ~GloboTicket();
    GloboTicket(const GloboTicket&) = delete;
    GloboTicket& operator=(const GloboTicket&) = delete;

    // A fresh balloon, as the screen opens.
    void PreparaGlobo();
    // The balloon of ticket `ticket` (as the list shows it) over `lista`, for its row `row`: the
    // articles read by `articulos` (rows with Articulo, Cant, Precio and Importe). Nothing when the
    // balloon already belongs to that row.
    void MuestraGlobo(QWidget* lista, int row, const QString& ticket, const std::function<DbResultSet()>& articulos);
    // The list was filled again: the next row shows its balloon even if it has the same number.
    void OlvidaGlobo() { tipRow_ = -1; }

private:
    void LeeArticulos(DbResultSet& rs);

    Class1* tip_ = nullptr;
    int tipRow_ = -1;
    int articulosCount_ = 0;
    QString articulosTexto_;
};
