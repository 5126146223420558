#include "channels/Receiver.h"

// The receiver's side of the recordings: the recording player plays the
// queue to the channels and tells its progress through the receiver.

void Receiver::DecodeNextAudioFile() { recordings_.decodeNextFile(selectedDecoder_); }

void Receiver::showRecordingStatus(const QString& text, int timeoutMs) { emit recordingStatusShown(text, timeoutMs); }

void Receiver::clearRecordingStatus() { emit recordingStatusCleared(); }

void Receiver::showRecordingLine(int decoder, const QString& line) {
    if (isDecoder(decoder))
        channel(decoder).ShowNotice(line);
}

int Receiver::recordingChannelRow(int decoder) const { return isDecoder(decoder) ? channel(decoder).ChannelRow() : -1; }

void Receiver::readRecordingText(int decoder) { channel(decoder).ReadDecodedText(); }

void Receiver::reportRecordingCall(int decoder, const QString& call, std::int64_t result) {
    if (isDecoder(decoder))
        channel(decoder).ReportLibraryResult(call, result);
    else
        ReportLibraryResult(call, result);
}
