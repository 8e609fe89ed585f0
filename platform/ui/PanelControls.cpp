/*
 * Applies the panel navy, converted from its 0x00BBGGRR value, to chosen palette roles. Builds
 * headings as Latin-1 labels that are named and placed in twips, then coloured.
 */
#include "platform/ui/PanelControls.h"

#include "platform/ui/Colors.h"
#include "platform/ui/TwipsLayout.h"

#include <QLabel>

namespace platform {

void setNavyText(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles)
{
    QPalette palette = widget->palette();
    const QColor navy = colorFromBgr(PanelNavy);
    // Example: roles {WindowText} give two setColor calls, one for Active and one for Inactive;
    // the Disabled group keeps the style's colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : roles)
            palette.setColor(group, role, navy);
    widget->setPalette(palette);
}

QLabel *navyHeading(QWidget *parent, const char *name, const char *text, int left, int top,
                    int width, int height)
{
    auto *label =
        placeTwips(new QLabel(QString::fromLatin1(text), parent), name, left, top, width, height);
    setNavyText(label, {QPalette::WindowText});
    return label;
}

} // namespace platform
