#pragma once
// The graph title: the date in the user's short form, then the antenna and the band item,
// as in "6/12/2003: Dipole, 20 Meters Mid".

#include <QDate>
#include <QLocale>
#include <QString>

QString ChartTitle(const QString &antenna, const QString &bandItem,
                   const QDate &date = QDate::currentDate(),
                   const QLocale &locale = QLocale::system());
