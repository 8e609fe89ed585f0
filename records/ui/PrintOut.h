#pragma once
// The print window: the user picks one of the installed printers and prints the SWR graph,
// centred on one landscape page, as often as wanted. The picture is the print chart's
// image, asked for at each print run so that it shows the chart as it is then; it is
// handed over directly, never through the clipboard, so the user's clipboard is left alone.
//
// Print run: a new document on the current printer (one copy, landscape, the whole sheet
// as the drawing area) -> the chart image, whose own size (its device-independent size, 15
// twips to a pixel) is the chart's on screen -> the corner that centres that size on the
// page (records/PrintGeometry.h) -> the picture painted there at its own size, with all the
// detail it carries -> the document ended, which hands the page to the print system.
//
// Qt counts a document as printed once the print system was handed it, so the window asks
// the print system itself: before the run, whether the printer accepts jobs at all; after
// it, whether it took the job and, for a few seconds at most (the window keeps answering
// meanwhile), whether the job was aborted or cancelled. Each fault is told to the user, naming
// the printer; a job still waiting or printing when the time is up counts as printed.

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace records {

class PrintOut : public QDialog
{
    Q_OBJECT

public:
    PrintOut(QWidget *owner, std::function<QImage()> chartImage);
    ~PrintOut() override;

    // ---- The instrument's procedures, handlers and state (its own names) ----

    bool FormReady() const { return m_formReady; }
    int NumCopies() const { return m_numCopies; }

    void Form_Load();
    void cmbPrinter_Click();
    void cmdPrint_Click();
    void cmdStop_Click();
    void cmdCancel_Click();
    void cmdFinish_Click();
    void PrintGraph();

private:
    // ---- Ours (Qt naming); the controls keep the instrument's names behind m_ ----

    void buildControls();
    void reportPrinterFailure(const QString &deviceName);
    void followJob(const QString &deviceName, std::optional<int> jobBefore);

    std::function<QImage()> m_chartImage;
    bool m_formReady = false;
    int m_numCopies = 1;
    // The document being printed, while one is open.
    std::unique_ptr<QPrinter> m_printer;
    // While a sent job is being followed: Print waits until that is done.
    bool m_followingJob = false;

    QGroupBox *m_framePrintOptions = nullptr;
    QLabel *m_lblprinter = nullptr;
    QComboBox *m_cmbPrinter = nullptr;
    QLabel *m_lblFonts = nullptr;
    QComboBox *m_cmbFonts = nullptr;
    QLabel *m_lblNumCopies = nullptr;
    QLineEdit *m_txtNumCopies = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdStop = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdFinish = nullptr;
};

} // namespace records
