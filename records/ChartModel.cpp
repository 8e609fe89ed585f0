/*
 * Keeps a chart's rows with a 1-based cursor, m_row, through which setData and setRowLabel write.
 * setRowCount must come first: without rows the cursor is 0 and those writes are dropped. Free
 * functions read the rows to work out the value-axis range and to match a frequency to a row by
 * parsing its label.
 */
#include "records/ChartModel.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

ChartModel::ChartModel() : m_title(QStringLiteral("SWR Graph")) {}

void ChartModel::setRowCount(int16_t count)
{
    // A negative count is treated as 0 rather than being converted to a huge size.
    m_rows.resize(static_cast<std::size_t>(std::max<int16_t>(count, 0)));
    // Keeps the cursor valid after the row count changes. For example, cursor 8 becomes 5 when the
    // count is cut to 5, and a cursor of 0 moves to 1 once rows exist.
    m_row = std::clamp<int16_t>(m_row, m_rows.empty() ? 0 : 1, rowCount());
}

void ChartModel::setRow(int16_t row)
{
    if (row >= 1 && row <= rowCount())
        m_row = row;
}

void ChartModel::setData(double value, RowValue kind)
{
    // m_row is 0 exactly when there are no rows, so this guard is what keeps the index below in
    // range.
    if (m_row < 1)
        return;
    ChartRow &row = m_rows[static_cast<std::size_t>(m_row - 1)];
    row.value = value;
    row.entered = kind == RowValue::Entered;
}

void ChartModel::setRowLabel(const QString &label)
{
    if (m_row >= 1)
        m_rows[static_cast<std::size_t>(m_row - 1)].label = label;
}

void ChartModel::setAxisTitle(int axis, const QString &title)
{
    if (axis == CategoryAxis || axis == ValueAxis)
        m_axisTitles[static_cast<std::size_t>(axis)] = title;
}

QString ChartModel::axisTitle(int axis) const
{
    if (axis == CategoryAxis || axis == ValueAxis)
        return m_axisTitles[static_cast<std::size_t>(axis)];
    return QString();
}

ValueAxisRange valueAxisRange(const std::vector<ChartRow> &rows)
{
    double low = 1.0;
    double high = 3.5;
    for (const ChartRow &row : rows) {
        // NaN and infinite values are skipped, so they cannot stretch the axis.
        if (!std::isfinite(row.value))
            continue;
        low = std::min(low, std::floor(row.value * 2.0) / 2.0);
        // Values 0.7 and 4.2 give low = floor(1.4) / 2 = 0.5 and high = ceil(9.4) / 2 = 5.0.
        high = std::max(high, std::ceil((row.value + 0.5) * 2.0) / 2.0);
    }
    return {low, high};
}

std::optional<double> rowFrequencyMhz(const ChartRow &row, const QLocale &locale)
{
    const auto mhz = platform::parseUserDecimal(row.label.trimmed(), locale);
    if (!mhz || !std::isfinite(*mhz))
        return std::nullopt;
    return mhz;
}

std::optional<std::size_t> rowOfFrequency(const std::vector<ChartRow> &rows, double mhz)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const auto row = rowFrequencyMhz(rows[i]); row && std::abs(*row - mhz) < 0.0005)
            return i;
    return std::nullopt;
}
