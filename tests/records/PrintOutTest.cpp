// The print window driven as the user drives it, against a printer layer of the test's own
// (printer list, failing printers, a PDF file as the printer) and, when the test services
// run, against a real CUPS queue that writes PDF files. Under CI the queue and the PDF tools
// must be there: their tests fail rather than skip.

#include "records/ui/PrintOut.h"
#include "platform/Twips.h"
#include "records/ChartTitle.h"
#include "records/PrintGeometry.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/PrinterSystem.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using records::PrintOut;

namespace {

const QString PrinterTitle = QStringLiteral("Ostrel Graph Printer");
const QColor FrameColour(230, 0, 160);

// A stand-in for the print chart's image: a distinctive frame that marks the picture's
// edges on the page, a title line and a curve, at the chart's screen size.
QImage syntheticChart()
{
    QImage image(911, 609, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, image.width(), 14, FrameColour);
    painter.fillRect(0, image.height() - 14, image.width(), 14, FrameColour);
    painter.fillRect(0, 0, 14, image.height(), FrameColour);
    painter.fillRect(image.width() - 14, 0, 14, image.height(), FrameColour);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(QRect(0, 30, image.width(), 30), Qt::AlignCenter,
                     QStringLiteral("12/05/2026: Dipole, 80 Meters (3.5 - 4.0 MHz)"));
    painter.setPen(QPen(QColor(0, 140, 0), 4));
    painter.drawLine(100, 500, 400, 200);
    painter.drawLine(400, 200, 800, 450);
    return image;
}

using JobState = records::PrinterSystem::JobState;

class FakePrinters : public records::PrinterSystem
{
public:
    QStringList names;
    std::function<std::unique_ptr<QPrinter>(const QString &)> factory;
    QStringList stopped;
    QStringList refusing;
    mutable QStringList created;
    // With `tracksJobs`, each printer made queues one job, which then is in `state`; with
    // `queuesJobs` off the print system refuses the job instead.
    bool tracksJobs = false;
    bool queuesJobs = true;
    JobState state = JobState::Printed;
    mutable int lastJob = 0;

    QStringList installedPrinters() const override { return names; }
    bool isStopped(const QString &deviceName) const override
    {
        return stopped.contains(deviceName);
    }
    bool acceptsJobs(const QString &deviceName) const override
    {
        return !refusing.contains(deviceName);
    }
    std::optional<int> newestJob(const QString &, const QString &) const override
    {
        return tracksJobs ? std::optional<int>(lastJob) : std::nullopt;
    }
    bool handOverRefused() const override { return !queuesJobs; }
    JobState jobState(const QString &, int jobId) const override
    {
        return jobId == lastJob ? state : JobState::Unknown;
    }
    std::unique_ptr<QPrinter> createPrinter(const QString &deviceName) const override
    {
        created << deviceName;
        if (queuesJobs)
            ++lastJob;
        return factory ? factory(deviceName) : nullptr;
    }
};

// A printer layer whose one printer writes a US Letter PDF file.
class FilePrinter : public FakePrinters
{
public:
    explicit FilePrinter(const QString &pdf)
    {
        names = {QStringLiteral("File")};
        factory = [pdf](const QString &) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageSize(QPageSize(QPageSize::Letter));
            return printer;
        };
    }
};

// Puts a printer layer in use for one test.
class UsePrinters : public testing_support::ScopedOverride<records::PrinterSystemHandler>
{
public:
    explicit UsePrinters(records::PrinterSystem *system)
        : ScopedOverride(&records::setPrinterSystemHandler,
                         [system]() -> records::PrinterSystem & { return *system; })
    {
    }
};

template <typename W> W *control(const QWidget &window, const char *name)
{
    W *widget = window.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A left click on the middle of `widget`, delivered to its top-level window (made the active
// window first), which hands it to whatever lies under the pointer there.
void clickThroughWindow(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(testing_support::activateWindowOf(widget));
    testing_support::clickOn(widget);
}

// Picks a printer in the list with the keyboard, as a user would: Tab to the list, then an
// arrow key. Each choice hands the focus on to Print, so every step starts with Tab.
void choosePrinter(QComboBox *combo, const QString &name)
{
    const int wanted = combo->findText(name);
    ASSERT_GE(wanted, 0) << name.toStdString();
    ASSERT_TRUE(testing_support::activateWindowOf(combo));
    while (combo->currentIndex() != wanted) {
        ASSERT_TRUE(testing_support::tabTo(combo));
        testing_support::pressKey(combo->window(),
                                  combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
}

struct CountingChart
{
    int calls = 0;
    std::function<QImage()> source()
    {
        return [this] {
            ++calls;
            return syntheticChart();
        };
    }
};

// The print window of most tests: shown on the printer layer `printers`, its messages
// answered and kept in `answers`, its chart pictures counted.
struct PrintWindow
{
    explicit PrintWindow(records::PrinterSystem *printers) : use(printers) { window.show(); }

    UsePrinters use;
    testing_support::MessageBoxAnswers answers;
    CountingChart chart;
    PrintOut window{nullptr, chart.source()};
};

TEST(PrintOutWindowTest, LayoutCaptionAndKeyboardOrder)
{
    FakePrinters printers;
    printers.names = {QStringLiteral("Laser")};
    UsePrinters use(&printers);
    QWidget owner;
    PrintOut window(&owner, syntheticChart);
    window.show();

    EXPECT_EQ(window.windowTitle(), PrinterTitle);
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.parentWidget(), &owner);
    EXPECT_TRUE(window.FormReady());
    EXPECT_EQ(window.NumCopies(), 1);

    auto *frame = control<QGroupBox>(window, "FramePrintOptions");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("SWR Graph Print Options"));
    EXPECT_EQ(frame->geometry(), platform::twipsRect(120, 120, 5055, 2295));
    EXPECT_EQ(control<QLabel>(window, "lblprinter")->text(),
              QStringLiteral("Select Printer from list below."));
    EXPECT_EQ(control<QComboBox>(window, "cmbPrinter")->geometry(),
              platform::twipsRect(120, 600, 3015, 315));
    EXPECT_EQ(control<QPushButton>(window, "cmdCancel")->geometry(),
              platform::twipsRect(120, 1800, 1095, 325));
    EXPECT_EQ(control<QPushButton>(window, "cmdStop")->geometry(),
              platform::twipsRect(3720, 600, 1095, 325));

    // The copies box and the font list never appear.
    for (const char *hidden : {"lblFonts", "cmbFonts", "lblNumCopies", "txtNumCopies"}) {
        QWidget *widget = control<QWidget>(window, hidden);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->isVisible()) << hidden;
    }
    EXPECT_EQ(control<QComboBox>(window, "cmbFonts")->count(), 0);
    EXPECT_EQ(control<QLineEdit>(window, "txtNumCopies")->text(), QStringLiteral("1"));

    const std::pair<const char *, const char *> captions[] = {{"cmdPrint", "&Print"},
                                                              {"cmdStop", "&Stop"},
                                                              {"cmdCancel", "&Cancel"},
                                                              {"cmdFinish", "&Finish"}};
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(control<QPushButton>(window, name)->text(), QString::fromLatin1(caption));

    const char *order[] = {"cmdPrint",   "cmdFinish", "cmdCancel",
                           "cmbPrinter", "cmdStop",   "txtNumCopies"};
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget *widget = control<QWidget>(window, order[i]);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->nextInFocusChain()->objectName(), QString::fromLatin1(order[i + 1]))
            << "after " << order[i];
    }
}

TEST(PrintOutWindowTest, ListsInstalledPrintersAndTheChoiceOutlivesTheWindow)
{
    FakePrinters printers;
    printers.names = {QStringLiteral("Laser"), QStringLiteral("Plotter"), QStringLiteral("Inkjet")};
    UsePrinters use(&printers);
    QWidget owner;
    {
        PrintOut window(&owner, syntheticChart);
        auto *cmbPrinter = control<QComboBox>(window, "cmbPrinter");
        ASSERT_EQ(cmbPrinter->count(), 3);
        EXPECT_EQ(cmbPrinter->itemText(0), QStringLiteral("Laser"));
        EXPECT_EQ(cmbPrinter->itemText(2), QStringLiteral("Inkjet"));
        EXPECT_EQ(cmbPrinter->currentIndex(), 0);
        EXPECT_EQ(records::printerSystem().currentPrinter(), QStringLiteral("Laser"));

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        choosePrinter(cmbPrinter, QStringLiteral("Inkjet"));
        EXPECT_EQ(records::printerSystem().currentPrinter(), QStringLiteral("Inkjet"));
        EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(window, "cmdPrint"));

        clickThroughWindow(control<QPushButton>(window, "cmdFinish"));
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(records::printerSystem().currentPrinter(), QStringLiteral("Inkjet"));

    // Every opening starts again from the first printer.
    PrintOut again(&owner, syntheticChart);
    EXPECT_EQ(records::printerSystem().currentPrinter(), QStringLiteral("Laser"));
}

TEST(PrintOutWindowTest, CancelAndFinishBothCloseTheWindow)
{
    FakePrinters printers;
    UsePrinters use(&printers);
    for (const char *button : {"cmdCancel", "cmdFinish"}) {
        QWidget owner;
        owner.show();
        PrintOut window(&owner, syntheticChart);
        window.show();
        clickThroughWindow(control<QPushButton>(window, button));
        EXPECT_FALSE(window.isVisible()) << button;
        EXPECT_EQ(window.result(), QDialog::Rejected) << button;
    }
}

TEST(PrintOutWindowTest, WithoutPrintersPrintExplainsAndDoesNothingElse)
{
    FakePrinters printers;
    PrintWindow print(&printers);

    auto *cmbPrinter = control<QComboBox>(print.window, "cmbPrinter");
    EXPECT_EQ(cmbPrinter->count(), 0);
    EXPECT_EQ(cmbPrinter->currentIndex(), -1);
    EXPECT_TRUE(records::printerSystem().currentPrinter().isEmpty());

    clickThroughWindow(control<QPushButton>(print.window, "cmdStop"));
    EXPECT_TRUE(print.answers.requests().empty()) << "Stop with no document open says nothing";

    clickThroughWindow(control<QPushButton>(print.window, "cmdPrint"));
    ASSERT_EQ(print.answers.requests().size(), 1u);
    EXPECT_EQ(print.answers.requests()[0].title, PrinterTitle);
    EXPECT_TRUE(print.answers.requests()[0].text.contains(QStringLiteral("No printer")));
    EXPECT_EQ(print.answers.requests()[0].owner, &print.window);
    EXPECT_TRUE(printers.created.isEmpty());
    EXPECT_EQ(print.chart.calls, 0);
    EXPECT_TRUE(print.window.isVisible());
}

TEST(PrintOutWindowTest, FailingPrinterIsReportedAndTheWindowStaysUsable)
{
    QTemporaryDir dir;
    FakePrinters printers;
    printers.names = {QStringLiteral("Gone"), QStringLiteral("Refusing"),
                      QStringLiteral("Working")};
    // "Gone" was removed after the list was read; "Refusing" cannot open its output.
    printers.factory = [&](const QString &name) -> std::unique_ptr<QPrinter> {
        if (name == QStringLiteral("Gone"))
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(name == QStringLiteral("Refusing")
                                       ? dir.filePath(QStringLiteral("missing/dir/out.pdf"))
                                       : dir.filePath(QStringLiteral("out.pdf")));
        return printer;
    };
    PrintWindow print(&printers);
    auto *cmbPrinter = control<QComboBox>(print.window, "cmbPrinter");
    auto *cmdPrint = control<QPushButton>(print.window, "cmdPrint");

    for (const QString &name : {QStringLiteral("Gone"), QStringLiteral("Refusing")}) {
        print.answers.clear();
        choosePrinter(cmbPrinter, name);
        clickThroughWindow(cmdPrint);
        ASSERT_EQ(print.answers.requests().size(), 1u) << name.toStdString();
        EXPECT_EQ(print.answers.requests()[0].title, PrinterTitle);
        EXPECT_TRUE(print.answers.requests()[0].text.contains(name));
        EXPECT_TRUE(print.window.isVisible());
    }

    print.answers.clear();
    choosePrinter(cmbPrinter, QStringLiteral("Working"));
    clickThroughWindow(cmdPrint);
    EXPECT_TRUE(print.answers.requests().empty());
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("out.pdf"))).size(), 0);

    // A paused printer takes the page into its queue; the user learns why nothing comes out.
    QFile::remove(dir.filePath(QStringLiteral("out.pdf")));
    printers.stopped = {QStringLiteral("Working")};
    clickThroughWindow(cmdPrint);
    ASSERT_EQ(print.answers.requests().size(), 1u);
    EXPECT_TRUE(print.answers.requests()[0].text.contains(QStringLiteral("stopped or offline")));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("out.pdf"))).size(), 0);
    EXPECT_TRUE(print.window.isVisible());
}

TEST(PrintOutWindowTest, JobsThePrintSystemRefusesOrDropsAreReportedByPrinterName)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    FilePrinter printers(pdf);
    printers.names = {QStringLiteral("Office")};
    printers.tracksJobs = true;
    PrintWindow print(&printers);
    auto *cmdPrint = control<QPushButton>(print.window, "cmdPrint");

    const struct Case
    {
        const char *name;
        bool refusing;
        bool queues;
        JobState state;
        const char *message; // nullptr: printed without a word
    } cases[] = {
        {"printed", false, true, JobState::Printed, nullptr},
        {"still waiting", false, true, JobState::Waiting, nullptr},
        {"no longer listed", false, true, JobState::Unknown, nullptr},
        {"dropped", false, true, JobState::Dropped, "cancelled or failed"},
        {"never queued", false, false, JobState::Printed, "did not take"},
        {"not accepting", true, true, JobState::Printed, "not accepting"},
    };
    for (const Case &c : cases) {
        print.answers.clear();
        QFile::remove(pdf);
        printers.refusing = c.refusing ? QStringList{QStringLiteral("Office")} : QStringList{};
        printers.queuesJobs = c.queues;
        printers.state = c.state;
        const int charts = print.chart.calls;
        clickThroughWindow(cmdPrint);
        if (!c.message) {
            EXPECT_TRUE(print.answers.requests().empty()) << c.name;
        } else {
            ASSERT_EQ(print.answers.requests().size(), 1u) << c.name;
            EXPECT_EQ(print.answers.requests()[0].title, PrinterTitle) << c.name;
            EXPECT_EQ(print.answers.requests()[0].owner, &print.window) << c.name;
            EXPECT_TRUE(print.answers.requests()[0].text.contains(QStringLiteral("\"Office\"")))
                << c.name;
            EXPECT_TRUE(print.answers.requests()[0].text.contains(QString::fromLatin1(c.message)))
                << c.name << ": " << print.answers.requests()[0].text.toStdString();
        }
        // A refusing printer is told apart before anything is prepared or sent.
        EXPECT_EQ(print.chart.calls, charts + (c.refusing ? 0 : 1)) << c.name;
        EXPECT_EQ(QFileInfo::exists(pdf), !c.refusing) << c.name;
        EXPECT_TRUE(print.window.isVisible()) << c.name;
    }
}

TEST(PrintOutWindowTest, WhileASentJobIsFollowedTheWindowAnswersAndPrintWaitsForIt)
{
    QTemporaryDir dir;
    FilePrinter printers(dir.filePath(QStringLiteral("out.pdf")));
    printers.tracksJobs = true;
    printers.state = JobState::Waiting;
    PrintWindow print(&printers);
    auto *cmdPrint = control<QPushButton>(print.window, "cmdPrint");

    // The user presses Print again, then Finish, while the first job is still followed.
    bool answered = false;
    QTimer::singleShot(300, &print.window, [&] {
        clickThroughWindow(cmdPrint);
        clickThroughWindow(control<QPushButton>(print.window, "cmdFinish"));
        answered = true;
    });
    clickThroughWindow(cmdPrint);
    EXPECT_TRUE(answered) << "the window did not answer while the job was followed";
    EXPECT_EQ(print.chart.calls, 1) << "a second print started inside the first";
    EXPECT_FALSE(print.window.isVisible());
    EXPECT_TRUE(print.answers.requests().empty());
}

// ---- Reading printed pages back -------------------------------------------------------

bool haveTool(const char *name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

QString runTool(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int pdfPageCount(const QString &pdf)
{
    bool ok = false;
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf}, &ok);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return ok && match.hasMatch() ? match.captured(1).toInt() : -1;
}

constexpr int RenderDpi = 72;

QImage renderFirstPage(const QString &pdf, const QDir &workDir, const QString &stem,
                       int dpi = RenderDpi)
{
    const QString prefix = workDir.filePath(stem);
    bool ok = false;
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, prefix},
            &ok);
    return ok ? QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32)
              : QImage();
}

QRect inkBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (qRed(row[x]) < 200 || qGreen(row[x]) < 200 || qBlue(row[x]) < 200)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

bool nearColour(QColor actual, QColor expected)
{
    return std::abs(actual.red() - expected.red()) < 40 &&
           std::abs(actual.green() - expected.green()) < 40 &&
           std::abs(actual.blue() - expected.blue()) < 40;
}

// The synthetic chart's own size on paper: 911 x 609 screen pixels of 15 twips.
const QSizeF ChartTwips(911 * 15, 609 * 15);

// One landscape page with the picture centred at its own size and in its own proportions:
// the picture's long side runs along the page's long side (whether the page itself is
// stored portrait with the content turned, or landscape), its middle is the page's middle,
// and its edges carry the chart's frame.
void expectCentredGraphPage(const QImage &page, int dpi = RenderDpi)
{
    ASSERT_FALSE(page.isNull());
    const QRect box = inkBox(page);
    ASSERT_FALSE(box.isEmpty()) << "blank page";
    const double longSide = ChartTwips.width() * dpi / 1440.0;
    const double shortSide = ChartTwips.height() * dpi / 1440.0;
    const bool pageIsWide = page.width() > page.height();
    EXPECT_NEAR(box.width(), pageIsWide ? longSide : shortSide, 3.0);
    EXPECT_NEAR(box.height(), pageIsWide ? shortSide : longSide, 3.0);
    // Each side of the box is measured to a dot: the proportions to within two dots.
    const double aspect =
        double(std::max(box.width(), box.height())) / std::min(box.width(), box.height());
    const double tolerance = 2.0 / std::min(box.width(), box.height()) * aspect;
    EXPECT_NEAR(aspect, 911.0 / 609.0, tolerance)
        << "printed " << box.width() << " x " << box.height() << " dots";
    const QPointF boxCentre((box.left() + box.right() + 1) / 2.0,
                            (box.top() + box.bottom() + 1) / 2.0);
    EXPECT_NEAR(boxCentre.x(), page.width() / 2.0, 2.0);
    EXPECT_NEAR(boxCentre.y(), page.height() / 2.0, 2.0);

    const QPoint insideEdges[] = {{box.left() + 2, box.center().y()},
                                  {box.right() - 2, box.center().y()},
                                  {box.center().x(), box.top() + 2},
                                  {box.center().x(), box.bottom() - 2}};
    for (const QPoint &point : insideEdges)
        EXPECT_TRUE(nearColour(page.pixelColor(point), FrameColour))
            << "no chart frame at " << point.x() << "," << point.y();
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 32 || std::abs(qGreen(p) - qGreen(q)) > 32 ||
                std::abs(qBlue(p) - qBlue(q)) > 32)
                ++count;
        }
    return count;
}

bool havePdfTools()
{
    return haveTool("pdfinfo") && haveTool("pdftoppm");
}

TEST(PrintOutPageTest, PdfPrinterGetsOneLandscapePageWithTheGraphCentred)
{
    if (!havePdfTools())
        OSTREL_SKIP_OR_FAIL_UNDER_CI(
            "pdfinfo and pdftoppm (poppler-utils) are needed to read the page");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    FilePrinter printers(pdf);
    UsePrinters use(&printers);
    PrintOut window(nullptr, syntheticChart);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    clickThroughWindow(control<QPushButton>(window, "cmdPrint"));
    EXPECT_EQ(printers.created, QStringList({QStringLiteral("File")}));

    EXPECT_EQ(pdfPageCount(pdf), 1);
    const int dpi = 288;
    const QImage page = renderFirstPage(pdf, QDir(dir.path()), QStringLiteral("page"), dpi);
    ASSERT_FALSE(page.isNull());
    // US Letter, landscape: 11 x 8.5 inches.
    EXPECT_EQ(page.size(), QSize(11 * dpi, 8.5 * dpi));
    expectCentredGraphPage(page, dpi);
    // The chart's 13665 x 9135 twips on 15840 x 12240: corner 1087, 1552 twips.
    const QRect box = inkBox(page);
    EXPECT_NEAR(box.left(), 1087 * dpi / 1440.0, 1.5);
    EXPECT_NEAR(box.top(), 1552 * dpi / 1440.0, 1.5);
}

// The size, in its own pixels, of the largest picture the PDF holds.
QSize largestPdfImage(const QString &pdf)
{
    bool ok = false;
    const QString list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &ok);
    QSize largest;
    const QStringList lines = list.split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() > 4) {
            const QSize size(fields[3].toInt(), fields[4].toInt());
            if (size.width() * size.height() > largest.width() * largest.height())
                largest = size;
        }
    }
    return ok ? largest : QSize();
}

TEST(PrintGraphWindowTest, PrintGraphPrintsThePrintChartWithTheTitleOfTheBandChoice)
{
    if (!havePdfTools() || !haveTool("pdfimages"))
        OSTREL_SKIP_OR_FAIL_UNDER_CI(
            "pdfinfo, pdftoppm and pdfimages (poppler-utils) are needed to read the page");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    FilePrinter printers(pdf);
    UsePrinters use(&printers);
    testing_support::TempDataDir data;

    VSWRChart graph;
    graph.Form_Load();
    graph.show();
    graph.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&graph));

    // The user types the antenna and steps through the band list to its eleventh item.
    clickThroughWindow(graph.cboAntenna);
    for (const QChar c : QStringLiteral("Yagi"))
        QTest::keyClick(graph.windowHandle(), c.toLatin1());
    clickThroughWindow(graph.cboBand);
    while (graph.cboBand->currentIndex() < 10)
        QTest::keyClick(graph.windowHandle(), Qt::Key_Down);
    const QString bandItem = graph.cboBand->currentText();
    ASSERT_TRUE(graph.PrintOutChart()->model().title().contains(bandItem));
    // The band was chosen on an earlier day: the title carries that day's date.
    const QLocale locale = QLocale::system();
    graph.setChartTitle(ChartTitle(QStringLiteral("Yagi"), bandItem, QDate(2003, 6, 12), locale));

    bool printed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &graph, [&] {
        auto *window = qobject_cast<PrintOut *>(QApplication::activeModalWidget());
        if (!window || printed)
            return;
        printed = true;
        EXPECT_EQ(window->parentWidget(), &graph);
        if (!QTest::qWaitForWindowExposed(window))
            ADD_FAILURE() << "the print window did not show";
        clickThroughWindow(window->findChild<QPushButton *>(QStringLiteral("cmdPrint")));
        clickThroughWindow(window->findChild<QPushButton *>(QStringLiteral("cmdFinish")));
    });
    watch.start(10);
    clickThroughWindow(graph.cmdPrintGraph);
    watch.stop();
    ASSERT_TRUE(printed) << "Print Graph opened no print window";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const int dpi = 144;
    const QImage page = renderFirstPage(pdf, QDir(dir.path()), QStringLiteral("page"), dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(pdfPageCount(pdf), 1);
    // Printed sharp: the page holds the chart at three times its screen pixels.
    EXPECT_EQ(largestPdfImage(pdf), graph.PrintOutChart()->size() * 3);

    // The chart's picture as it is now (title of the band choice), and as it would be with
    // a title of today; they differ only where the dates are written.
    const QImage withBandTitle = graph.PrintOutChart()->EditCopy();
    graph.setChartTitle(ChartTitle(QStringLiteral("Yagi"), bandItem, QDate::currentDate(), locale));
    const QImage withTodaysTitle = graph.PrintOutChart()->EditCopy();

    // The picture's place on the page: the print chart's 911 x 609 pixels are 13665 x 9135
    // twips, centred on US Letter landscape (15840 x 12240) at the corner 1087, 1552.
    ASSERT_EQ(graph.PrintOutChart()->size(), QSize(911, 609));
    const QRect picture(qRound(1087 * dpi / 1440.0), qRound(1552 * dpi / 1440.0),
                        qRound(13665 * dpi / 1440.0), qRound(9135 * dpi / 1440.0));
    const QImage printed_ = page.copy(picture);
    const QImage known =
        withBandTitle.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage today =
        withTodaysTitle.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    long closerToKnown = 0, differing = 0, wholeDifference = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int p = qGray(printed_.pixel(x, y));
            const int k = qGray(known.pixel(x, y));
            const int t = qGray(today.pixel(x, y));
            wholeDifference += std::abs(p - k);
            if (std::abs(k - t) > 96) {
                ++differing;
                if (std::abs(p - k) < std::abs(p - t))
                    ++closerToKnown;
            }
        }
    ASSERT_GT(differing, 20) << "the two titles look the same";
    EXPECT_GT(closerToKnown, differing * 8 / 10)
        << closerToKnown << " of " << differing << " title pixels match the band choice's date";
    // The rest of the page is the print chart too, not just its title.
    EXPECT_LT(double(wholeDifference) / (picture.width() * picture.height()), 12.0);
}

// ---- A real print queue ------------------------------------------------------------------

QStringList pdfFilesIn(const QDir &dir)
{
    return dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// Waits (at most 20 s) for a PDF that was not there before to be complete.
QString waitForNewPdf(const QDir &dir, const QSet<QString> &before)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        for (const QString &name : pdfFilesIn(dir))
            if (!before.contains(name) && pdfPageCount(dir.filePath(name)) > 0)
                return dir.filePath(name);
        QTest::qWait(200);
    }
    return {};
}

QSet<QString> asSet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

// The tests that print through the queue take turns: ctest runs tests in parallel, and one
// test's jobs, its held or rejecting queue or its new PDF files must not meet another's.
class QueueTurn
{
public:
    explicit QueueTurn(const QString &queue)
        : m_lock(QDir::temp().filePath(QStringLiteral("ostrel-test-queue-%1.lock").arg(queue)))
    {
        m_lock.setStaleLockTime(0);
        EXPECT_TRUE(m_lock.tryLock(180000)) << "another test kept the print queue";
    }

private:
    QLockFile m_lock;
};

// The tests that print through the test queue: without it they skip (fail under CI), and
// each holds the queue's turn from start to end.
class PrintOutCupsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        queue = qEnvironmentVariable("OSTREL_TEST_PRINTER");
        if (queue.isEmpty())
            OSTREL_SKIP_OR_FAIL_UNDER_CI("no CUPS test printer: run through scripts/test.sh, "
                                         "which starts one (OSTREL_TEST_PRINTER unset)");
        m_turn.emplace(queue);
    }

    // For a test that reads the pages the queue prints: whether it can. Where it cannot, the
    // test is marked skipped (failed under CI) and is to return.
    bool canReadPrintedPages()
    {
        needPrintedPages();
        return !IsSkipped() && !HasFailure();
    }

    // Shows `window` and picks the queue in its printer list.
    void showOnQueue(PrintOut &window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto *cmbPrinter = control<QComboBox>(window, "cmbPrinter");
        ASSERT_GE(cmbPrinter->findText(queue), 0)
            << "the queue is not among the installed printers";
        choosePrinter(cmbPrinter, queue);
        ASSERT_EQ(records::printerSystem().currentPrinter(), queue);
    }

    QString queue;
    QDir out; // where the queue writes its PDF files

private:
    void needPrintedPages()
    {
        const QString outDir = qEnvironmentVariable("OSTREL_TEST_PDF_DIR");
        if (outDir.isEmpty())
            OSTREL_SKIP_OR_FAIL_UNDER_CI("no folder for the test printer's PDF files: run "
                                         "through scripts/test.sh (OSTREL_TEST_PDF_DIR unset)");
        if (!havePdfTools())
            OSTREL_SKIP_OR_FAIL_UNDER_CI(
                "pdfinfo and pdftoppm (poppler-utils) are needed to read the page");
        out = QDir(outDir);
    }

    std::optional<QueueTurn> m_turn;
};

TEST_F(PrintOutCupsTest, PrintingTwiceThroughTheQueueGivesTwoIdenticalCentredPages)
{
    if (!canReadPrintedPages())
        return;
    QTemporaryDir work;
    CountingChart chart;
    PrintOut window(nullptr, chart.source());
    ASSERT_NO_FATAL_FAILURE(showOnQueue(window));

    QImage pages[2];
    for (int run = 0; run < 2; ++run) {
        const QSet<QString> before = asSet(pdfFilesIn(out));
        clickThroughWindow(control<QPushButton>(window, "cmdPrint"));
        const QString pdf = waitForNewPdf(out, before);
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue within 20 s (run " << run << ")";
        EXPECT_EQ(pdfPageCount(pdf), 1);
        pages[run] = renderFirstPage(pdf, QDir(work.path()), QStringLiteral("run%1").arg(run));
        QFile::remove(pdf);
        expectCentredGraphPage(pages[run]);
    }
    EXPECT_EQ(chart.calls, 2) << "each print run takes the chart as it is then";
    EXPECT_EQ(differingPixels(pages[0], pages[1]), 0);
    EXPECT_TRUE(window.isVisible());
}

// Changes a CUPS queue for the guard's life and changes it back after, whatever becomes of
// the test.
class QueueChange
{
public:
    QueueChange(const QString &program, const QStringList &arguments, const QString &undoProgram,
                const QStringList &undoArguments)
        : m_undoProgram(undoProgram), m_undoArguments(undoArguments)
    {
        runTool(program, arguments, &m_changed);
    }
    ~QueueChange() { runTool(m_undoProgram, m_undoArguments); }
    QueueChange(const QueueChange &) = delete;
    QueueChange &operator=(const QueueChange &) = delete;
    bool changed() const { return m_changed; }

private:
    QString m_undoProgram;
    QStringList m_undoArguments;
    bool m_changed = false;
};

// The real printer layer, except that every printer says it accepts jobs.
class RealButAlwaysAccepting : public records::PrinterSystem
{
public:
    bool acceptsJobs(const QString &) const override { return true; }
};

TEST_F(PrintOutCupsTest, AQueueThatRejectsJobsIsReportedAndItsPageIsNotLost)
{
    if (!canReadPrintedPages())
        return;
    testing_support::MessageBoxAnswers answers;
    PrintOut window(nullptr, syntheticChart);
    ASSERT_NO_FATAL_FAILURE(showOnQueue(window));
    auto *cmdPrint = control<QPushButton>(window, "cmdPrint");
    const QSet<QString> before = asSet(pdfFilesIn(out));
    {
        QueueChange rejecting(QStringLiteral("cupsreject"), {queue}, QStringLiteral("cupsaccept"),
                              {queue});
        ASSERT_TRUE(rejecting.changed()) << "cupsreject " << queue.toStdString();
        // The window asks before it prints; and when the queue turns to rejecting between
        // that question and the hand-over (played by a printer layer that answers "accepting"
        // regardless), the print system's answer to the hand-over tells.
        RealButAlwaysAccepting stale;
        stale.setCurrentPrinter(queue);
        for (records::PrinterSystem *system :
             {&records::printerSystem(), static_cast<records::PrinterSystem *>(&stale)}) {
            UsePrinters use(system);
            const bool asked = system != &stale;
            answers.clear();
            clickThroughWindow(cmdPrint);
            ASSERT_EQ(answers.requests().size(), 1u)
                << "a rejected print passed without a word (asked first: " << asked << ")";
            const QString text = answers.requests()[0].text;
            EXPECT_EQ(answers.requests()[0].title, PrinterTitle);
            EXPECT_TRUE(text.contains(QLatin1Char('"') + queue + QLatin1Char('"')))
                << text.toStdString();
            EXPECT_TRUE(text.contains(asked ? QStringLiteral("not accepting")
                                            : QStringLiteral("did not take")))
                << text.toStdString();
            EXPECT_TRUE(window.isVisible());
        }
    }

    // Accepting again, the next print comes out, and it is the only page: the rejected one
    // went nowhere (the queue prints in order, so a page held back would come out first).
    answers.clear();
    clickThroughWindow(cmdPrint);
    EXPECT_TRUE(answers.requests().empty());
    const QString pdf = waitForNewPdf(out, before);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from the queue within 20 s";
    QStringList fresh;
    for (const QString &name : pdfFilesIn(out))
        if (!before.contains(name))
            fresh << name;
    EXPECT_EQ(fresh.size(), 1) << fresh.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : fresh)
        QFile::remove(out.filePath(name));
}

TEST_F(PrintOutCupsTest, AJobCancelledInTheQueueIsReported)
{
    // The queue holds every new job, so the job waits until someone cancels it.
    QueueChange holding(QStringLiteral("lpadmin"),
                        {QStringLiteral("-p"), queue, QStringLiteral("-o"),
                         QStringLiteral("job-hold-until-default=indefinite")},
                        QStringLiteral("lpadmin"),
                        {QStringLiteral("-p"), queue, QStringLiteral("-o"),
                         QStringLiteral("job-hold-until-default=no-hold")});
    ASSERT_TRUE(holding.changed())
        << "lpadmin could not make " << queue.toStdString() << " hold its jobs";
    // A job left held, should the test fail, is cancelled before the queue is restored.
    struct CancelLeftovers
    {
        QString queue;
        ~CancelLeftovers() { runTool(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}); }
    } leftovers{queue};
    testing_support::MessageBoxAnswers answers;
    PrintOut window(nullptr, syntheticChart);
    ASSERT_NO_FATAL_FAILURE(showOnQueue(window));

    // Someone cancels the queue's jobs while the window still follows the one it sent.
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, &window, [&] {
        runTool(QStringLiteral("cancel"), {QStringLiteral("-a"), queue});
    });
    canceller.start(200);
    clickThroughWindow(control<QPushButton>(window, "cmdPrint"));
    canceller.stop();
    ASSERT_EQ(answers.requests().size(), 1u) << "a cancelled job passed without a word";
    EXPECT_TRUE(answers.requests()[0].text.contains(QLatin1Char('"') + queue + QLatin1Char('"')));
    EXPECT_TRUE(answers.requests()[0].text.contains(QStringLiteral("cancelled or failed")))
        << answers.requests()[0].text.toStdString();
    EXPECT_TRUE(window.isVisible());
}

} // namespace
