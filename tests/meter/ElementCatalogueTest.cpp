/*
 * These tests check the element catalogue filled by FillElementArray: sixty entries in six letter
 * groups of ten ratings, each with its model, range, power text, scale number, divisor, watts per
 * step and band limits. They also check that building it twice, or under a German default locale,
 * gives equal entries, and that building lets queued events run. The tooltip text, index
 * validation and LoadResString lookups are covered as well. Each test builds its own
 * zero-initialised table through builtCatalogue, so no state is shared between tests.
 */
#include "meter/ElementCatalogue.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>
#include <gtest/gtest.h>

namespace {

// Index order: the letter group is index / 10, with ratings descending from 5000 to 5 within each
// group.
const char *const ExpectedModels[ElementCount] = {
    "5000H", "2500H", "1000H", "500H", "250H", "100H", "50H", "25H", "10H", "5H",
    "5000A", "2500A", "1000A", "500A", "250A", "100A", "50A", "25A", "10A", "5A",
    "5000B", "2500B", "1000B", "500B", "250B", "100B", "50B", "25B", "10B", "5B",
    "5000C", "2500C", "1000C", "500C", "250C", "100C", "50C", "25C", "10C", "5C",
    "5000D", "2500D", "1000D", "500D", "250D", "100D", "50D", "25D", "10D", "5D",
    "5000E", "2500E", "1000E", "500E", "250E", "100E", "50E", "25E", "10E", "5E",
};

// A failed fill is only recorded, not fatal, so the caller still receives whatever was filled and
// goes on checking it.
ElementTable builtCatalogue()
{
    ElementTable table{};
    EXPECT_TRUE(FillElementArray(table));
    return table;
}

// Only the fields listed here are compared, so a field missing from this list goes unchecked.
void expectSameEntries(const ElementTable &a, const ElementTable &b)
{
    for (int i = 0; i < ElementCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].ScaleNumber, b[i].ScaleNumber);
        EXPECT_EQ(a[i].ScaleDivisor, b[i].ScaleDivisor);
        EXPECT_EQ(a[i].RangeText, b[i].RangeText);
        EXPECT_EQ(a[i].PowerText, b[i].PowerText);
        EXPECT_EQ(a[i].ModelText, b[i].ModelText);
        EXPECT_EQ(a[i].WattsPerStep, b[i].WattsPerStep);
        EXPECT_EQ(a[i].FirstBand, b[i].FirstBand);
        EXPECT_EQ(a[i].LastBand, b[i].LastBand);
    }
}

} // namespace

TEST(ElementCatalogueTest, ModelsRangesAndPowerByIndex)
{
    const char *const ranges[] = {"2-30 MHz",    "25-60 MHz",   "50-125 MHz",
                                  "100-250 MHz", "200-500 MHz", "400-1000 MHz"};
    const ElementTable table = builtCatalogue();
    for (int i = 0; i < ElementCount; ++i) {
        SCOPED_TRACE(i);
        const MeterElement &e = table[i];
        EXPECT_EQ(e.ModelText.toStdString(), ExpectedModels[i]);
        // Index 37 gives 37 / 10 = 3, which is "100-250 MHz".
        EXPECT_EQ(e.RangeText.toStdString(), ranges[i / 10]);
        EXPECT_EQ(e.PowerText, ElementRatingText(e) + QStringLiteral(" Watts"));
        // The rating divided by the divisor is the full-scale value of the element's scale.
        const double fullScale[] = {0, 25, 50, 100};
        // The bounds are asserted first so that fullScale is never indexed out of range.
        ASSERT_GE(e.ScaleNumber, 1);
        ASSERT_LE(e.ScaleNumber, 3);
        EXPECT_DOUBLE_EQ(ElementRatingText(e).toDouble() / e.ScaleDivisor,
                         fullScale[e.ScaleNumber]);
    }
}

TEST(ElementCatalogueTest, EntriesWithTheirNumbers)
{
    const struct Case
    {
        int index;
        const char *model, *range, *power;
        int16_t scale;
        double divisor, step;
    } cases[] = {
        {0, "5000H", "2-30 MHz", "5000 Watts", 2, 100, 1},
        {9, "5H", "2-30 MHz", "5 Watts", 2, 0.1, 0.1},
        {10, "5000A", "25-60 MHz", "5000 Watts", 2, 100, 1},
        {37, "25C", "100-250 MHz", "25 Watts", 1, 1, 0.25},
        {46, "50D", "200-500 MHz", "50 Watts", 2, 1, 0.5},
        {55, "100E", "400-1000 MHz", "100 Watts", 3, 1, 1},
        {58, "10E", "400-1000 MHz", "10 Watts", 3, 0.1, 0.1},
        {59, "5E", "400-1000 MHz", "5 Watts", 2, 0.1, 0.1},
    };
    const ElementTable table = builtCatalogue();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const MeterElement &e = table[c.index];
        EXPECT_EQ(e.ModelText.toStdString(), c.model);
        EXPECT_EQ(e.RangeText.toStdString(), c.range);
        EXPECT_EQ(e.PowerText.toStdString(), c.power);
        EXPECT_EQ(e.ScaleNumber, c.scale);
        EXPECT_DOUBLE_EQ(e.ScaleDivisor, c.divisor);
        EXPECT_DOUBLE_EQ(e.WattsPerStep, c.step);
    }
    // 5 W on the 5H element reads 50 on the 0 to 50 scale.
    EXPECT_DOUBLE_EQ(5 / table[9].ScaleDivisor, 50.0);
}

TEST(ElementCatalogueTest, BandsByLetter)
{
    const struct Case
    {
        int firstIndex;
        const char *first, *last;
    } cases[] = {
        {0, "160", "10"}, {10, "12", "6"},    {20, "6", "6"},
        {30, "2", "222"}, {40, "222", "440"}, {50, "440", "1296"},
    };
    const ElementTable table = builtCatalogue();
    for (const Case &c : cases) {
        // All ten ratings of a letter share the same first and last band.
        for (int i = c.firstIndex; i < c.firstIndex + 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(table[i].FirstBand.toStdString(), c.first);
            EXPECT_EQ(table[i].LastBand.toStdString(), c.last);
        }
    }
}

TEST(ElementCatalogueTest, BuildingTwiceAndUnderAGermanLocaleGivesTheSameEntries)
{
    const ElementTable first = builtCatalogue();
    expectSameEntries(first, builtCatalogue());

    // The locale is set only inside the lambda, so the default is restored before the comparison.
    // German uses a comma as its decimal separator, so any locale-dependent number conversion
    // would change fractional values such as the 0.25 step of entry 37.
    const ElementTable german = [] {
        const testing_support::ScopedDefaultLocale locale(
            QLocale(QLocale::German, QLocale::Germany));
        return builtCatalogue();
    }();
    expectSameEntries(first, german);
    EXPECT_DOUBLE_EQ(german[37].WattsPerStep, 0.25);
}

TEST(ElementCatalogueTest, LetsPendingEventsRunWhileBuilding)
{
    QObject receiver;
    bool delivered = false;
    // A queued call runs only when events are processed. No event loop is started here, so finding
    // delivered set to true shows that FillElementArray processed pending events itself.
    QMetaObject::invokeMethod(
        &receiver, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    ElementTable table{};
    FillElementArray(table);
    EXPECT_TRUE(delivered);
}

TEST(ElementCatalogueTest, TooltipsAndIndexes)
{
    // Tooltips join the model with a dash before its letter, then the range, then the rating with
    // a bare W; indexes -1 and 60 fall outside 0 to 59 and give an empty string.
    EXPECT_EQ(ElementTooltip(0), QStringLiteral("5000-H 2-30 MHz 5000W"));
    EXPECT_EQ(ElementTooltip(37), QStringLiteral("25-C 100-250 MHz 25W"));
    EXPECT_EQ(ElementTooltip(59), QStringLiteral("5-E 400-1000 MHz 5W"));
    EXPECT_EQ(ElementTooltip(-1), QString());
    EXPECT_EQ(ElementTooltip(60), QString());

    // 32767 is the largest int16_t value, so a caller passing a full short range is still
    // rejected.
    for (int i : {-1, 60, 32767})
        EXPECT_FALSE(IsValidElementIndex(i)) << i;
    for (int i : {0, 59})
        EXPECT_TRUE(IsValidElementIndex(i)) << i;

    EXPECT_EQ(LoadResString(1005), QStringLiteral("400-1000"));
    EXPECT_EQ(LoadResString(6002), QStringLiteral(".25"));
    EXPECT_EQ(LoadResString(7014), QStringLiteral("1296"));
    // An id with no entry gives an empty string rather than failing.
    EXPECT_EQ(LoadResString(999), QString());
}
