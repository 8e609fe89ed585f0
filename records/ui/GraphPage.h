#pragma once
// The printed page of the SWR graph, painted the same way for the printer (PrintOut) and for
// a PDF file (GraphExport): the picture at its own size (its device-independent size, 15
// twips to a pixel) with all the detail it carries, centred on the whole sheet
// (records/PrintGeometry.h).

#include <QImage>
#include <QPageLayout>

class QPainter;

namespace records {

// Paints the picture on the page of a painter that has begun on a device with this page
// layout and resolution (dots per inch).
void paintGraphPage(QPainter &painter, const QPageLayout &page, int dotsPerInch,
                    const QImage &picture);

// A landscape sheet with the whole sheet as drawing area, of the default printer's paper
// size (or, without a printer, Letter where the locale measures in inches and A4 elsewhere):
// the page a PDF of the graph gets.
QPageLayout graphPageLayout();

} // namespace records
