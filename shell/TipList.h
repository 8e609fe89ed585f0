#pragma once
// The tips of the day: one tip per line of the tips file, and the rule that picks the next
// one. The tips window holds a TipList and a position; everything here works without it.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {
class RandomSource;
}

inline constexpr char TipsFileName[] = "TOD.QVD";

// Shown in place of a tip when the tips file is missing.
QString MissingTipsFileText();

// A tip is shown up to this many characters. A longer line (a damaged or foreign file, a
// 10 MB line) is cut there and ends in an ellipsis: laying out megabytes of text would hold
// the window up for minutes.
inline constexpr qsizetype MaxShownTipChars = 2000;
QString ShownTipText(const QString &tip);

class TipList
{
public:
    void clear() { m_tips.clear(); }
    // Appends every line of the file (CR LF, LF or CR, empty lines kept as empty tips, a
    // last line without terminator counted), read as UTF-8 when the text is valid UTF-8 and
    // as Latin-1 otherwise. False when the path is empty or the file cannot be read; the
    // list is then left as it was.
    bool appendFile(const QString &path);

    qsizetype count() const { return m_tips.size(); }
    bool isEmpty() const { return m_tips.isEmpty(); }
    // position is 1-based; empty text outside 1..count.
    QString at(int32_t position) const;
    const QStringList &tips() const { return m_tips; }

private:
    QStringList m_tips;
};

// Position of the next tip. Random: the integer part of r * count + 1, so every position
// 1..count can come, the current one included. Sequential: the next position, wrapping from
// count back to 1. With no tips the result is 1 (nothing is shown then).
int32_t NextTipPosition(int32_t current, qsizetype count, bool random,
                        platform::RandomSource &randomSource);
