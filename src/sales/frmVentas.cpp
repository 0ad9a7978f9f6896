#include "sales/frmVentas.h"

#include "common/ListView.h"
#include "sales/receipt.h"

#include <QVBoxLayout>

frmVentas::frmVentas(AppGlobals& g, QWidget* parent) : FormBase(g, parent)
{
    setObjectName(QStringLiteral("frmVentas"));
    auto* lay = new QVBoxLayout(this);
    lsGridDetalle_ = new ListView(this);
    lsGridDetalle_->setObjectName(QStringLiteral("lsGridDetalle"));
    lay->addWidget(lsGridDetalle_);
}

void frmVentas::ActualizaCuenta() {}

void frmVentas::Imprimir_ListView(const QString& mensaje) { ImprimirTicketVenta(g, *lsGridDetalle_, mensaje); }
