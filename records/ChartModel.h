#pragma once
// The data of one SWR chart: rows of a category label and a value, the row that the next
// value or label write addresses, a title and two axis titles. The chart widget draws it;
// tests read it directly.

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Whether a row's value was entered (from the meter, by hand or from the logbook) or is
// still the value a band choice fills every row with; only entered values are readings.
enum class RowValue { Entered, Initial };

struct ChartRow
{
    QString label;
    double value = 0.0;
    bool entered = false;
    friend bool operator==(const ChartRow &, const ChartRow &) = default;
};

// The frequency a row stands for, in MHz, read from its label as the band lists write it;
// none for a label that is no number.
std::optional<double> rowFrequencyMhz(const ChartRow &row, const QLocale &locale = QLocale());
// The row (from 0) whose frequency is mhz to the kHz; none when no row is.
std::optional<std::size_t> rowOfFrequency(const std::vector<ChartRow> &rows, double mhz);

class ChartModel
{
public:
    // Axis 0 is the category (frequency) axis, axis 1 the value (SWR) axis.
    static constexpr int CategoryAxis = 0;
    static constexpr int ValueAxis = 1;

    // A fresh chart is empty, with a title that invites a band choice.
    ChartModel();

    // Rows kept keep their label and value; new rows are unlabelled with value 0, not
    // entered. The current row stays within 1..count (0 when there are no rows).
    void setRowCount(int16_t count);
    // 1-based; a number outside the rows is ignored.
    void setRow(int16_t row);
    // Writes to the current row; without rows they do nothing.
    void setData(double value, RowValue kind = RowValue::Entered);
    void setRowLabel(const QString &label);
    void setTitle(const QString &title) { m_title = title; }
    void setAxisTitle(int axis, const QString &title);

    int16_t rowCount() const { return static_cast<int16_t>(m_rows.size()); }
    int16_t row() const { return m_row; }
    const std::vector<ChartRow> &rows() const { return m_rows; }
    const QString &title() const { return m_title; }
    QString axisTitle(int axis) const;

    bool operator==(const ChartModel &other) const = default;

private:
    std::vector<ChartRow> m_rows;
    int16_t m_row = 0;
    QString m_title;
    std::array<QString, 2> m_axisTitles;
};

// The range shown on the value axis: from 1 (lower only when a value is below 1) up to at
// least 3.5 and half a unit above the highest value, both on half units.
struct ValueAxisRange
{
    double min;
    double max;
};
ValueAxisRange valueAxisRange(const std::vector<ChartRow> &rows);
