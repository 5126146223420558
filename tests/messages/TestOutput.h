#pragma once

#include "MemoryPane.h"

#include "common/UtcClock.h"
#include "messages/DecoderLogs.h"
#include "messages/DecoderTextOutput.h"
#include "messages/TimeStamp.h"
#include "settings/SettingsStore.h"

using messages::DecoderLogs;

#include <QString>

// Colours that tell the kinds of text apart, and their letters in
// colourCodes(): t text, s start code, e end code, d timestamp.
inline const Colour kTextColour(10, 10, 10);
inline const Colour kStartColour(200, 0, 0);
inline const Colour kEndColour(0, 200, 0);
inline const Colour kDateColour(0, 0, 200);

inline SettingsStore colouredSettings() {
    SettingsStore settings;
    settings.prefsTextColor = kTextColour;
    settings.prefsStartCodeColor = kStartColour;
    settings.prefsEndCodeColor = kEndColour;
    settings.prefsDateColor = kDateColour;
    settings.prefsDateFormatString = QStringLiteral("'<'HHmm'>'");
    return settings;
}

inline QString colourCodes(const MemoryPane& pane) {
    QString codes;
    for (qsizetype i = 0; i < pane.length(); ++i) {
        const Colour c = pane.colourAt(i);
        codes += c == kTextColour ? u't' : c == kStartColour ? u's' : c == kEndColour ? u'e' : c == kDateColour ? u'd' : u'?';
    }
    return codes;
}

// One decoder's destinations: a memory pane, the logged text (and a real log
// file when logs are given), and timestamps from a fixed clock.
class TestOutput final : public DecoderTextOutput {
public:
    TestOutput(const SettingsStore& settings, const UtcClock& clock, DecoderLogs* logs = nullptr,
               int decoder = 0)
        : settings_(settings), clock_(clock), logs_(logs), decoder_(decoder) {}

    DecoderPane& textPane() override { return memoryPane; }
    void logText(const QString& text) override {
        logged += text;
        if (logs_)
            logs_->write(decoder_, text);
    }
    void appendTimeStamp() override { messages::AddTimeStamp(inputRow, clock_, settings_, *this); }

    MemoryPane memoryPane;
    QString logged;
    QString inputRow = QStringLiteral("USB Audio");

private:
    const SettingsStore& settings_;
    const UtcClock& clock_;
    DecoderLogs* logs_;
    int decoder_;
};
