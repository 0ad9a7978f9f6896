#pragma once

#include <QString>

// Whether an .xlsx file is whole: a complete zip whose every XML part inflates and ends with the
// closing tag of its root element. The writer does not notice when its scratch files hit a full
// disk, and then packs cut-off parts into a zip that looks fine from outside; this catches it.
// On false, `why` says what is wrong (for a detail line, in English).
bool XlsxFileIsComplete(const QString& path, QString* why = nullptr);
