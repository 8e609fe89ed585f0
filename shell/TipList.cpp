/*
 * Loads the tip lines into a TipList and chooses which one to show. ShownTipText limits what the
 * window lays out, and NextTipPosition turns a current 1-based position plus a random draw into
 * the next one.
 */
#include "shell/TipList.h"

#include "platform/Clock.h"
#include "platform/TextFile.h"

#include <cmath>

QString MissingTipsFileText()
{
    const QString fileName = QString::fromLatin1(TipsFileName);
    // The two line breaks are CR LF pairs, giving a blank line between the question and the
    // instructions.
    return QStringLiteral("That the ") + fileName + QStringLiteral(" file was not found? ") +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("Create a text file named ") + fileName +
           QStringLiteral(" using NotePad with 1 tip per line. ") +
           QStringLiteral("Then place it in the same directory as the application. ");
}

bool TipList::appendFile(const QString &path)
{
    const std::optional<platform::TextLines> text = platform::readTextLines(path);
    if (!text)
        return false;
    // Lines are appended after any already held, so calling this for two files concatenates them.
    m_tips.append(text->lines);
    return true;
}

QString ShownTipText(const QString &tip)
{
    if (tip.size() <= MaxShownTipChars)
        return tip;
    // The cut keeps 1999 characters, and the ellipsis brings the result to exactly
    // MaxShownTipChars.
    qsizetype cut = MaxShownTipChars - 1;
    // Never half a surrogate pair.
    if (tip.at(cut - 1).isHighSurrogate())
        --cut;
    return tip.left(cut) + QChar(0x2026);
}

QString TipList::at(int32_t position) const
{
    if (position < 1 || position > m_tips.size())
        return QString();
    return m_tips.at(position - 1);
}

int32_t NextTipPosition(int32_t current, qsizetype count, bool random,
                        platform::RandomSource &randomSource)
{
    if (random) {
        const double r = randomSource.next();
        // For example, with count 5 and r = 0.99, floor(4.95 + 1) = 5. With count 0 the result is
        // 1.
        auto position = static_cast<int32_t>(std::floor(r * static_cast<double>(count) + 1.0));
        // r < 1, but r * count can round up to count for very long lists.
        if (count > 0 && position > count)
            position = static_cast<int32_t>(count);
        return position;
    }
    // A current position equal to count wraps to 1. A negative position also restarts at 1, and 0
    // steps to 1.
    if (current < 0 || current >= count)
        return 1;
    return current + 1;
}
