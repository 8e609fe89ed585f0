/*
 * Marks a widget as an indicator by giving it a child ReadingSource that holds its reading
 * callback and is deleted along with the widget. A factory, installed once, gives each widget with
 * such a child a QAccessibleWidget whose Value text calls that callback. Change notices compare
 * the fresh reading with the last one announced, which is kept in the same child, so a repeated
 * reading sends no event.
 */
#include "platform/ui/AccessibleReading.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QWidget>

namespace platform {

namespace {

// Rides along with its widget and holds the way to word the reading.
class ReadingSource : public QObject
{
    Q_OBJECT
public:
    ReadingSource(QWidget *widget, std::function<QString()> reading)
        : QObject(widget), m_reading(std::move(reading))
    {
    }
    QString reading() const { return m_reading(); }
    // Whether the reading differs from the one last announced; it becomes the last one.
    bool isNews(const QString &reading)
    {
        if (reading == m_announced)
            return false;
        m_announced = reading;
        return true;
    }

private:
    std::function<QString()> m_reading;
    QString m_announced;
};

ReadingSource *sourceOf(const QWidget *widget)
{
    // Only direct children are searched, so a ReadingSource on a nested child does not make its
    // parent an indicator.
    return widget->findChild<ReadingSource *>(QString(), Qt::FindDirectChildrenOnly);
}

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
    // Returning nullptr lets Qt fall back to its other factories and its default interface for any
    // widget without a ReadingSource.
    if (!object || !object->isWidgetType() || !sourceOf(static_cast<QWidget *>(object)))
        return nullptr;
    return new ReadingInterface(static_cast<QWidget *>(object));
}

} // namespace

void setAccessibleReading(QWidget *widget, std::function<QString()> reading)
{
    // The static initialiser installs the factory once per process, on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(readingFactory);
        return true;
    }();
    Q_UNUSED(installed);
    new ReadingSource(widget, std::move(reading));
}

void accessibleReadingChanged(QWidget *widget)
{
    ReadingSource *source = sourceOf(widget);
    // While no assistive technology is active, nothing is worded and m_announced stays unchanged.
    if (!source || !QAccessible::isActive())
        return;
    const QString reading = source->reading();
    if (!source->isNews(reading))
        return; // a step that leaves the SWR as it was is not said again
    QAccessibleValueChangeEvent event(widget, reading);
    QAccessible::updateAccessibility(&event);
}

QString accessibleReading(const QWidget *widget)
{
    const ReadingSource *source = sourceOf(widget);
    return source ? source->reading() : QString();
}

} // namespace platform

#include "AccessibleReading.moc"
