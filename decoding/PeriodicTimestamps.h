#pragma once

#include <QDateTime>

// The schedule of the periodic timestamps, checked at every polling tick.
// Due times are UTC seconds since 1970 (with fractions); 0 means that no
// time has been scheduled yet.
struct PeriodicTimestampStep {
    bool printNow = false;   // print a timestamp on every decoder
    double nextDue = 0.0;    // the due time to keep for the next check
};

// intervalMinutes <= 0 or a tick before the due time changes nothing. The
// first due check only schedules (the next second, or the next whole minute
// for an interval of whole minutes); later ones print and schedule one
// interval on, aligned to the start of a minute for whole minutes. An
// interval under one minute never counts as whole minutes.
PeriodicTimestampStep periodicTimestampStep(double intervalMinutes, const QDateTime& nowUtc, double nextDue);

double utcSeconds(const QDateTime& time);
