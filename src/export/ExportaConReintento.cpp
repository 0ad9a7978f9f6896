/*
 * Loops over export attempts. Each failure shows its message with a Yes/No question, and on Yes a
 * folder chooser opens at the current folder, whose choice is stored in the exporter before the
 * next attempt. Declining or cancelling returns the failed result.
 */
#include "export/ExportaConReintento.h"

#include "base/Dialogs.h"
#include "base/SharedState.h"

ExportResult ExportaConReintento(AppGlobals& g, const Spreadsheet& sheet, const ExportProgress& progress)
{
    for (;;) {
        ExportResult r = g.spreadsheet->Export(sheet, progress);
        if (r.ok)
            return r;
        const MsgAnswer otra =
            g.dialogs->Message(r.error + QStringLiteral("\n\n¿Desea elegir otra carpeta e intentarlo de nuevo?"),
                               MsgIcon::Error, MsgButtons::YesNo);
        if (otra != MsgAnswer::Yes)
            return r;
        const std::optional<QString> carpeta =
            g.dialogs->ChooseFolder(QStringLiteral("Carpeta para guardar la hoja de cálculo"), g.spreadsheet->Folder());
        if (!carpeta)
            return r;
        g.spreadsheet->SetFolder(*carpeta);
    }
}
