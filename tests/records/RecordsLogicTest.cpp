#include "records/AntennaList.h"
#include "records/ChartModel.h"
#include "records/ChartTitle.h"

#include <QLocale>
#include <gtest/gtest.h>

using platform::TextEncoding;

namespace {

TEST(ChartTitleTest, DateAntennaAndBandItem)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(ChartTitle(QStringLiteral("Dipole"), QStringLiteral("20 Meters Mid"),
                         QDate(2003, 6, 12), us),
              QStringLiteral("6/12/03: Dipole, 20 Meters Mid"));
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(ChartTitle(QString(), QStringLiteral("12 Meters"), QDate(2003, 6, 12), german),
              QStringLiteral("12.06.03: , 12 Meters"));
}

TEST(ProperCaseTest, FirstLetterOfEveryWordUpper)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"inverted vee 40m", "Inverted Vee 40m"},
        {"yagi 3 EL", "Yagi 3 El"},
        {"", ""},
        {"  two  blanks", "  Two  Blanks"},
        {"G5RV/hf", "G5rv/hf"},
        {"\xe9t\xc9 stra\xdf"
         "e",
         "\xc9t\xe9 Stra\xdf"
         "e"},
        // Their capitals lie outside Latin-1: they keep their form.
        {"\xb5H coil", "\xb5h Coil"},
        {"\xffvind \xff", "\xffvind \xff"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProperCase(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// An addition never changes a byte the file had: its line ends, a missing last line end, its
// 8-bit or binary content all stay; the name follows in the file's own line-end style.
TEST(AntennaListTest, AppendKeepsEveryOldByteAndTheFilesLineEnds)
{
    const struct
    {
        QByteArray old;
        const char *name;
        QByteArray expected;
    } cases[] = {
        {"Dipole\r\nYAGI 3 el\r\n", "Beam", "Dipole\r\nYAGI 3 el\r\nBeam\r\n"},
        {"", "Beam", "Beam\r\n"},
        {"A\r\n\r\n", "", "A\r\n\r\n\r\n"},
        {"", "\xc9t\xe9", "\xc9t\xe9\r\n"},
        {"Dipole\nVee\n", "Beam", "Dipole\nVee\nBeam\n"},
        {"Dipole\rVee", "Beam", "Dipole\rVee\rBeam\r"},
        {"Dipole\r\nVee", "Beam", "Dipole\r\nVee\r\nBeam\r\n"},
        {QByteArray("J\n\0\0\x12x", 6), "Beam", QByteArray("J\n\0\0\x12x\nBeam\n", 12)},
        // A lone CR at the end followed by an empty name's LF would be one line end.
        {"A\nB\r", "", "A\nB\r\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(appendedAntennaList(c.old, QString::fromLatin1(c.name)).value(), c.expected)
            << c.old.toStdString();
}

TEST(AntennaListTest, AdditionMayNotPassTheTextLimit)
{
    // Old lines with their line ends plus the new name: exactly at the limit is allowed.
    const QByteArray old = QByteArray(MaxAntennaListChars - 2 - 4, 'x') + "\r\n";
    EXPECT_TRUE(appendedAntennaList(old, QStringLiteral("Beam")).has_value());
    EXPECT_FALSE(appendedAntennaList(old, QStringLiteral("Beams")).has_value());
}

TEST(AntennaListTest, NamesThatWouldBreakTheFileAreRecognised)
{
    EXPECT_EQ(antennaNameProblem(QStringLiteral("Loop 80m")), AntennaNameProblem::None);
    EXPECT_EQ(antennaNameProblem(QString()), AntennaNameProblem::None);
    EXPECT_EQ(antennaNameProblem(QString::fromLatin1("\xc9t\xe9")), AntennaNameProblem::None);
    for (const char *bad : {"two\nlines", "cr\rname", "tab\there", "nul\x01"})
        EXPECT_EQ(antennaNameProblem(QString::fromLatin1(bad)),
                  AntennaNameProblem::ControlCharacter)
            << bad;
    EXPECT_EQ(antennaNameProblem(QString::fromUtf8("Beam \u20ac")),
              AntennaNameProblem::NotStorable);
    // A UTF-8 list holds any character; a lone surrogate fits no file.
    for (const auto encoding : {TextEncoding::Utf8, TextEncoding::Utf8WithMark}) {
        EXPECT_EQ(antennaNameProblem(QString::fromUtf8("Beam \u20ac \U0001F4E1"), encoding),
                  AntennaNameProblem::None);
        EXPECT_EQ(antennaNameProblem(QStringLiteral("tab\there"), encoding),
                  AntennaNameProblem::ControlCharacter);
        EXPECT_EQ(antennaNameProblem(QString(QChar(0xD800)), encoding),
                  AntennaNameProblem::NotStorable);
    }
}

TEST(AntennaListTest, AppendWritesTheFilesOwnEncoding)
{
    const QString delta = QString::fromUtf8("D\u00e9lta \u2264");
    EXPECT_EQ(appendedAntennaList("\xc2\xb0\r\n", delta).value(),
              QByteArray("\xc2\xb0\r\nD\xc3\xa9lta \xe2\x89\xa4\r\n"));
    EXPECT_EQ(appendedAntennaList("\xef\xbb\xbf", delta).value(),
              QByteArray("\xef\xbb\xbf"
                         "D\xc3\xa9lta \xe2\x89\xa4\r\n"));
    EXPECT_FALSE(appendedAntennaList("Dipole\r\n", delta).has_value());
    // Found by fuzzing: an 8-bit list that begins with a UTF-16 mark and has an odd length
    // would read as UTF-16 after a name of odd length; it is refused, not changed.
    AntennaAppendRefusal refusal = AntennaAppendRefusal::None;
    EXPECT_FALSE(appendedAntennaList(QByteArray("\xff\xfe\nca\t`\0\xdd", 9),
                                     QString::fromLatin1("\xe4"), &refusal)
                     .has_value());
    EXPECT_EQ(refusal, AntennaAppendRefusal::WouldChangeEncoding);
    // An empty list takes a name that looks like a UTF-16 mark in UTF-8 instead.
    EXPECT_EQ(appendedAntennaList("", QString::fromLatin1("\xff\xfe")).value(),
              QByteArray("\xc3\xbf\xc3\xbe\r\n"));
    // UTF-16 lists gain the name in UTF-16, in their byte order.
    EXPECT_EQ(appendedAntennaList(QByteArray("\xff\xfe"
                                             "D\0\r\0\n\0",
                                             8),
                                  QStringLiteral("\u2264"))
                  .value(),
              QByteArray("\xff\xfe"
                         "D\0\r\0\n\0\x64\x22\r\0\n\0",
                         14));
    EXPECT_EQ(appendedAntennaList(QByteArray("\xfe\xff\0D", 4), QStringLiteral("B")).value(),
              QByteArray("\xfe\xff\0D\0\r\0\n\0B\0\r\0\n", 14));
    // Found by fuzzing: Latin-1 names whose bytes would be valid UTF-8 (or the UTF-8 mark)
    // turn a plain ASCII list into UTF-8, so that they read back as given.
    EXPECT_EQ(appendedAntennaList("Dipole\r\n", QString::fromLatin1("\xc3\xa9")).value(),
              QByteArray("Dipole\r\n\xc3\x83\xc2\xa9\r\n"));
    EXPECT_EQ(appendedAntennaList("", QString::fromLatin1("\xef\xbb\xbfX")).value(),
              QByteArray("\xc3\xaf\xc2\xbb\xc2\xbfX\r\n"));
}

TEST(ChartModelTest, RowsCurrentRowAndTitles)
{
    ChartModel model;
    EXPECT_EQ(model.rowCount(), 0);
    model.setData(5); // no rows: nothing to write
    model.setRowCount(3);
    EXPECT_EQ(model.row(), 1);
    model.setRow(3);
    model.setData(2.35);
    model.setRowLabel(QStringLiteral("7.040"));
    model.setRow(4); // outside the rows: the current row stays
    EXPECT_EQ(model.row(), 3);
    EXPECT_EQ(model.rows()[2].value, 2.35);
    EXPECT_EQ(model.rows()[2].label, QStringLiteral("7.040"));
    model.setRowCount(2);
    EXPECT_EQ(model.row(), 2);
    model.setAxisTitle(ChartModel::ValueAxis, QStringLiteral("Y"));
    model.setAxisTitle(7, QStringLiteral("nowhere"));
    EXPECT_EQ(model.axisTitle(ChartModel::ValueAxis), QStringLiteral("Y"));
    EXPECT_EQ(model.axisTitle(ChartModel::CategoryAxis), QString());
}

TEST(ChartModelTest, ValueAxisStartsAtOneWithHeadroomAboveTheHighestValue)
{
    const auto rangeOf = [](std::initializer_list<double> values) {
        std::vector<ChartRow> rows;
        for (double v : values)
            rows.push_back({QString(), v});
        return valueAxisRange(rows);
    };
    EXPECT_EQ(rangeOf({}).min, 1.0);
    EXPECT_EQ(rangeOf({}).max, 3.5);
    EXPECT_EQ(rangeOf({1.5, 2.0}).max, 3.5);
    EXPECT_EQ(rangeOf({1.5, 3.2}).max, 4.0);
    EXPECT_EQ(rangeOf({7.25}).max, 8.0);
    EXPECT_EQ(rangeOf({0.4, 1.2}).min, 0.0);
}

} // namespace
