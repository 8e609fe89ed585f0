#pragma once
// The tip of a hovered point of the graph: its frequency, its SWR and what that SWR means
// as return loss and mismatch loss.

#include <QLocale>
#include <QString>

namespace records {

QString pointTip(const QString &frequencyLabel, double swr, const QLocale &locale = QLocale());

} // namespace records
