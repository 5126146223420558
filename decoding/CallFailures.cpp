#include "decoding/CallFailures.h"

#include "decoding/SignalLibrary.h"

QString CallFailures::note(const QString& call, std::int64_t result, SignalLibrary& library) {
    if (result >= 0) {
        failing_.remove(call);
        return {};
    }
    // A library that could not be loaded at all is told once, at start-up,
    // not once for every call it lacks.
    if (failing_.contains(call) || (result == SignalLibrary::kFunctionNotFound && !library.fileProblem().isEmpty()))
        return {};
    failing_.insert(call);
    return library.failureText(call, result);
}

QString libraryRefusalText(const QString& call, std::int64_t result) {
    return QStringLiteral("The signal library refused %1 (result %2)").arg(call).arg(result);
}
