// The graph window's chart menu as a person uses it: a right-click on the chart (or the menu
// key on the focused chart) and a key for the command, or the command's shortcut.

#include "tests/records/RecordsTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class ChartMenuTest : public ::testing::Test
{
protected:
    ChartMenuTest() { QLocale::setDefault(QLocale::c()); }
    ~ChartMenuTest() override { QLocale::setDefault(QLocale::system()); }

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

    TempDataDir data;
    MainWindow main;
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
    moveOver(chart, at + QPoint(30, -40));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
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
