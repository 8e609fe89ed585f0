/*
 * Connects the main window's antenna box, band box, frequency list and Add Entry button to the
 * graph window and to the antenna list file. Loading reads the list file and puts each line into
 * both antenna boxes in sorted order, keeping its proper-case form in m_antennaNames. Adding a
 * name checks it against the known names and the file's encoding, asks the user, appends it to the
 * file, and then rebuilds both boxes from the file as written. Choices of band and frequency pass
 * to the graph window, and the band and antenna rows are saved to the user settings. Add Entry
 * needs a reading that parses and a picked row; it writes the value to the graph, marks the row
 * and last records a logbook entry.
 */
#include "records/ui/SwrRecords.h"

#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "platform/ui/ListPick.h"
#include "records/AntennaList.h"
#include "records/Logbook.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/VSWRChart.h"
#include "shell/UserSettings.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The least time, in milliseconds, between two passes of pending events while the antenna list
// loads.
constexpr qint64 EventsEveryMs = 10;

// Sorted like the platform's sorted list boxes: letter case ignored, and a new row goes
// after the rows that compare equal.
void insertSorted(QComboBox *box, const QString &text)
{
    // A null box is skipped, so callers need not check which boxes exist.
    if (!box)
        return;
    // The rows are kept sorted, so the first row that sorts after the text is found by
    // halving (a list of 10,000 names took minutes row by row).
    int low = 0;
    int high = box->count();
    // Finds the first row that sorts after the text. With rows "Beam", "dipole", "Yagi" and the
    // text "Dipole": mid 1 compares equal, so low becomes 2; mid 2 sorts after, so high becomes 2.
    // The new row goes in at 2, after the equal row.
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (QString::compare(text, box->itemText(mid), Qt::CaseInsensitive) < 0)
            high = mid;
        else
            low = mid + 1;
    }
    const int at = low;
    // A box that showed no row keeps showing none (and its typed text): a new row is
    // listed, not chosen.
    const bool noRow = box->currentIndex() < 0;
    const QString typed = box->currentText();
    box->insertItem(at, text);
    // Inserting into a box with no current row can make the new row current. This undoes that and
    // puts back the text the change replaced.
    if (noRow && box->currentIndex() >= 0) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(typed);
    }
}

// Shows text in a box: picks the row of that text when there is one, otherwise types it.
void setComboText(QComboBox *box, const QString &text)
{
    if (!box)
        return;
    // The match is exact and case-sensitive. "dipole" does not pick a row "Dipole": an editable
    // box gets it as typed text, and any other box shows no row.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(-1);
}

QString nameProblemText(AntennaNameProblem problem)
{
    switch (problem) {
    case AntennaNameProblem::ControlCharacter:
        return QStringLiteral("An antenna name cannot contain a line break, a tab or another "
                              "control character.");
    case AntennaNameProblem::NotStorable:
        return QStringLiteral("An antenna name can only use the letters, digits and signs of "
                              "Western European text.");
    case AntennaNameProblem::None:
        break;
    }
    // None, and any value not listed above, gives an empty text.
    return QString();
}

} // namespace

SwrRecords::SwrRecords(const MainRecordControls &controls, VSWRChart *graph)
    : m_controls(controls), m_graph(graph)
{
    // A connection is made only for a control that was handed over. Enter in the antenna box goes
    // through cboAntenna_KeyDown as key code 13.
    if (ChoiceComboBox *box = m_controls.cboAntenna) {
        connect(box, &ChoiceComboBox::returnPressed, this,
                [this] { cboAntenna_KeyDown(13, QGuiApplication::keyboardModifiers()); });
        connect(box, &ChoiceComboBox::rowChosen, this, [this] { cboAntenna_Click(); });
    }
    if (ChoiceComboBox *box = m_controls.cboBand) {
        connect(box, &ChoiceComboBox::rowChosen, this, [this] { cboBand_Click(); });
        connect(box, &ChoiceComboBox::droppedDown, this, [this] { cboBand_DropDown(); });
    }
    if (QListWidget *list = m_controls.lstFrequency) {
        m_frequencyPick = new platform::ListPick(list);
        connect(m_frequencyPick, &platform::ListPick::picked, this,
                [this] { lstFrequency_Click(); });
    }
    if (QPushButton *button = m_controls.cmdAddEntry)
        connect(button, &QPushButton::clicked, this, [this] { cmdAddEntry_Click(); });
}

BandChoiceTargets SwrRecords::bandChoiceTargets() const
{
    // These are the two places SelectBand fills when the main band box changes.
    return BandChoiceTargets{m_graph, m_controls.lstFrequency};
}

void SwrRecords::addAntennaRow(const QString &line)
{
    // The boxes show the line as read, but the name list keeps the proper-case form, and
    // AddAntennaToDatabase compares against that form.
    m_antennaNames.append(ProperCase(line));
    insertSorted(m_controls.cboAntenna, line);
    if (m_graph)
        insertSorted(m_graph->cboAntenna, line);
}

bool SwrRecords::LoadAntennas(const QString &path)
{
    const auto list = readAntennaList(path);
    if (!list)
        return false;
    // processPendingEvents may delete this object. The QPointer then turns null, and the loop
    // returns without touching any member.
    const QPointer<SwrRecords> alive(this);
    // While this is true, AddAntennaToDatabase refuses new names.
    m_loading = true;
    // The window stays responsive while a long list loads; events are let through every few
    // milliseconds rather than after every row, whose repaints made a long list crawl.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (const QString &line : list->lines) {
        addAntennaRow(line);
        // A row added within the interval since the last pass skips the event pass.
        if (sinceEvents.elapsed() < EventsEveryMs)
            continue;
        platform::processPendingEvents();
        sinceEvents.restart();
        // The main window may have ended the program while events ran.
        if (!alive)
            return true;
    }
    m_loading = false;
    return true;
}

void SwrRecords::cboAntenna_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Shift);
    if (KeyCode == 13)
        AddAntennaToDatabase();
}

void SwrRecords::AddAntennaToDatabase()
{
    // A new name would be lost by the reading still in progress.
    if (m_loading || !m_controls.cboAntenna)
        return;
    // Known names are compared case-insensitively, so a name that differs from one only in letter
    // case is dropped without a message.
    const QString candidate = ProperCase(m_controls.cboAntenna->currentText());
    for (const QString &known : m_antennaNames)
        if (QString::compare(known, candidate, Qt::CaseInsensitive) == 0)
            return;
    const QString path = platform::dataDir() + QStringLiteral("ANTENNAS.QVD");
    // The name must fit the encoding the list file already uses.
    const auto list = readAntennaList(path);
    // A missing or unreadable file is judged as Latin-1 here; SaveAntennas then refuses the name
    // with its own message.
    const auto encoding = list ? list->encoding : platform::TextEncoding::Latin1;
    if (const auto problem = antennaNameProblem(candidate, encoding);
        problem != AntennaNameProblem::None) {
        platform::messageBox(nameProblemText(problem), QStringLiteral("Antenna Not Added"),
                             platform::MessageButtons::Ok, m_controls.owner);
        return;
    }
    const auto answer = platform::messageBox(
        QStringLiteral("Add Antenna ") + candidate + QStringLiteral(" to database."),
        QStringLiteral("Add Antenna?"), platform::MessageButtons::OkCancel, m_controls.owner);
    // Only Ok goes on. Cancel leaves the file as it was.
    if (answer != platform::MessageAnswer::Ok)
        return;
    SaveAntennas(path, candidate);
}

bool SwrRecords::SaveAntennas(const QString &path, const QString &name)
{
    // The list is missing (told at start-up) or unreadable; it is not made anew here, but a
    // name the user has just confirmed must not vanish without a word.
    // One read: the bytes give the encoding the name must fit.
    const auto old = QFileInfo(path).isFile() ? platform::readWholeFile(path) : std::nullopt;
    if (!old) {
        platform::messageBox(QStringLiteral("The antenna list file \"%1\" could not be read, so "
                                            "%2 was not added.")
                                 .arg(QDir::toNativeSeparators(path), name),
                             QStringLiteral("Antenna Not Added"), platform::MessageButtons::Ok,
                             m_controls.owner);
        return false;
    }
    // The encoding comes from the bytes read just above, so the check and the append work on the
    // same contents.
    if (const auto problem = antennaNameProblem(name, platform::detectTextEncoding(*old));
        problem != AntennaNameProblem::None) {
        platform::messageBox(nameProblemText(problem), QStringLiteral("Antenna Not Added"),
                             platform::MessageButtons::Ok, m_controls.owner);
        return false;
    }
    // The refusal tells apart the reasons appendedAntennaList can give no text. Any refusal other
    // than a change of encoding is reported as a full list.
    AntennaAppendRefusal refusal = AntennaAppendRefusal::None;
    const auto text = appendedAntennaList(*old, name, &refusal);
    if (!text && refusal == AntennaAppendRefusal::WouldChangeEncoding) {
        platform::messageBox(QStringLiteral("The antenna list file \"%1\" does not look like "
                                            "plain text, and %2 would change how it reads. "
                                            "It was left as it was.")
                                 .arg(QDir::toNativeSeparators(path), name),
                             QStringLiteral("Antenna Not Added"), platform::MessageButtons::Ok,
                             m_controls.owner);
        return false;
    }
    if (!text) {
        platform::messageBox(
            QStringLiteral("The antenna list is full: with %1 it would pass %2 characters. "
                           "Remove names you no longer use from the antenna list file first.")
                .arg(name)
                .arg(MaxAntennaListChars),
            QStringLiteral("Antenna Not Added"), platform::MessageButtons::Ok, m_controls.owner);
        return false;
    }
    if (!platform::replaceFileContents(path, *text)) {
        platform::messageBox(QStringLiteral("The antenna list file could not be written; it "
                                            "still holds the names it had."),
                             QStringLiteral("Antenna Not Added"), platform::MessageButtons::Ok,
                             m_controls.owner);
        return false;
    }
    // The names and both boxes are rebuilt from the file as written, so they match its contents.
    // If this read fails, they are left empty.
    const auto written = readAntennaList(path);
    m_antennaNames.clear();
    if (m_controls.cboAntenna)
        m_controls.cboAntenna->clear();
    if (m_graph)
        m_graph->cboAntenna->clear();
    for (const QString &line : written ? written->lines : QStringList())
        addAntennaRow(line);
    // Shows the new name as typed text in the main box.
    if (m_controls.cboAntenna)
        m_controls.cboAntenna->setEditText(name);
    return true;
}

bool SwrRecords::SetChartTitle()
{
    // Without a graph window there is nothing to title; the result is true in every case.
    if (!m_graph)
        return true;
    const QString antenna =
        m_controls.cboAntenna ? m_controls.cboAntenna->currentText() : QString();
    const QString band = m_controls.cboBand ? m_controls.cboBand->currentText() : QString();
    // Copies the main window's antenna and band texts into the graph window's subject and its two
    // boxes.
    m_graph->setChartSubject(antenna, band);
    setComboText(m_graph->cboAntenna, antenna);
    setComboText(m_graph->cboBand, band);
    return true;
}

void SwrRecords::cboAntenna_Click()
{
    if (m_graph)
        setComboText(m_graph->cboAntenna, m_controls.cboAntenna->currentText());
    // The setting stores the row index, which is -1 when no row is chosen.
    CurrentSettings.Antenna = static_cast<int16_t>(m_controls.cboAntenna->currentIndex());
    SaveUserSetting(keyAntenna);
}

void SwrRecords::cboBand_Click()
{
    QComboBox *box = m_controls.cboBand;
    const QString antenna =
        m_controls.cboAntenna ? m_controls.cboAntenna->currentText() : QString();
    if (m_graph) {
        m_graph->setChartSubject(antenna, box->currentText());
        setComboText(m_graph->cboBand, box->currentText());
    }
    // SelectBand counts bands from 1: row index 2 selects band 3, and no row (-1) passes 0.
    SelectBand(static_cast<int16_t>(box->currentIndex() + 1), bandChoiceTargets());
    CurrentSettings.Band = static_cast<int16_t>(box->currentIndex());
    SaveUserSetting(keyBand);
}

void SwrRecords::cboBand_DropDown()
{
    IsConfigured(1);
}

int SwrRecords::pickedRow() const
{
    // With no pick helper this gives -1, the same as no row picked.
    return m_frequencyPick ? m_frequencyPick->pickedRow() : -1;
}

void SwrRecords::lstFrequency_Click()
{
    const int row = pickedRow();
    if (row < 0)
        return;
    // Chart rows count from 1: list row 0 is chart row 1.
    if (m_graph)
        m_graph->setChartRow(static_cast<int16_t>(row + 1));
    if (m_controls.cmdAddEntry)
        m_controls.cmdAddEntry->setEnabled(true);
}

void SwrRecords::cmdAddEntry_Click()
{
    const QString reading = m_controls.lblVSWR ? m_controls.lblVSWR->text() : QString();
    const auto value = platform::parseUserDecimal(reading);
    // An empty label, or text that does not parse, means the meter gave no reading; hence the
    // message about power settings.
    if (reading.isEmpty() || !value) {
        platform::messageBox(QStringLiteral("Please check power level settings"),
                             QStringLiteral("No SWR Reading"), platform::MessageButtons::Ok,
                             m_controls.owner);
        return;
    }
    const int row = pickedRow();
    if (row < 0) {
        platform::messageBox(QStringLiteral("Please choose a frequency first."),
                             QStringLiteral("No Frequency Chosen"), platform::MessageButtons::Ok,
                             m_controls.owner);
        return;
    }
    // The value goes to the graph row set by the last frequency click.
    if (m_graph)
        m_graph->setChartData(*value);
    QListWidget *list = m_controls.lstFrequency;
    // pickedRow is only 0 or more when m_frequencyPick exists, so it is used here without a check.
    m_frequencyPick->markRow(row);
    if (m_graph)
        m_graph->markFrequencyRow(row);
    list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
    // Only a new frequency pick in lstFrequency_Click enables the button again. This keeps one
    // reading from being entered twice.
    m_controls.cmdAddEntry->setEnabled(false);
    // Last, so that a logbook problem is told over a panel that has done the entry.
    if (m_graph)
        m_graph->recordEntry(LogbookSource::Meter,
                             m_meterWatts ? std::optional(m_meterWatts()) : std::nullopt);
}
