#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

class SignalLibrary;

// Which of the signal library's calls are failing, so that a failure is told
// once and not at every tick: a call is told when it fails after having
// succeeded (or before it ever ran); a success clears it, so that it is told
// again should it fail once more. The calls of a library that could not be
// loaded at all are not told: its fileProblem is, once, by the application.
class CallFailures {
public:
    // The line to tell for a result of the call (the library's failureText),
    // or an empty text when there is nothing new to tell.
    QString note(const QString& call, std::int64_t result, SignalLibrary& library);

private:
    QSet<QString> failing_;
};

// "The signal library refused CALL (result R)".
QString libraryRefusalText(const QString& call, std::int64_t result);
