#pragma once
// The instrument's lettering: a narrow sans face close to the widths the layout's twips were
// drawn for, 8.25 points unless said otherwise.

#include <QFont>
#include <QString>

namespace platform {

inline QFont panelFont(bool bold = false, qreal points = 8.25)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace platform
