#include "messages/RecordingStatusText.h"

#include "common/NumberPattern.h"

namespace messages {

QString recordingReadingText(const QString& fileName, const QString& partText) {
    return QStringLiteral("Reading ") + fileName + partText;
}

QString recordingPlaybackText(const QString& fileName, const QString& partText, std::int64_t total,
                              std::int64_t position) {
    const std::int64_t percent = total > 0 ? position * 100 / total : 0;
    return fileName + partText + QStringLiteral("   Recording playback: ") +
           formatNumber(double(percent), QStringLiteral("##")) + QLatin1Char('%');
}

QString recordingOutcomeText(RecordingOutcome outcome, const QString& fileName, const QString& reason) {
    switch (outcome) {
    case RecordingOutcome::Decoded:
        return QStringLiteral("Decoded ") + fileName;
    case RecordingOutcome::NoTextFound:
        return QStringLiteral("Decoded ") + fileName + QStringLiteral(": ") + reason;
    case RecordingOutcome::Refused:
        return QStringLiteral("Refused ") + fileName + QStringLiteral(": ") + reason;
    case RecordingOutcome::Aborted:
        break;
    }
    return QStringLiteral("Aborted ") + fileName;
}

namespace {

// "near 2000 Hz (Left)"
QString searchedWhere(double centreHz, int channel) {
    return QStringLiteral("near ") + formatNumber(centreHz, QStringLiteral("#")) + QStringLiteral(" Hz (") +
           (channel == 1 ? QStringLiteral("Right") : QStringLiteral("Left")) + QLatin1Char(')');
}

}  // namespace

QString noTextFoundReason(double centreHz, int channel) {
    return QStringLiteral("no text found ") + searchedWhere(centreHz, channel);
}

QString noTextFoundLine(const QString& fileName, double centreHz, int channel) {
    return QStringLiteral("No text found in ") + fileName + QLatin1Char(' ') + searchedWhere(centreHz, channel);
}

}  // namespace messages
