#pragma once

#include "features/export/apinventoryrow.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The AP inventory file that the export writes and the AP Naming tab reads back: UTF-8 without
// BOM, CR LF line ends, the header line, then one line per AP in the order given. Each data line
// holds fifteen quoted cells, every one closed by a comma (the last one too); the width columns
// are empty. Quotes inside a value are doubled, so commas, quotes and line breaks survive.
QByteArray apInventoryCsv(const QVector<ApInventoryRow>& rows);

// The header line, CR LF included.
QString apInventoryHeaderLine();

// "Pellix-<address>-<zone>.csv", with every character that a file system rejects made "_".
QString suggestedExportFileName(const QString& address, const QString& zoneName);
