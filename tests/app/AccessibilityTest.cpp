// The panel as a screen reader meets it: the tree of accessible interfaces from the window
// down, every control named and described, and the readings of the meters, the sockets and
// the SWR as values that follow the sliders. (The offscreen platform has no accessibility
// bridge, so QAccessible stays inactive and drops the change events before any update
// handler sees them; the values are read from the tree, as a screen reader reads them.)

#include "app/MeterPanel.h"
#include "meter/ui/PowerSlider.h"
#include "tests/app/PanelInput.h"
#include "tests/app/StartedPanel.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace testing_support;

namespace {

struct Heard
{
    QString name;
    QString description;
    QString value;
    QAccessible::Role role;
    bool focusable;
};

// Walks the tree as a screen reader does, from the window's interface through its children,
// and keeps what it would say of each visible object that has a name.
void walk(QAccessibleInterface *node, std::vector<Heard> &heard, int depth = 0)
{
    ASSERT_LT(depth, 30) << "the tree does not end";
    if (!node || node->state().invisible)
        return;
    heard.push_back({node->text(QAccessible::Name), node->text(QAccessible::Description),
                     node->text(QAccessible::Value), node->role(), node->state().focusable != 0});
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), heard, depth + 1);
}

std::vector<Heard> listen(MeterPanel &panel)
{
    std::vector<Heard> heard;
    walk(QAccessible::queryAccessibleInterface(&panel), heard);
    return heard;
}

const Heard *find(const std::vector<Heard> &heard, const QString &name)
{
    for (const Heard &h : heard)
        if (h.name == name)
            return &h;
    return nullptr;
}

} // namespace

TEST(AccessibilityTest, EveryControlHasANameAndADescription)
{
    TempDataDir data;
    auto panel = startActivePanel();
    openCase(*panel);
    const std::vector<Heard> heard = listen(*panel);
    // Every control a person can reach, and every reading.
    int controls = 0;
    for (const Heard &h : heard) {
        if (!h.focusable && h.role != QAccessible::Indicator)
            continue;
        ++controls;
        EXPECT_FALSE(h.name.isEmpty()) << "a control of role " << h.role << " has no name";
        EXPECT_FALSE(h.description.isEmpty()) << h.name.toStdString() << " has no description";
    }
    // Three buttons, two sliders, the case's tab stop, two faces, two sockets and the SWR.
    EXPECT_GE(controls, 11);
    const struct Case
    {
        const char *name;
        QAccessible::Role role;
        const char *value;
    } cases[] = {
        {"Forward power meter", QAccessible::Indicator, "Forward power 0 watts"},
        {"Reflected power meter", QAccessible::Indicator, "Reflected power 0 watts"},
        {"FWD socket", QAccessible::Indicator, "empty"},
        {"REF socket", QAccessible::Indicator, "empty"},
        {"SWR", QAccessible::Indicator, "SWR, no reading"},
        {"Forward power", QAccessible::ScrollBar, "0"},
        {"Close Case", QAccessible::Button, ""},
        {"5000-H 2-30 MHz 5000W", QAccessible::Client, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Heard *h = find(heard, QString::fromLatin1(c.name));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->role, c.role);
        EXPECT_EQ(h->value, QString::fromLatin1(c.value));
        EXPECT_FALSE(h->description.isEmpty());
    }
    EXPECT_TRUE(find(heard, QStringLiteral("5000-H 2-30 MHz 5000W"))
                    ->description.contains(QStringLiteral("R: into the REF socket")));
}

TEST(AccessibilityTest, ReadingsFollowTheSliders)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_TRUE(dragElement(*panel, 35, 0)); // 100C
    ASSERT_TRUE(dragElement(*panel, 35, 1));
    keyTo(*panel, panel->HScrollFWDPower, 100);
    const struct Case
    {
        int reflected;
        const char *swr;
    } cases[] = {
        {10, "SWR 1.92, below 2.5"},
        {19, "SWR 2.55, 2.5 to 3"},
        {25, "SWR 3.00, 3 and above"},
        {100, "SWR, no reading"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reflected);
        keyTo(*panel, panel->HScrollREFPower, c.reflected);
        const std::vector<Heard> heard = listen(*panel);
        const Heard *swr = find(heard, QStringLiteral("SWR"));
        const Heard *reflected = find(heard, QStringLiteral("Reflected power meter"));
        ASSERT_TRUE(swr && reflected);
        EXPECT_EQ(swr->value, QString::fromLatin1(c.swr));
        EXPECT_EQ(reflected->value, QStringLiteral("Reflected power %1 watts").arg(c.reflected));
    }
    const std::vector<Heard> heard = listen(*panel);
    EXPECT_EQ(find(heard, QStringLiteral("Forward power meter"))->value,
              QStringLiteral("Forward power 100 watts"));
    EXPECT_EQ(find(heard, QStringLiteral("FWD socket"))->value,
              QStringLiteral("100C, 100-250 MHz, 100 Watts"));
}
