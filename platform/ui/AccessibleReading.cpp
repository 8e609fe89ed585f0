#include "platform/ui/AccessibleReading.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr char ReadingProperty[] = "accessibleReading";

class ReadingInterface : public QAccessibleWidget
{
public:
    explicit ReadingInterface(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Indicator)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return accessibleReading(widget());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *readingFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || !object->property(ReadingProperty).isValid())
        return nullptr;
    return new ReadingInterface(static_cast<QWidget *>(object));
}

} // namespace

void setAccessibleReading(QWidget *widget, const QString &reading)
{
    static const bool installed = [] {
        QAccessible::installFactory(readingFactory);
        return true;
    }();
    Q_UNUSED(installed);
    const QVariant before = widget->property(ReadingProperty);
    if (before.isValid() && before.toString() == reading)
        return;
    widget->setProperty(ReadingProperty, reading);
    if (!before.isValid())
        return; // being built: nothing to announce yet
    QAccessibleValueChangeEvent event(widget, reading);
    QAccessible::updateAccessibility(&event);
}

QString accessibleReading(const QWidget *widget)
{
    return widget->property(ReadingProperty).toString();
}

} // namespace platform
