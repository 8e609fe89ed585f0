#pragma once
// Saving what the graph window shows, as a file: the values as CSV (records/LogbookCsv), the
// chart as a PNG picture, or the printed page as a PDF through the print window's own
// painting (records/ui/GraphPage). The user picks the file in a file dialog that offers a
// name of antenna, band item and date (records/GraphFileName); a file is written whole or
// not at all, and a failure is told in a message box.

#include "records/Logbook.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace records {

struct GraphExportData
{
    QString antenna;
    QString bandItem;
    QDate date; // the local date in the offered name
    // For CSV: the chart's rows that hold readings, then those of any overlays shown.
    std::vector<LogbookReading> readings;
    // For PNG: the chart as shown, at twice its screen detail (SwrChart::EditCopy(2.0)).
    std::function<QImage()> chartImage;
    // For PDF: the picture the print window prints (the print chart's EditCopy).
    std::function<QImage()> pageImage;
};

enum class GraphExportKind { Csv, Png, Pdf };

// Asks for the file (a Qt file dialog, not the desktop's, so that it is the same everywhere)
// and writes it. The file's name, or an empty one when the user cancelled or it failed.
QString exportGraph(QWidget *parent, const GraphExportData &data, GraphExportKind kind);

// The same without the dialog: writes the file; empty on success, else a message.
QString writeGraphFile(const QString &fileName, const GraphExportData &data, GraphExportKind kind);

} // namespace records
