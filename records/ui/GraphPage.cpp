/*
 * Places a chart picture, centred and at its own physical size, on a landscape page, and chooses
 * that page for PDFs. Page and picture are both converted to twips, printCorner gives the top-left
 * corner, and the rectangle is then turned into device dots.
 */
#include "records/ui/GraphPage.h"

#include "platform/Twips.h"
#include "records/PrintGeometry.h"

#include <QLocale>
#include <QPainter>
#include <QPrinterInfo>

namespace records {

void paintGraphPage(QPainter &painter, const QPageLayout &page, int dotsPerInch,
                    const QImage &picture)
{
    const QRectF pagePoints = page.fullRect(QPageLayout::Point);
    // A 2000-pixel-wide image with device pixel ratio 2 counts as 1000 wide, so 15000 twips; the
    // extra pixels add detail, not size.
    const QSizeF size = picture.deviceIndependentSize() * platform::TwipsPerPixel;
    const PrintCorner corner =
        printCorner(pagePoints.width() * TwipsPerPoint, pagePoints.height() * TwipsPerPoint,
                    size.width(), size.height());
    const QRectF target(twipsToDevice(corner.x, dotsPerInch), twipsToDevice(corner.y, dotsPerInch),
                        twipsToDevice(size.width(), dotsPerInch),
                        twipsToDevice(size.height(), dotsPerInch));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

QPageLayout graphPageLayout()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // With no default printer, or one whose paper is invalid, the locale's paper is used.
    QPageSize paper = printer.isNull() ? QPageSize() : printer.defaultPageSize();
    if (!paper.isValid())
        paper =
            QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                 : QPageSize::A4);
    return QPageLayout(paper, QPageLayout::Landscape, QMarginsF());
}

} // namespace records
