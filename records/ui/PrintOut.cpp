#include "records/ui/PrintOut.h"

#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "platform/ui/TwipsLayout.h"
#include "records/ui/GraphPage.h"
#include "records/ui/PrinterSystem.h"
#include "shell/Publisher.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace records {

namespace {

const QString WindowTitle = Publisher::withProductName("%1 Graph Printer");
const QString DocumentName = Publisher::withProductName("%1 SWR Graph");

// How long a sent job is followed, and how often its state is asked for meanwhile.
constexpr int JobFollowMs = 3000;
constexpr int JobPollMs = 100;

template <typename W>
W *place(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    return platform::placeTwips(new W(parent), name, left, top, width, height);
}

// A button, label or text box with its text.
template <typename W>
W *place(QWidget *parent, const char *name, int left, int top, int width, int height,
         const QString &text)
{
    W *widget = place<W>(parent, name, left, top, width, height);
    widget->setText(text);
    return widget;
}

// Every message of the window: one OK button, the window's title, over the window.
void tell(QWidget *window, const QString &text)
{
    platform::messageBox(text, WindowTitle, platform::MessageButtons::Ok, window);
}

} // namespace

PrintOut::PrintOut(QWidget *owner, std::function<QImage()> chartImage)
    : QDialog(owner), m_chartImage(std::move(chartImage))
{
    setObjectName(QStringLiteral("PrintOut"));
    setWindowTitle(WindowTitle);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();
    Form_Load();
}

PrintOut::~PrintOut() = default;

void PrintOut::buildControls()
{
    setFixedSize(platform::twipsRect(0, 0, 120 + 5055 + 120, 120 + 2295 + 120).size());

    m_framePrintOptions = place<QGroupBox>(this, "FramePrintOptions", 120, 120, 5055, 2295);
    m_framePrintOptions->setTitle(QStringLiteral("SWR Graph Print Options"));
    QWidget *frame = m_framePrintOptions;

    // Created in keyboard order (the focus chain follows creation), the labels and the
    // never-shown font list last.
    m_cmdPrint =
        place<QPushButton>(frame, "cmdPrint", 3720, 1200, 1095, 325, QStringLiteral("&Print"));
    m_cmdFinish =
        place<QPushButton>(frame, "cmdFinish", 3720, 1800, 1095, 325, QStringLiteral("&Finish"));
    m_cmdCancel =
        place<QPushButton>(frame, "cmdCancel", 120, 1800, 1095, 325, QStringLiteral("&Cancel"));
    m_cmbPrinter = place<QComboBox>(frame, "cmbPrinter", 120, 600, 3015, 315);
    m_cmdStop = place<QPushButton>(frame, "cmdStop", 3720, 600, 1095, 325, QStringLiteral("&Stop"));
    m_txtNumCopies =
        place<QLineEdit>(frame, "txtNumCopies", 2640, 1840, 495, 285, QStringLiteral("1"));

    m_lblprinter = place<QLabel>(frame, "lblprinter", 120, 240, 3015, 255,
                                 QStringLiteral("Select Printer from list below."));
    m_lblFonts = place<QLabel>(frame, "lblFonts", 120, 960, 3015, 255,
                               QStringLiteral("Select Font from list below."));
    m_cmbFonts = place<QComboBox>(frame, "cmbFonts", 120, 1200, 3015, 315);
    m_lblNumCopies = place<QLabel>(frame, "lblNumCopies", 1320, 1750, 1335, 375,
                                   QStringLiteral("Enter the number of copies to print."));
    m_lblNumCopies->setWordWrap(true);

    // Enter must not press whichever button a dialog would pick by default.
    for (QPushButton *button : {m_cmdStop, m_cmdPrint, m_cmdFinish, m_cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_cmdPrint->setFocus(Qt::OtherFocusReason);

    connect(m_cmbPrinter, &QComboBox::activated, this, [this] { cmbPrinter_Click(); });
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(m_cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(m_cmdFinish, &QPushButton::clicked, this, [this] { cmdFinish_Click(); });
}

void PrintOut::Form_Load()
{
    m_formReady = false;
    m_lblFonts->setVisible(false);
    m_cmbFonts->setVisible(false);

    m_cmbPrinter->clear();
    m_cmbPrinter->addItems(printerSystem().installedPrinters());
    if (m_cmbPrinter->count() > 0) {
        m_cmbPrinter->setCurrentIndex(0);
        cmbPrinter_Click();
    }

    m_formReady = true;
    m_numCopies = 1;
    m_txtNumCopies->setVisible(false);
    m_lblNumCopies->setVisible(false);
}

void PrintOut::cmbPrinter_Click()
{
    // Installed printers have distinct device names, so the chosen text is the printer.
    const QString chosen = m_cmbPrinter->currentText();
    if (printerSystem().installedPrinters().contains(chosen))
        printerSystem().setCurrentPrinter(chosen);
    if (m_formReady)
        m_cmdPrint->setFocus(Qt::OtherFocusReason);
}

void PrintOut::cmdPrint_Click()
{
    if (m_followingJob)
        return;
    PrintGraph();
    if (m_formReady)
        m_cmdFinish->setFocus(Qt::OtherFocusReason);
}

void PrintOut::cmdStop_Click()
{
    if (m_printer && m_printer->printerState() == QPrinter::Active)
        m_printer->abort();
}

void PrintOut::cmdCancel_Click()
{
    close();
}

void PrintOut::cmdFinish_Click()
{
    close();
}

void PrintOut::PrintGraph()
{
    const QString deviceName = printerSystem().currentPrinter();
    if (m_cmbPrinter->count() == 0 || deviceName.isEmpty()) {
        tell(this, QStringLiteral("No printer is available. Install a printer, then "
                                  "open this window again to print the graph."));
        return;
    }
    if (!printerSystem().acceptsJobs(deviceName)) {
        tell(this, QStringLiteral("The printer \"%1\" is not accepting print jobs, so "
                                  "nothing was printed. Choose another printer, or "
                                  "print again once the printer accepts jobs.")
                       .arg(deviceName));
        return;
    }
    // The newest job of ours before this run tells the job this run sends from older ones.
    const std::optional<int> jobBefore = printerSystem().newestJob(deviceName, DocumentName);
    m_printer = printerSystem().createPrinter(deviceName);
    if (!m_printer) {
        reportPrinterFailure(deviceName);
        return;
    }

    m_printer->setDocName(DocumentName);
    m_printer->setCopyCount(m_numCopies);
    m_printer->setPageOrientation(QPageLayout::Landscape);
    // The corner is measured from the edge of the sheet, so the drawing area is the sheet.
    m_printer->setFullPage(true);

    const QImage picture = m_chartImage ? m_chartImage() : QImage();
    if (picture.isNull()) {
        m_printer.reset();
        tell(this, QStringLiteral("The graph could not be prepared for printing. "
                                  "Nothing was printed."));
        return;
    }

    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        m_printer.reset();
        reportPrinterFailure(deviceName);
        return;
    }
    paintGraphPage(painter, m_printer->pageLayout(), m_printer->resolution(), picture);
    const bool ended = painter.end();
    // Asked at once, while the print system's last answer is the one to the hand-over. Only
    // where the job list answered before: then a failure since can only be the hand-over.
    const bool refused = ended && jobBefore && printerSystem().handOverRefused();
    const bool failed = !ended || m_printer->printerState() == QPrinter::Error;
    m_printer.reset();
    if (failed) {
        reportPrinterFailure(deviceName);
    } else if (refused) {
        tell(this, QStringLiteral("The printer \"%1\" did not take the graph: the print "
                                  "system refused the job, so nothing was printed. "
                                  "Print again, or choose another printer.")
                       .arg(deviceName));
    } else if (printerSystem().isStopped(deviceName)) {
        // The page is in the printer's queue but will not come out by itself.
        tell(this, QStringLiteral("The printer \"%1\" is stopped or offline. The graph "
                                  "waits in its queue and is printed when the "
                                  "printer is ready again.")
                       .arg(deviceName));
    } else {
        followJob(deviceName, jobBefore);
    }
}

void PrintOut::followJob(const QString &deviceName, std::optional<int> jobBefore)
{
    if (!jobBefore)
        return;
    // A job that is not listed may have been printed and forgotten already (a print system
    // that keeps no job history): only one that is listed can be followed.
    const std::optional<int> job = printerSystem().newestJob(deviceName, DocumentName);
    if (!job || *job <= *jobBefore)
        return;
    m_followingJob = true;
    QPointer<PrintOut> self(this);
    QElapsedTimer followed;
    followed.start();
    PrinterSystem::JobState state;
    while ((state = printerSystem().jobState(deviceName, *job)) ==
               PrinterSystem::JobState::Waiting &&
           followed.elapsed() < JobFollowMs) {
        // Wait without freezing the window: its events are handled meanwhile.
        QEventLoop pause;
        QTimer::singleShot(JobPollMs, &pause, &QEventLoop::quit);
        pause.exec();
        if (!self)
            return;
    }
    m_followingJob = false;
    if (state == PrinterSystem::JobState::Dropped) {
        tell(this, QStringLiteral("The graph's print job on \"%1\" was cancelled or "
                                  "failed in the print system, so the graph was not "
                                  "printed. Print again, or choose another printer.")
                       .arg(deviceName));
    }
}

void PrintOut::reportPrinterFailure(const QString &deviceName)
{
    tell(this, QStringLiteral("The graph could not be printed on \"%1\". Check that "
                              "the printer is switched on and ready, or choose "
                              "another printer.")
                   .arg(deviceName));
}

} // namespace records
