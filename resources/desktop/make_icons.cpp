// Build-time tool: draws the program's icon, the same drawing as the window's icon
// (meter/PanelArt), as the PNG files of the icon theme and as one scalable SVG file.
//
//     make_icons OUTPUT_DIR ID
// writes OUTPUT_DIR/<N>x<N>/apps/ID.png for every size of the theme and
// OUTPUT_DIR/scalable/apps/ID.svg; ends non-zero, naming the file, when one cannot be written.

#include "meter/PanelArt.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

namespace {

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int SvgSize = 256;

bool failed(const QString &file)
{
    std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
    return false;
}

QString iconFolder(const QString &outputDir, const QString &sizeName)
{
    const QString folder = outputDir + QLatin1Char('/') + sizeName + QStringLiteral("/apps");
    QDir().mkpath(folder);
    return folder;
}

bool writePng(const QString &outputDir, const QString &id, int size)
{
    const QString file = iconFolder(outputDir, QStringLiteral("%1x%1").arg(size)) +
                         QLatin1Char('/') + id + QStringLiteral(".png");
    return AppIconImage(size).save(file, "PNG") || failed(file);
}

bool writeSvg(const QString &outputDir, const QString &id)
{
    const QString file = iconFolder(outputDir, QStringLiteral("scalable")) + QLatin1Char('/') + id +
                         QStringLiteral(".svg");
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(SvgSize, SvgSize));
    svg.setViewBox(QRect(0, 0, SvgSize, SvgSize));
    svg.setTitle(id);
    QPainter p;
    if (!p.begin(&svg))
        return failed(file);
    p.setRenderHint(QPainter::Antialiasing);
    paintAppIcon(p, SvgSize);
    return p.end() || failed(file);
}

} // namespace

int main(int argc, char **argv)
{
    // Painting needs no screen: the build may run where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: make_icons OUTPUT_DIR ID\n", stderr);
        return 2;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[1]);
    const QString id = QString::fromLocal8Bit(argv[2]);
    bool ok = writeSvg(outputDir, id);
    for (int size : IconSizes)
        ok = writePng(outputDir, id, size) && ok;
    return ok ? 0 : 1;
}
