#pragma once

#include <QDateTime>
#include <QString>

// The main window's title for a UTC time: "Kestrun HH:MM:SS UTC".
QString clockTitle(const QDateTime& utc);
