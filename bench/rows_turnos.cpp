// The front screen's list of the open shift ("ACTUALIZA VENTA ACTUAL", and the shift close).
#include "BenchTable.h"

#include "app/frmFrontVenta.h"
#include "data/TurnosStore.h"
#include "kit/ListView.h"

namespace {

// bench/generate.sql leaves this shift open with 2 000 tickets.
constexpr double kShift = 400;

frmFrontVenta* front = nullptr;

const BenchRowAdded shiftList{{
    .order = 50,
    .path = QStringLiteral("Front screen: list of a 2 000-ticket shift"),
    .bareIs = QStringLiteral("its statement"),
    .repetitions = 20,
    .prepare =
        [](BenchShop& shop) {
            shop.g.IsAdmin = true;
            shop.g.CurrentShiftId = kShift;
            front = new frmFrontVenta(shop.g);
            front->ShowForm();
            front->resize(1126, 695);
        },
    .program =
        [](BenchShop&, int) {
            front->LosTurnos(kShift);
            (void)front->lsGridTurnos()->RowCount();
        },
    .bare =
        [](BenchShop& shop, int) {
            DbResultSet rs = TurnosStore::LosTurnos(shop.db, kShift);
            (void)rs.RecordCount();
        },
    .finish =
        [](BenchShop&) {
            delete front;
            front = nullptr;
        },
}};

} // namespace
