#pragma once

#include <QDateTime>
#include <QString>

// The UTC time of day as "HH:MM:SS", shown in the titles of the main and
// schedule windows.
QString utcClockText(const QDateTime& time);

// The main window's title for a UTC time: "Kestrun HH:MM:SS UTC".
QString clockTitle(const QDateTime& utc);
