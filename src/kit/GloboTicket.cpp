/*
 * Shows a balloon over a list row that lists one ticket's articles, one line each. PreparaGlobo
 * replaces the tip and its look. MuestraGlobo then, for each new row, clears the tip and the
 * collected text, reads the rows through LeeArticulos and creates the tip again. The tip, its row
 * and the collected text are members, so each balloon is rebuilt from scratch.
 */
#include "kit/GloboTicket.h"

#include "base/Numbers.h"
#include "db/DbResultSet.h"
#include "kit/GloboAyuda.h"

GloboTicket::~GloboTicket()
{
    delete tip_;
}

void GloboTicket::PreparaGlobo()
{
    delete tip_;
    // The old tip is deleted first, so repeated calls keep a single balloon; tipRow_ = -1 lets the
    // next row show even if it matches the last one.
    tip_ = new Class1;
    tip_->setBackColor(8438015);
    tip_->setEstilo(1);
    tip_->setIcono(Class1::IconInfo);
    tip_->setDuracion(50000);
    tipRow_ = -1;
}

void GloboTicket::LeeArticulos(DbResultSet& rs)
{
    // The count comes from RecordCount, not from the loop, and it is what the balloon reports.
    articulosCount_ = rs.RecordCount();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        articulosTexto_ += QStringLiteral("\nArticulo: ") + rs.Fields(QStringLiteral("Articulo")).ToString() +
                           QStringLiteral(" - ") + FormatPlain(rs.Fields(QStringLiteral("Cant")).ToDouble()) +
                           QStringLiteral(" X ") + FormatPlain(rs.Fields(QStringLiteral("Precio")).ToDouble()) +
                           QStringLiteral(" = ") + FormatPlain(rs.Fields(QStringLiteral("Importe")).ToDouble());
    rs.CloseRecordset();
}

void GloboTicket::MuestraGlobo(QWidget* lista, int row, const QString& ticket,
                               const std::function<DbResultSet()>& articulos)
{
    // Nothing shows before PreparaGlobo, and pointer moves within one row do not query again.
    if (!tip_ || row == tipRow_)
        return;
    tip_->Destroy();
    // A ticket without live lines lists none, not the previous ticket's.
    articulosCount_ = 0;
    articulosTexto_.clear();
    DbResultSet rs = articulos();
    LeeArticulos(rs);
    tipRow_ = row;
    tip_->setTitulo(QStringLiteral("Ticket : ") + ticket);
    tip_->setTexto(QStringLiteral("Articulos Vendidos: ") + QString::number(articulosCount_) +
                   QStringLiteral("\nPara el Ticket: ") + ticket + QStringLiteral("\n") + articulosTexto_);
    // Estilo and Duracion, set in PreparaGlobo, take effect here.
    tip_->Crear(lista);
}
