#include "records/ui/VSWRChart.h"

#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ListPick.h"
#include "platform/ui/PanelControls.h"
#include "platform/ui/PanelFont.h"
#include "platform/ui/TwipsLayout.h"
#include "records/ChartModel.h"
#include "records/Logbook.h"
#include "records/PointTip.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/InitializeSWRChart.h"
#include "records/ui/SwrChart.h"
#include "shell/Publisher.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

using platform::navyHeading;
using platform::setNavyText;
using platform::twipsRect;

namespace {

// Enter on a focused button presses it, as everywhere on the desktop.
QPushButton *button(QWidget *parent, const char *name, const char *text, int left, int top,
                    int width, int height)
{
    auto *button = platform::placeTwips(new QPushButton(QString::fromLatin1(text), parent), name,
                                        left, top, width, height);
    button->setAutoDefault(true);
    return button;
}

// Tab moves through the widgets in this order.
void chainFocus(std::initializer_list<QWidget *> order)
{
    for (auto it = order.begin(); it + 1 != order.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
}

} // namespace

VSWRChart::VSWRChart(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("VSWRChart"));
    setWindowTitle(Publisher::withProductName("%1 SWR Graph"));
    // No close button in the title bar: the window holds the graph data and is only hidden.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(twipsRect(0, 0, 9015, 7455).size());
    // The panel's own face, at the size the layout's twips were drawn for.
    setFont(platform::panelFont());

    pbxSWRChart = platform::placeTwips(new QLabel(this), "pbxSWRChart", 75, 120,
                                       pbxSWRChartTwips.width(), pbxSWRChartTwips.height());
    pbxSWRChart->setVisible(false);

    FrameDataEntry =
        platform::placeTwips(new QGroupBox(QStringLiteral("Choose Antenna / Band"), this),
                             "FrameDataEntry", 120, 5760, 8775, 1575);
    // The frame's title; its buttons keep the ordinary button colours.
    setNavyText(FrameDataEntry, {QPalette::WindowText});
    QWidget *frame = FrameDataEntry;
    lblcboAntenna = navyHeading(frame, "lblcboAntenna", "1. Choose Antenna", 240, 240, 2295, 255);
    cboAntenna = platform::placeTwips(new ChoiceComboBox(frame), "cboAntenna", 120, 480, 2535, 315);
    lblBand = navyHeading(frame, "lblBand", "2. Choose Band", 2880, 240, 1575, 255);
    cboBand = platform::placeTwips(new ChoiceComboBox(frame), "cboBand", 2760, 480, 1815, 315);
    FillBandItems(cboBand);
    cboBand->setCurrentIndex(-1);
    // Each heading starts over the left edge of its control, which leaves "3. Choose
    // Frequency" room to end before "4. Enter SWR" begins.
    lblFrequency = navyHeading(frame, "lblFrequency", "3. Choose Frequency", 4680, 240, 1680, 255);
    lstFrequency =
        platform::placeTwips(new QListWidget(frame), "lstFrequency", 4680, 480, 1695, 960);
    setNavyText(lstFrequency, {QPalette::Text});
    m_frequencyPick = new platform::ListPick(lstFrequency);
    lblSWR = navyHeading(frame, "lblSWR", "4. Enter SWR", 6480, 240, 1125, 255);
    txtSWRValue = platform::placeTwips(new QLineEdit(QStringLiteral("0"), frame), "txtSWRValue",
                                       6480, 480, 975, 285);
    setNavyText(txtSWRValue, {QPalette::Text});
    txtSWRValue->installEventFilter(this);
    // Pasted or dropped text meets the same rule as typed characters.
    txtSWRValue->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]*")), txtSWRValue));
    cmdAddEntry = button(frame, "cmdAddEntry", "&Add Entry", 6480, 960, 975, 375);
    cmdPrintGraph = button(frame, "cmdPrintGraph", "Print &Graph", 7620, 360, 975, 375);
    cmdClose = button(frame, "cmdClose", "&Close", 7620, 960, 975, 375);
    lblDate = navyHeading(frame, "lblDate", "", 120, 1080, 2535, 255);

    chainFocus(
        {cboAntenna, cboBand, lstFrequency, txtSWRValue, cmdAddEntry, cmdPrintGraph, cmdClose});

    connect(cboBand, &ChoiceComboBox::rowChosen, this, [this] { cboBand_Click(); });
    connect(m_frequencyPick, &platform::ListPick::picked, this, [this] { lstFrequency_Click(); });
    connect(cmdAddEntry, &QPushButton::clicked, this, [this] { cmdAddEntry_Click(); });
    connect(cmdPrintGraph, &QPushButton::clicked, this, [this] { cmdPrintGraph_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    buildChartMenu();
}

VSWRChart::~VSWRChart()
{
    m_unloading = true;
}

void VSWRChart::setLogbook(std::unique_ptr<Logbook> logbook)
{
    m_logbook = std::move(logbook);
}

SwrChart *VSWRChart::SWRChart()
{
    buildCharts();
    return m_swrChart;
}

SwrChart *VSWRChart::PrintOutChart()
{
    buildCharts();
    return m_printOutChart;
}

void VSWRChart::setVisible(bool visible)
{
    if (visible)
        buildCharts();
    QWidget::setVisible(visible);
}

void VSWRChart::buildCharts()
{
    if (m_swrChart)
        return;
    // The print chart lies under everything else and is never shown; the visible chart lies
    // under the data entry frame and heads the focus chain (it takes the window's first
    // focus), as charts built with the window would.
    m_printOutChart = platform::placeTwips(new SwrChart(this), "PrintOutChart", 0, 0,
                                           PrintOutChartTwips.width(), PrintOutChartTwips.height());
    m_printOutChart->setVisible(false);
    m_printOutChart->lower();
    m_swrChart = platform::placeTwips(new SwrChart(this), "SWRChart", 120, 120, 8775, 5535);
    m_swrChart->stackUnder(FrameDataEntry);
    m_swrChart->installEventFilter(this);
    // A widget built late joins the end of the focus chain. Each control in turn, from the
    // last, goes right behind the chart, so that the chart leads the chain again; chaining
    // them from the chart forwards would not do, as setTabOrder() leaves alone a pair that
    // already follows on round the chain.
    QWidget *const lastFirst[] = {cmdClose,     cmdPrintGraph, cmdAddEntry, txtSWRValue,
                                  lstFrequency, cboBand,       cboAntenna};
    for (QWidget *control : lastFirst)
        QWidget::setTabOrder(m_swrChart, control);
    for (SwrChart *chart : builtCharts())
        chart->Load(m_chartData);
    m_swrChart->setPointTip([this](int row, double swr) {
        const auto &rows = m_chartData.rows();
        if (row < 0 || row >= int(rows.size()))
            return QString();
        return records::pointTip(rows[std::size_t(row)].label, swr);
    });
    rowsChanged();
}

std::vector<SwrChart *> VSWRChart::builtCharts() const
{
    if (!m_swrChart)
        return {};
    return {m_swrChart, m_printOutChart};
}

void VSWRChart::Form_Load()
{
    lblDate->setText(QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
    setChartAxisTitle(ChartModel::ValueAxis, QStringLiteral("STANDING WAVE RATIO"));
    setChartAxisTitle(ChartModel::CategoryAxis, QStringLiteral("FREQUENCY IN MHz"));
    cmdAddEntry->setEnabled(false);
}

void VSWRChart::Form_Unload()
{
    m_unloading = true;
    if (isVisible()) {
        hide();
        sendToBack();
    }
    close();
}

void VSWRChart::ShowGraph()
{
    show();
    raise();
    activateWindow();
}

void VSWRChart::setMainFrequencyList(QListWidget *list)
{
    m_mainFrequencyList = list;
}

void VSWRChart::cmdClose_Click()
{
    hide();
    sendToBack();
}

void VSWRChart::sendToBack()
{
    lower();
}

void VSWRChart::closeEvent(QCloseEvent *event)
{
    // The title bar and the window menu cannot close it; only the end of the program can.
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}

void VSWRChart::cboBand_Click()
{
    const int index = cboBand->currentIndex();
    setChartSubject(cboAntenna->currentText(), cboBand->currentText());
    SelectBand(static_cast<int16_t>(index + 1), BandChoiceTargets{this, m_mainFrequencyList});
}

void VSWRChart::lstFrequency_Click()
{
    const int row = m_frequencyPick->pickedRow();
    if (row < 0)
        return;
    setChartRow(static_cast<int16_t>(row + 1));
    cmdAddEntry->setEnabled(true);
}

void VSWRChart::cmdAddEntry_Click()
{
    const int row = m_frequencyPick->pickedRow();
    if (row < 0) {
        platform::messageBox(QStringLiteral("Please choose a frequency first."),
                             QStringLiteral("No Frequency Chosen"), platform::MessageButtons::Ok,
                             this);
        return;
    }
    const auto value = platform::parseDecimal(txtSWRValue->text());
    if (!value) {
        platform::messageBox(
            QStringLiteral("\"%1\" is not an SWR value. Please enter a number such as 1.5.")
                .arg(txtSWRValue->text()),
            QStringLiteral("Invalid SWR Value"), platform::MessageButtons::Ok, this);
        return;
    }
    setChartData(*value);
    markFrequencyRow(row);
    cmdAddEntry->setEnabled(false);
    recordEntry(LogbookSource::Hand);
}

void VSWRChart::markFrequencyRow(int row)
{
    m_frequencyPick->markRow(row);
}

bool VSWRChart::FilterSWRKey(int KeyAscii)
{
    switch (KeyAscii) {
    case 8:
    case 9:
    case 10:
    case 13:
    case 27:
    case '.':
        return true;
    default:
        return KeyAscii >= '0' && KeyAscii <= '9';
    }
}

bool VSWRChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_swrChart && m_swrChart && chartMenuEvent(event))
        return true;
    if (watched == txtSWRValue && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Editing shortcuts (select all, copy, paste, cut, undo, redo) type no character.
        for (const auto shortcut :
             {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
              QKeySequence::Undo, QKeySequence::Redo})
            if (key->matches(shortcut))
                return false;
        const QString text = key->text();
        // Keys that type no character (arrows, Delete, Home) are editing, not typing.
        if (text.isEmpty() || text.at(0).unicode() == 0x7F)
            return false;
        if (!FilterSWRKey(text.at(0).unicode()))
            return true;
        // Enter and Escape pass the filter but mean nothing in the box.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Escape)
            return true;
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void VSWRChart::setChartRowCount(int16_t count)
{
    // A band choice starts the rows over.
    m_rowReadings.clear();
    m_chartData.setRowCount(count);
    for (SwrChart *chart : builtCharts())
        chart->RowCount(count);
    rowsChanged();
}

void VSWRChart::setChartRow(int16_t row)
{
    m_chartData.setRow(row);
    for (SwrChart *chart : builtCharts())
        chart->Row(row);
}

void VSWRChart::setChartData(double value, RowValue kind)
{
    m_chartData.setData(value, kind);
    if (kind == RowValue::Initial)
        m_rowReadings.erase(m_chartData.row());
    for (SwrChart *chart : builtCharts())
        chart->Data(value, kind);
    rowsChanged();
}

void VSWRChart::setChartRowLabel(const QString &label)
{
    m_chartData.setRowLabel(label);
    for (SwrChart *chart : builtCharts())
        chart->RowLabel(label);
    rowsChanged();
}

void VSWRChart::setChartTitle(const QString &title)
{
    m_chartData.setTitle(title);
    for (SwrChart *chart : builtCharts())
        chart->Title(title);
}

void VSWRChart::setChartAxisTitle(int axis, const QString &title)
{
    m_chartData.setAxisTitle(axis, title);
    for (SwrChart *chart : builtCharts())
        chart->AxisTitle(axis, title);
}
