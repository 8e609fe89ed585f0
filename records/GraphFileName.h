#pragma once
// The name a saved graph is offered under: antenna, band item and the local date, for
// example "Dipole-40-Meters-Mid-2026-12-12.csv". Letters (of any script) and digits stay;
// every run of other characters (spaces, slashes, quotes, dots) becomes one '-', so the name
// is safe in any folder and on any file system we write to.

#include <QDate>
#include <QString>

QString graphFileName(const QString &antenna, const QString &bandItem, QDate date,
                      const QString &extension);
