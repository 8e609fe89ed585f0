// Saving the graph as CSV, PNG and PDF: the offered name, the file dialog a person types into,
// and what lands in the file.

#include "records/ui/GraphExport.h"
#include "records/GraphFileName.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The cases show how graphFileName builds the name. Antenna, band item and ISO date are joined by
// single hyphens, and runs of spaces and punctuation collapse to one. Quotes, slashes and dots are
// dropped, so "../../etc/passwd" leaves only etc-passwd. Surrounding spaces are trimmed, letters
// such as Ü are kept, and empty parts are skipped.
TEST(GraphFileNameTest, AntennaBandItemAndDateMakeASafeName)
{
    // A fixed day keeps the expected names independent of when the test runs.
    const QDate day(2026, 12, 12);
    const struct
    {
        const char *antenna;
        const char *band;
        const char *extension;
        const char *expected;
    } cases[] = {
        {"Dipole", "40 Meters Mid", "csv", "Dipole-40-Meters-Mid-2026-12-12.csv"},
        {"Inverted \"V\" / 80m", "160 Meters", "png", "Inverted-V-80m-160-Meters-2026-12-12.png"},
        {"../../etc/passwd", "  20 Meters  ", "pdf", "etc-passwd-20-Meters-2026-12-12.pdf"},
        {"Groundplane Über Dach", "2 Meters", "csv",
         "Groundplane-Über-Dach-2-Meters-2026-12-12.csv"},
        {"", "6 Meters", "csv", "6-Meters-2026-12-12.csv"},
        {"***", "", "csv", "2026-12-12.csv"},
    };
    // Streaming the antenna names the failing case.
    for (const auto &c : cases)
        EXPECT_EQ(graphFileName(QString::fromUtf8(c.antenna), QString::fromUtf8(c.band), day,
                                QString::fromLatin1(c.extension)),
                  QString::fromUtf8(c.expected))
            << c.antenna;
    // With antenna, band and date all empty the fixed fallback name is used; the "***" case above
    // shows that a date alone already suffices.
    EXPECT_EQ(graphFileName(QString(), QString(), QDate(), QStringLiteral("csv")),
              QStringLiteral("SWR-Graph.csv"));
}

// A chart picture as EditCopy gives it: twice the pixels, saying so in its pixel ratio.
QImage chartPicture()
{
    // 400 by 200 pixels at ratio 2 is a 200 by 100 picture on screen; the PNG check below expects
    // all 400 by 200 pixels in the file.
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The red block covers pixel (20, 20), which the PNG check reads back.
    painter.fillRect(10, 10, 40, 20, Qt::red);
    painter.end();
    image.setDevicePixelRatio(2.0);
    return image;
}

records::GraphExportData graphData()
{
    records::GraphExportData data;
    // The comma and quotes exercise both CSV quoting and the stripping of punctuation from the
    // offered file name.
    data.antenna = QStringLiteral("Dipole, \"Nord\"");
    data.bandItem = QStringLiteral("40 Meters Mid");
    data.date = QDate(2026, 12, 12);
    // takenAt stays unset, so the CSV's taken_at field comes out empty.
    LogbookReading row;
    row.antenna = data.antenna;
    row.bandItem = data.bandItem;
    // SWR 1.5 gives a reflection coefficient of (1.5 - 1) / (1.5 + 1) = 0.2, hence a return loss
    // of -20 log10(0.2) = 13.98 dB and a mismatch loss of -10 log10(1 - 0.04) = 0.18 dB, the
    // values the CSV check expects.
    row.frequencyMhz = 7.1;
    row.swr = 1.5;
    data.readings.push_back(row);
    // Both pictures come from callables; the failure test swaps one for a lambda returning a null
    // image.
    data.chartImage = chartPicture;
    data.pageImage = chartPicture;
    return data;
}

// The dialog offers the name; the person replaces it with a path of their own and presses
// Enter. Returns what the export returned and the name the dialog offered.
std::pair<QString, QString> exportThroughDialog(records::GraphExportKind kind, const QString &typed)
{
    QWidget owner;
    owner.resize(200, 100);
    // The owner is activated so the dialog it parents gets keyboard focus for the typed keys.
    EXPECT_TRUE(activateWindowOf(&owner));
    QString result;
    QString offered;
    // answerModal runs the first lambda, which blocks in the file dialog, and handles that dialog
    // with the second.
    const bool opened =
        answerModal([&] { result = records::exportGraph(&owner, graphData(), kind); },
                    [&](QWidget *modal) {
                        auto *dialog = qobject_cast<QFileDialog *>(modal);
                        ASSERT_TRUE(dialog);
                        // fileNameEdit is the name of the line edit in Qt's own widget-based file
                        // dialog.
                        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                        ASSERT_TRUE(name);
                        // Read before any typing, so it is the name the export offered.
                        offered = name->text();
                        // Ctrl+A selects the offered name so the typed path replaces it instead of
                        // being appended.
                        pressKey(modal, Qt::Key_A, Qt::ControlModifier);
                        typeText(modal, typed);
                        pressKey(modal, Qt::Key_Return);
                    });
    EXPECT_TRUE(opened);
    return {result, offered};
}

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable file gives an empty array, so a failed export shows as a plain mismatch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GraphExportTest, CsvPngAndPdfThroughTheFileDialog)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("values.csv"));
    const auto [written, offered] = exportThroughDialog(records::GraphExportKind::Csv, csv);
    EXPECT_EQ(offered, QStringLiteral("Dipole-Nord-40-Meters-Mid-2026-12-12.csv"));
    EXPECT_EQ(written, csv);
    // Rows end in CRLF, and the antenna field is quoted with its inner quotes doubled. The
    // frequency has three decimals while the other numbers have two.
    EXPECT_EQ(contents(csv), QByteArray("frequency_mhz,swr,return_loss_db,mismatch_loss_db,"
                                        "taken_at,antenna,band_item,source\r\n"
                                        "7.100,1.50,13.98,0.18,,\"Dipole, \"\"Nord\"\"\","
                                        "40 Meters Mid,hand\r\n"));

    // Typed without an extension: the kind's own is added.
    const auto png =
        exportThroughDialog(records::GraphExportKind::Png, dir.filePath(QStringLiteral("chart")));
    // The offered name takes the kind's extension.
    EXPECT_EQ(png.second, QStringLiteral("Dipole-Nord-40-Meters-Mid-2026-12-12.png"));
    EXPECT_EQ(png.first, dir.filePath(QStringLiteral("chart.png")));
    QImageReader reader(png.first);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage saved = reader.read();
    EXPECT_EQ(saved.size(), QSize(400, 200)); // all the detail, not the screen size
    EXPECT_EQ(saved.pixelColor(20, 20), QColor(Qt::red));

    const auto pdf = exportThroughDialog(records::GraphExportKind::Pdf,
                                         dir.filePath(QStringLiteral("page.pdf")));
    const QByteArray page = contents(pdf.first);
    EXPECT_TRUE(page.startsWith("%PDF-"));
    // One landscape page, as the printer gets it.
    const auto box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                         .match(QString::fromLatin1(page));
    ASSERT_TRUE(box.hasMatch());
    // A MediaBox wider than it is tall is a landscape page.
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
    // "/Type /Page" is counted followed by a newline or a space, so "/Type /Pages" matches
    // neither.
    EXPECT_EQ(page.count("/Type /Page\n") + page.count("/Type /Page "), 1);
}

// writeGraphFile returns a message on failure, and these checks read an empty string as success.
TEST(GraphExportTest, FailuresAreToldAndLeaveNoFile)
{
    QTemporaryDir dir;
    // The missing directory makes every kind fail to open its file.
    const QString nowhere = dir.filePath(QStringLiteral("missing/graph"));
    records::GraphExportData data = graphData();
    for (auto kind : {records::GraphExportKind::Csv, records::GraphExportKind::Png,
                      records::GraphExportKind::Pdf})
        EXPECT_FALSE(records::writeGraphFile(nowhere, data, kind).isEmpty()) << int(kind);
    EXPECT_FALSE(QFile::exists(nowhere));

    // A chart that cannot be drawn writes nothing.
    data.chartImage = [] { return QImage(); };
    const QString file = dir.filePath(QStringLiteral("empty.png"));
    const QString message = records::writeGraphFile(file, data, records::GraphExportKind::Png);
    // The message names the file it could not write.
    EXPECT_TRUE(message.contains(QStringLiteral("empty.png"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
