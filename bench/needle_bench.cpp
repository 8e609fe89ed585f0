// Needle drawing on a meter face: our rotate-and-compose against QPainter's rotated
// drawImage of the same needle onto a surface of the same size, and one whole needle redraw
// (restore the face under the needle, compose the needle at its new angle). Last, the turn
// of a reflected element, whose picture is new for every drop.

#include "meter/Calibration.h"
#include "meter/ElementArt.h"
#include "meter/ImageManipulation.h"
#include "meter/NeedleBitmap.h"
#include "meter/PixelBuffer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int FaceSide = 305;
const double Angles[] = {-51.5, 0, 30, 48};

PixelBuffer facePicture()
{
    PixelBuffer face(FaceSide, FaceSide);
    for (int y = 0; y < FaceSide; ++y)
        for (int x = 0; x < FaceSide; ++x)
            face.setPixel(x, y, uint32_t((x * 5 + y) & 0xFF) * 0x00010101u);
    return face;
}

// The needle as QPainter would draw it: transparent where the bitmap is magenta.
QImage needleWithAlpha()
{
    QImage image = NeedleBitmap().toImage(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 255))
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void drawWithPainter(QPainter &painter, const QImage &needle, QPoint pivot, double angle)
{
    painter.save();
    painter.translate(pivot);
    painter.rotate(angle);
    painter.drawImage(QPointF(-needle.width() / 2.0, -needle.height() / 2.0), needle);
    painter.restore();
}

void BM_DrawRotatedImageNeedle(benchmark::State &state)
{
    const double angle = Angles[state.range(0)];
    const PixelBuffer needle = NeedleBitmap();
    PixelBuffer face = facePicture();
    const QPoint pivot = NeedlePivot(QSize(FaceSide, FaceSide));
    for (auto _ : state) {
        DrawRotatedImage(face, pivot.x(), pivot.y(), &needle, NeedleKeyColour, angle, 3);
        benchmark::DoNotOptimize(face.bits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(angle) + " deg");
}
BENCHMARK(BM_DrawRotatedImageNeedle)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A painter opened and closed for every draw, as one redraw of a face would do.
void BM_QPainterNeedle(benchmark::State &state)
{
    const double angle = Angles[state.range(0)];
    const QImage needle = needleWithAlpha();
    QImage face = facePicture().toImage(QImage::Format_RGB32);
    const QPoint pivot = NeedlePivot(QSize(FaceSide, FaceSide));
    for (auto _ : state) {
        QPainter painter(&face);
        drawWithPainter(painter, needle, pivot, angle);
        painter.end();
        benchmark::DoNotOptimize(face.constBits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(angle) + " deg");
}
BENCHMARK(BM_QPainterNeedle)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The painter kept open across draws: QPainter's drawing cost alone.
void BM_QPainterNeedleOpenPainter(benchmark::State &state)
{
    const double angle = Angles[state.range(0)];
    const QImage needle = needleWithAlpha();
    QImage face = facePicture().toImage(QImage::Format_RGB32);
    const QPoint pivot = NeedlePivot(QSize(FaceSide, FaceSide));
    QPainter painter(&face);
    for (auto _ : state) {
        drawWithPainter(painter, needle, pivot, angle);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(angle) + " deg");
}
BENCHMARK(BM_QPainterNeedleOpenPainter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// One redraw: the whole working square restored from the cached face picture, then the
// needle composed at the next angle.
void BM_NeedleRedrawWholeSquare(benchmark::State &state)
{
    const PixelBuffer needle = NeedleBitmap();
    const PixelBuffer picture = facePicture();
    PixelBuffer face = picture;
    const QPoint pivot = NeedlePivot(QSize(FaceSide, FaceSide));
    const int side = 284;
    const QRect square(pivot.x() - side / 2, pivot.y() - side / 2, side, side);
    std::size_t i = 0;
    for (auto _ : state) {
        face.copyArea(picture, square);
        DrawRotatedImage(face, pivot.x(), pivot.y(), &needle, NeedleKeyColour, Angles[i++ % 4], 3);
        benchmark::DoNotOptimize(face.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NeedleRedrawWholeSquare)->Unit(benchmark::kMicrosecond);

// One redraw restoring only the area the previous needle touched.
void BM_NeedleRedrawTouchedArea(benchmark::State &state)
{
    const PixelBuffer needle = NeedleBitmap();
    const PixelBuffer picture = facePicture();
    PixelBuffer face = picture;
    const QPoint pivot = NeedlePivot(QSize(FaceSide, FaceSide));
    QRect previous;
    std::size_t i = 0;
    for (auto _ : state) {
        face.copyArea(picture, previous);
        DrawRotatedImage(face, pivot.x(), pivot.y(), &needle, NeedleKeyColour, Angles[i++ % 4], 3,
                         &previous);
        benchmark::DoNotOptimize(face.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NeedleRedrawTouchedArea)->Unit(benchmark::kMicrosecond);

// A whole turn of the reflected element, 37 frames from 0 to -180 degrees, each put in place
// of the one before, on a picture that has never been drawn (every drop makes a new one).
void BM_ElementTurnNewPicture(benchmark::State &state)
{
    QImage canvas(ElementImageSize + QSize(0, 1), QImage::Format_RGB32);
    canvas.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&canvas);
    painter.drawImage(0, 0, ElementImage("25 Watts", "100-250 MHz", "25C"));
    painter.end();
    const PixelBuffer element = PixelBuffer::fromImage(canvas);
    const PixelBuffer cleared(97, 97, 0xC0C0C0);
    PixelBuffer socket = cleared;
    for (auto _ : state) {
        PixelBuffer picture = element;
        picture.bits(); // forgets what was worked out from the pixels
        QRect frame;
        for (int angle = 0; angle >= -180; angle -= 5) {
            socket.copyArea(cleared, frame);
            DrawRotatedImage(socket, 48, 48, &picture, 0xC0C0C0, angle, 3, &frame);
        }
        benchmark::DoNotOptimize(socket.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ElementTurnNewPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The element's lettering needs a font, and fonts a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
