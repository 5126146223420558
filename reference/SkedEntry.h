#pragma once

#include <QString>

#include <cstdint>

// One scheduled broadcast of a station, as read from a schedule file; never
// changed once made. HF entries leave `id` and `navarea` empty.
struct SkedEntryClass {
    std::int64_t time = 0;  // UTC time of day as HHMM (530 is 05:30)
    double frequency = 0.0; // kHz
    QString callsign;
    QString country;
    QString location;
    QString id;
    QString navarea;  // a label written as in App.navAreas, trimmed
};
