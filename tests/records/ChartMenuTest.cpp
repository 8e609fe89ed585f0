// The graph window's chart menu as a person uses it: a right-click on the chart (or the menu
// key on the focused chart) and a key for the command, or the command's shortcut.

#include "records/Logbook.h"
#include "tests/records/RecordsTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QToolTip>
#include <gtest/gtest.h>
#include <map>

using namespace testing_support;

namespace {

const QString Dipole = QStringLiteral("Dipole");
const QString FortyMid = QStringLiteral("40 Meters Mid");

QDate daysAgo(int days)
{
    return QDate::currentDate().addDays(-days);
}

// Readings of earlier days, kept as the program keeps them.
void seed(const QString &path, const QString &antenna, const QString &band, int days,
          const std::vector<std::pair<double, double>> &readings)
{
    Logbook book(path);
    int minute = 0;
    for (const auto &[mhz, swr] : readings) {
        LogbookReading r;
        r.takenAt = QDateTime(daysAgo(days), QTime(12, minute++)).toUTC();
        r.antenna = antenna;
        r.bandItem = band;
        r.frequencyMhz = mhz;
        r.swr = swr;
        ASSERT_TRUE(book.add(r));
    }
}

QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text());
    return texts;
}

class ChartMenuTest : public ::testing::Test
{
protected:
    void enterByHand(int row, const QString &text)
    {
        main.clickRow(main.graph->lstFrequency, row);
        main.typeInto(main.graph->txtSWRValue, text);
        main.click(main.graph->cmdAddEntry);
    }
    // Right-clicks the chart and presses the key of a command in the menu that opens.
    void chooseFromChartMenu(Qt::Key key)
    {
        ASSERT_TRUE(activateWindowOf(main.graph->SWRChart()));
        const bool opened = rightClickPopupMenu(
            main.graph->SWRChart(), [key](QMenu *menu) { QTest::keyClick(windowOf(menu), key); });
        ASSERT_TRUE(opened);
    }

    // The graph of Dipole on 40 Meters Mid, chosen in the graph window.
    void chooseDipoleFortyMid()
    {
        main.typeInto(main.graph->cboAntenna, Dipole);
        main.chooseBand(main.graph->cboBand, 7);
    }
    // Right-click, E for the earlier readings, the arrow keys to the day's row and Enter; the
    // rows the submenu listed are kept.
    void tickEarlierDay(int row)
    {
        ASSERT_TRUE(activateWindowOf(main.graph->SWRChart()));
        rightClickPopupMenu(main.graph->SWRChart(), [&](QMenu *menu) {
            QTest::keyClick(windowOf(menu), Qt::Key_E);
            auto *earlier = menu->findChild<QMenu *>(QStringLiteral("earlierMenu"));
            ASSERT_TRUE(earlier);
            ASSERT_TRUE(QTest::qWaitFor([earlier] { return earlier->isVisible(); }));
            listed = actionTexts(earlier);
            ASSERT_LT(row, listed.size());
            for (int i = 0; i < 5 && earlier->activeAction() != earlier->actions()[row]; ++i)
                QTest::keyClick(windowOf(earlier), Qt::Key_Down);
            QTest::keyClick(windowOf(earlier), Qt::Key_Return);
        });
    }
    std::vector<QString> overlayNames(SwrChart *chart) const
    {
        std::vector<QString> names;
        for (const auto &overlay : chart->overlays())
            names.push_back(overlay.name);
        return names;
    }

    TempDataDir data;
    MainWindow main;
    QStringList listed;
    ScopedDefaultLocale locale{QLocale::c()};
};

// 40 Meters Mid: 7.100 to 7.300 MHz; every row starts at 2, which is no reading.
TEST_F(ChartMenuTest, ResonanceCountsOnlyEnteredRowsAndFollowsTheEntries)
{
    main.chooseBand(main.graph->cboBand, 7);
    for (const ChartRow &row : main.chart().rows())
        EXPECT_FALSE(row.entered) << row.label.toStdString();
    chooseFromChartMenu(Qt::Key_R);
    VSWRChart &g = *main.graph;
    ASSERT_TRUE(g.actResonance->isChecked());
    EXPECT_TRUE(g.lblResonance->isVisible());
    EXPECT_EQ(g.lblResonance->text(),
              QStringLiteral("No readings yet: add SWR readings to find the resonance"));

    enterByHand(1, QStringLiteral("2.6"));
    enterByHand(2, QStringLiteral("1.8"));
    enterByHand(3, QStringLiteral("1.1"));
    enterByHand(5, QStringLiteral("1.6"));
    enterByHand(6, QStringLiteral("2.4"));
    const QString line =
        QString::fromUtf8("Lowest SWR 1.10 at 7.160 MHz · 2:1 bandwidth 7.135–7.210 MHz (75 kHz)");
    EXPECT_EQ(g.lblResonance->text(), line);
    // The label sits in the strip the chart keeps free at its foot, clear of the controls.
    const QRect chart = g.SWRChart()->geometry();
    EXPECT_TRUE(chart.contains(g.lblResonance->geometry())) << "inside the chart's strip";
    EXPECT_FALSE(g.lblResonance->geometry().intersects(g.FrameDataEntry->geometry()));
    EXPECT_EQ(g.lblResonance->height(), g.SWRChart()->footnoteHeight());
    // Both charts mark the same; the print chart draws the line into its picture.
    for (SwrChart *c : {g.SWRChart(), g.PrintOutChart()}) {
        ASSERT_TRUE(c->resonanceMarks() && c->resonanceMarks()->within2);
        EXPECT_DOUBLE_EQ(c->resonanceMarks()->lowest->position, 3.0);
        EXPECT_NEAR(c->resonanceMarks()->within2->low.position, 1.75, 1e-9);
    }
    EXPECT_EQ(g.PrintOutChart()->footnote(), line);

    // The shortcut works without the menu, and takes the marks and the line away.
    pressKey(&g, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(g.actResonance->isChecked());
    EXPECT_FALSE(g.lblResonance->isVisible());
    EXPECT_FALSE(g.SWRChart()->resonanceMarks());
    EXPECT_TRUE(g.PrintOutChart()->footnote().isEmpty());
    EXPECT_EQ(g.SWRChart()->footnoteHeight(), 0);
}

// The marks are drawn: the spans tint the plot between their edges (over the severity
// bands, under the line), and the print chart's picture carries the line.
TEST_F(ChartMenuTest, TheSpansTintThePlotBetweenTheirEdges)
{
    main.chooseBand(main.graph->cboBand, 7);
    const double values[] = {3.0, 2.0, 1.5, 1.2, 1.5, 2.0, 3.0};
    for (int row = 0; row < 7; ++row)
        enterByHand(row, QString::number(values[row]));
    SwrChart *chart = main.graph->PrintOutChart();
    const QImage before = chart->EditCopy();
    chooseFromChartMenu(Qt::Key_R);
    const QImage after = chart->EditCopy();
    // Near the top of the plot, clear of the line and the labels: row 0.5 lies outside the
    // spans, row 1.5 inside the 2:1 span only, row 3 inside both.
    const QRectF area = chart->chart()->plotArea();
    const auto at = [&](double position) {
        const double x = chart->chart()->mapToPosition(QPointF(position, 1.0)).x();
        return QPoint(int(x), int(area.top() + 6));
    };
    EXPECT_EQ(after.pixelColor(at(0.5)), before.pixelColor(at(0.5)));
    const QColor outer = after.pixelColor(at(1.5));
    const QColor inner = after.pixelColor(at(3.4));
    EXPECT_NE(outer, before.pixelColor(at(1.5)));
    EXPECT_LT(outer.red(), before.pixelColor(at(1.5)).red()) << "tinted green";
    EXPECT_LT(inner.red(), outer.red()) << "the 1.5:1 span is the stronger tint";
}

// A perfect match lies on the plot's bottom edge: its ring is still drawn whole, below the
// edge too, and goes with the marks.
TEST_F(ChartMenuTest, TheRingOfALowestReadingOnThePlotsEdgeIsDrawnWhole)
{
    main.chooseBand(main.graph->cboBand, 7);
    enterByHand(3, QStringLiteral("1"));
    SwrChart *chart = main.graph->PrintOutChart();
    const QImage before = chart->EditCopy();
    chooseFromChartMenu(Qt::Key_R);
    const QImage after = chart->EditCopy();
    const QPointF point = chart->chart()->mapToPosition(QPointF(3, 1.0));
    ASSERT_NEAR(point.y(), chart->chart()->plotArea().bottom(), 1.0);
    // The ring's lowest stretch, some pixels under the edge.
    const auto ringBelow = [&](const QImage &image) {
        int ring = 0;
        for (int dy = 5; dy <= 11; ++dy) {
            const QColor colour = image.pixelColor(QPoint(int(point.x()), int(point.y()) + dy));
            ring += colour.green() > colour.red() + 40 && colour.green() > colour.blue() + 20;
        }
        return ring;
    };
    EXPECT_EQ(ringBelow(before), 0);
    EXPECT_GT(ringBelow(after), 0) << "the ring is cut off at the edge";
    pressKey(main.graph, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(ringBelow(chart->EditCopy()), 0);
}

TEST_F(ChartMenuTest, HoveringAPointShowsItsFrequencySwrAndLosses)
{
    main.chooseBand(main.graph->cboBand, 7);
    enterByHand(3, QStringLiteral("1.5"));
    SwrChart *chart = main.graph->SWRChart();
    ASSERT_TRUE(activateWindowOf(chart));
    const QPointF point = chart->chart()->mapToPosition(QPointF(3, 1.5));
    const QPoint at = chart->mapFromScene(chart->chart()->mapToScene(point));
    moveOver(chart, at + QPoint(12, 12));
    moveOver(chart, at);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("7.160 MHz\nSWR 1.50\nReturn loss 14.0 dB\n"
                                               "Mismatch loss 0.177 dB"));
    // The pointer resting there brings Qt's own tooltip request, which must not take it away.
    QTest::qWait(1500);
    EXPECT_TRUE(QToolTip::isVisible()) << "the tip went as the pointer rested";
    moveOver(chart, at + QPoint(30, -40));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

// A point of an earlier day tells its day over the same lines as the graph's own points;
// between its points the line tells nothing.
TEST_F(ChartMenuTest, HoveringAnEarlierDaysPointShowsItsDayAndReading)
{
    seed(data.file(QStringLiteral("LOGBOOK.DB")), Dipole, FortyMid, 7, {{7.16, 1.3}, {7.18, 1.5}});
    chooseDipoleFortyMid();
    tickEarlierDay(0);
    SwrChart *chart = main.graph->SWRChart();
    ASSERT_EQ(chart->overlays().size(), 1u);
    ASSERT_TRUE(activateWindowOf(chart));
    const auto at = [chart](double row, double swr) {
        return chart->mapFromScene(
            chart->chart()->mapToScene(chart->chart()->mapToPosition(QPointF(row, swr))));
    };
    moveOver(chart, at(3, 1.3) + QPoint(12, 12));
    moveOver(chart, at(3, 1.3));
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), daysAgo(7).toString(Qt::ISODate) +
                                    QStringLiteral("\n7.160 MHz\nSWR 1.30\nReturn loss 17.7 dB\n"
                                                   "Mismatch loss 0.075 dB"));
    moveOver(chart, at(3.5, 1.4));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

TEST_F(ChartMenuTest, EarlierDaysAreLaidOverTheChartAndGoWithTheBandItem)
{
    const QString book = data.file(QStringLiteral("LOGBOOK.DB"));
    seed(book, Dipole, FortyMid, 7, {{7.10, 2.4}, {7.16, 1.3}, {7.22, 2.1}, {7.5, 1.1}});
    seed(book, Dipole, FortyMid, 1, {{7.16, 1.2}, {7.18, 1.25}});
    seed(book, QStringLiteral("Beam"), FortyMid, 3, {{7.16, 1.9}});
    seed(book, Dipole, QStringLiteral("40 Meters Lo"), 2, {{7.02, 1.9}});
    chooseDipoleFortyMid();

    tickEarlierDay(1);
    const QString lastWeek = daysAgo(7).toString(Qt::ISODate);
    const QString yesterday = daysAgo(1).toString(Qt::ISODate);
    EXPECT_EQ(listed, QStringList({yesterday + QStringLiteral(" (2 readings)"),
                                   lastWeek + QStringLiteral(" (4 readings)")}));
    VSWRChart &g = *main.graph;
    for (SwrChart *chart : {g.SWRChart(), g.PrintOutChart()}) {
        ASSERT_EQ(chart->overlays().size(), 1u);
        EXPECT_EQ(chart->overlays()[0].name, lastWeek);
        // 7.5 MHz is no row of this band item.
        EXPECT_EQ(chart->overlays()[0].points,
                  std::vector<QPointF>({{0, 2.4}, {3, 1.3}, {6, 2.1}}));
    }
    EXPECT_FALSE(main.chart().rows()[3].entered) << "an overlay is no entry";

    // A second day joins the first, newest first, in a colour of its own.
    tickEarlierDay(0);
    SwrChart *chart = g.PrintOutChart();
    ASSERT_EQ(overlayNames(chart), std::vector<QString>({yesterday, lastWeek}));
    EXPECT_NE(chart->overlays()[0].colour, chart->overlays()[1].colour);
    const QColor lastWeekColour = chart->overlays()[1].colour;
    // Unticking one leaves the other in its colour.
    tickEarlierDay(0);
    ASSERT_EQ(overlayNames(chart), std::vector<QString>({lastWeek}));
    EXPECT_EQ(chart->overlays()[0].colour, lastWeekColour);

    // Another band item: the overlays go, and the list is the new item's.
    main.chooseBand(g.cboBand, 6);
    EXPECT_TRUE(g.SWRChart()->overlays().empty());
    EXPECT_TRUE(g.PrintOutChart()->overlays().empty());
    tickEarlierDay(0);
    EXPECT_EQ(listed,
              QStringList({daysAgo(2).toString(Qt::ISODate) + QStringLiteral(" (1 reading)")}));
}

TEST_F(ChartMenuTest, TheLatestReadingsGoBackIntoTheRowsAndThePickedRowStays)
{
    const QString book = data.file(QStringLiteral("LOGBOOK.DB"));
    seed(book, Dipole, FortyMid, 7, {{7.10, 2.4}, {7.16, 1.3}});
    seed(book, Dipole, FortyMid, 1, {{7.16, 1.2}, {7.18, 1.25}});
    chooseDipoleFortyMid();
    main.clickRow(main.graph->lstFrequency, 8);

    pressKey(main.graph, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(main.chartsAgree());
    const auto &rows = main.chart().rows();
    const std::map<int, double> latest{{0, 2.4}, {3, 1.2}, {4, 1.25}};
    for (int row = 0; row < 11; ++row) {
        const auto it = latest.find(row);
        EXPECT_EQ(rows[std::size_t(row)].entered, it != latest.end()) << row;
        EXPECT_EQ(rows[std::size_t(row)].value, it != latest.end() ? it->second : 2.0) << row;
    }
    EXPECT_EQ(main.chart().row(), 9);
    // The next entry goes to the picked row, and is the only new reading in the logbook.
    main.typeInto(main.graph->txtSWRValue, QStringLiteral("1.7"));
    main.click(main.graph->cmdAddEntry);
    EXPECT_EQ(main.chart().rows()[8].value, 1.7);
    const auto sessions = Logbook(book).sessions(Dipole, FortyMid);
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0].day, QDate::currentDate());
    EXPECT_EQ(sessions[0].readings, 1);
}

// The CSV holds the chart's readings and those of the day laid over it; PNG and PDF come
// from the same window. The file is named in the file dialog, typed like a person does.
TEST_F(ChartMenuTest, ExportWritesTheReadingsShownAndThePictures)
{
    const QString book = data.file(QStringLiteral("LOGBOOK.DB"));
    seed(book, Dipole, FortyMid, 7, {{7.10, 2.4}, {7.16, 1.3}});
    chooseDipoleFortyMid();
    enterByHand(4, QStringLiteral("1.45"));
    tickEarlierDay(1); // last week, after today's

    const auto exportAs = [this](Qt::Key key, const QString &name) {
        const QString path = data.file(name);
        EXPECT_TRUE(activateWindowOf(main.graph));
        const bool opened =
            answerModal([&] { pressKey(main.graph, key, Qt::ControlModifier | Qt::ShiftModifier); },
                        [&](QWidget *dialog) {
                            pressKey(dialog, Qt::Key_A, Qt::ControlModifier);
                            typeText(dialog, path);
                            pressKey(dialog, Qt::Key_Return);
                        });
        EXPECT_TRUE(opened);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QList<QByteArray> lines =
        exportAs(Qt::Key_C, QStringLiteral("graph.csv")).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("7.180,1.45,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].trimmed().endsWith(",Dipole,40 Meters Mid,hand"));
    EXPECT_TRUE(lines[2].startsWith("7.100,2.40,")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("7.160,1.30,")) << lines[3].toStdString();
    EXPECT_TRUE(exportAs(Qt::Key_P, QStringLiteral("graph.png")).startsWith("\x89PNG"));
    EXPECT_TRUE(exportAs(Qt::Key_D, QStringLiteral("graph.pdf")).startsWith("%PDF"));
}

TEST_F(ChartMenuTest, EarlierReadingsShortcutWorksWhileTypingTheSwr)
{
    chooseDipoleFortyMid();
    main.typeInto(main.graph->txtSWRValue, QStringLiteral("1"));
    PopupMenuWatch watch;
    pressKey(main.graph, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(watch.opened(), 1);
}

TEST_F(ChartMenuTest, TheMenuKeyAndShiftF10OpenTheMenuOnTheFocusedChart)
{
    main.chooseBand(main.graph->cboBand, 7);
    SwrChart *chart = main.graph->SWRChart();
    ASSERT_TRUE(activateWindowOf(chart));
    clickOn(chart);
    ASSERT_TRUE(chart->hasFocus());
    PopupMenuWatch watch;
    pressKey(main.graph, Qt::Key_Menu);
    EXPECT_EQ(watch.opened(), 1);
    pressKey(main.graph, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(watch.opened(), 2);
    // Elsewhere in the window the keys open no chart menu.
    main.typeInto(main.graph->txtSWRValue, QStringLiteral("1"));
    pressKey(main.graph, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(watch.opened(), 2);
}

} // namespace
