#include "settings/PrefsFile.h"

#include "settings/CentreFrequencyLimits.h"

#include "vuzozedeverizi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <system_error>
#include <cstdint>
#include <optional>

namespace {

using Integer = SettingsStore::Integer;

constexpr int kReservedWords = 1000;
constexpr int kSavedDecoders = 100;
constexpr int kSavedFrequencies = 20;
constexpr qsizetype kMaxTextBytes = 255;
// Far beyond any file this program writes; a larger file is read only this far.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kGreen{0, 255, 0};

// The UTF-8 bytes of a text, cut to at most maxBytes without splitting a character.
QByteArray utf8Prefix(const QString& text, qsizetype maxBytes) {
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes)
        return utf8;
    qsizetype cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    utf8.truncate(cut);
    return utf8;
}

class PrefsWriter {
public:
    // Int32 and UInt32 items share their bytes: the low 32 bits of the value.
    void word(Integer value) {
        char bytes[4];
        qToLittleEndian(static_cast<std::uint32_t>(value), bytes);
        out_.append(bytes, 4);
    }
    void boolean(bool value) { out_.append(char(value ? 1 : 0)); }
    void real(double value) {
        char bytes[8];
        qToLittleEndian(std::bit_cast<std::uint64_t>(value), bytes);
        out_.append(bytes, 8);
    }
    void text(const QString& value) {
        const QByteArray utf8 = utf8Prefix(value, kMaxTextBytes);
        out_.append(char(utf8.size()));
        out_.append(utf8);
    }
    void colour(Colour value) {
        word(value.red());
        word(value.green());
        word(value.blue());
    }
    QByteArray bytes() const { return out_; }

private:
    QByteArray out_;
};

// Reads items in order. Once an item runs past the end of the data, it and
// every later read give nothing.
class PrefsReader {
public:
    explicit PrefsReader(const QByteArray& bytes) : in_(bytes) {}

    bool complete() const { return ok_; }
    qsizetype position() const { return pos_; }

    void skip(qsizetype count) { take(count); }
    std::optional<Integer> int32() {
        if (const char* p = take(4))
            return Integer(qFromLittleEndian<std::int32_t>(p));
        return std::nullopt;
    }
    std::optional<Integer> uint32() {
        if (const char* p = take(4))
            return Integer(qFromLittleEndian<std::uint32_t>(p));
        return std::nullopt;
    }
    std::optional<bool> boolean() {
        if (const char* p = take(1))
            return *p != 0;
        return std::nullopt;
    }
    std::optional<double> real() {
        if (const char* p = take(8))
            return std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(p));
        return std::nullopt;
    }
    std::optional<QString> text() {
        const char* length = take(1);
        if (!length)
            return std::nullopt;
        const qsizetype size = static_cast<unsigned char>(*length);
        if (const char* p = take(size))
            return QString::fromUtf8(p, size);
        return std::nullopt;
    }
    // Each channel keeps the low 8 bits of its 4-byte item.
    std::optional<Colour> colour() {
        const auto red = uint32();
        const auto green = uint32();
        const auto blue = uint32();
        if (!blue)
            return std::nullopt;
        return Colour(int(*red & 0xFF), int(*green & 0xFF), int(*blue & 0xFF));
    }

private:
    const char* take(qsizetype count) {
        if (!ok_ || in_.size() - pos_ < count) {
            ok_ = false;
            return nullptr;
        }
        const char* p = in_.constData() + pos_;
        pos_ += count;
        return p;
    }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

template <typename T>
void assign(const std::optional<T>& value, T& property) {
    if (value)
        property = *value;
}

void applyTextColourRule(SettingsStore& s) {
    if (s.prefsBackgroundColor == s.prefsTextColor) {
        s.prefsTextColor = kBlack;
        s.prefsBackgroundColor = kWhite;
    }
}

void applyGraphColourRule(SettingsStore& s) {
    if (s.prefsGraphBackgroundColor == s.prefsGraphColor) {
        s.prefsGraphColor = kGreen;
        s.prefsGraphBackgroundColor = kBlack;
    }
}

} // namespace

void applyPrefsDefaults(SettingsStore& s) {
    s.prefsCenterFreq = 2000;
    s.prefsInvert = false;
    s.prefsUnshiftOnSpace = false;
    s.prefsMaxSecsSinceMinError = 30;
    s.prefsRequiredMinErrorForSecs = 8;
    s.prefsAutoScrollMessagesWindows = true;
    for (int i = 0; i < kSavedDecoders; ++i) {
        s.defaultSoundInputDevice[i].clear();
        s.prefsGraphing[i] = 1;
        s.prefsSoundChannel[i] = 0;
        s.prefsInputGain[i] = 100;
    }
    s.prefsGraphColor = kGreen;
    s.prefsGraphBackgroundColor = kBlack;
    s.prefsTextColor = kBlack;
    s.prefsBackgroundColor = kWhite;
    s.prefsTextSize = 14;
    s.savedWidth = s.savedHeight = s.savedXPos = s.savedYPos = 0;
    s.debugSavedWidth = s.debugSavedHeight = s.debugSavedXPos = s.debugSavedYPos = 0;
    s.prefsNumDecoders = 1;
    s.prefsAutoClearLength = 50000;
}

QByteArray writePrefsBytes(const SettingsStore& s) {
    PrefsWriter out;
    for (int i = 0; i < kReservedWords; ++i)
        out.word(0);
    out.boolean(s.prefsInvertScrollWheelPolarity);
    out.boolean(s.prefsHideTooltips);
    out.word(s.prefsNumDecoders);
    out.boolean(s.prefsAutoScrollMessagesWindows);
    out.word(s.prefsTextSize);
    out.text(s.prefsTextFont);
    out.colour(s.prefsTextColor);
    out.colour(s.prefsBackgroundColor);
    for (int i = 0; i < kSavedDecoders; ++i) {
        out.text(s.defaultSoundInputDevice[i]);
        out.word(s.prefsGraphing[i]);
        out.word(s.prefsSoundChannel[i]);
        out.word(s.prefsInputGain[i]);
    }
    out.word(s.savedWidth);
    out.word(s.savedHeight);
    out.word(s.savedXPos);
    out.word(s.savedYPos);
    out.boolean(s.noUpdateCheck);
    out.word(s.lastUpdateCheckVersion);
    out.word(s.debugSavedWidth);
    out.word(s.debugSavedHeight);
    out.word(s.debugSavedXPos);
    out.word(s.debugSavedYPos);
    out.colour(s.prefsGraphColor);
    out.colour(s.prefsGraphBackgroundColor);
    out.boolean(s.prefsDisplayDecodingFileText);
    out.boolean(s.prefsUnshiftOnSpace);
    out.word(s.prefsMaxSecsSinceMinError);
    out.word(s.prefsRequiredMinErrorForSecs);
    out.word(s.prefsCenterFreq);
    out.boolean(s.prefsInvert);
    out.word(s.prefsAutoClearLength);
    out.boolean(s.prefsDontUseCustomColors);
    out.word(s.prefsLastDecoderOpen);
    out.boolean(s.prefsLockControls);
    out.text(s.prefsDateFormatString);
    out.text(s.prefsDateLocalString);
    out.real(s.prefsDatePrintInterval);
    out.colour(s.prefsDateColor);
    out.word(s.prefsNavAreasIgnore.size());
    for (const QString& label : s.prefsNavAreasIgnore)
        out.text(label);
    out.text(s.prefsLoggingDirectoryPath);
    for (int i = 0; i < kSavedFrequencies; ++i)
        out.text(s.prefsDecoderFrequency[i]);
    out.colour(s.prefsStartCodeColor);
    out.colour(s.prefsEndCodeColor);
    out.boolean(s.prefsTimestampStartCode);
    out.boolean(s.prefsDecodeStartCode);
    out.boolean(s.prefsUseAFC);
    out.boolean(s.prefsSkedWasOpen);
    out.word(s.skedSavedWidth);
    out.word(s.skedSavedHeight);
    out.word(s.skedSavedXPos);
    out.word(s.skedSavedYPos);
    out.boolean(s.prefsMapWasOpen);
    out.word(s.mapSavedWidth);
    out.word(s.mapSavedHeight);
    out.word(s.mapSavedXPos);
    out.word(s.mapSavedYPos);
    return out.bytes();
}

PrefsReadResult readPrefsBytes(const QByteArray& bytes, SettingsStore& s) {
    // Whatever the data does not reach keeps its first-start default.
    applyPrefsDefaults(s);

    PrefsReader in(bytes);
    in.skip(kReservedWords * 4);
    assign(in.boolean(), s.prefsInvertScrollWheelPolarity);
    assign(in.boolean(), s.prefsHideTooltips);
    if (const auto n = in.int32())
        s.prefsNumDecoders = std::clamp<Integer>(*n, 1, VZ_MAX_DECODERS);
    assign(in.boolean(), s.prefsAutoScrollMessagesWindows);
    if (const auto size = in.int32())
        s.prefsTextSize = *size < 6 ? 14 : *size;
    assign(in.text(), s.prefsTextFont);
    assign(in.colour(), s.prefsTextColor);
    if (const auto background = in.colour()) {
        s.prefsBackgroundColor = *background;
        applyTextColourRule(s);
    }
    for (int i = 0; i < kSavedDecoders; ++i) {
        assign(in.text(), s.defaultSoundInputDevice[i]);
        assign(in.int32(), s.prefsGraphing[i]);
        assign(in.int32(), s.prefsSoundChannel[i]);
        assign(in.int32(), s.prefsInputGain[i]);
    }
    assign(in.int32(), s.savedWidth);
    assign(in.int32(), s.savedHeight);
    assign(in.int32(), s.savedXPos);
    assign(in.int32(), s.savedYPos);
    assign(in.boolean(), s.noUpdateCheck);
    assign(in.uint32(), s.lastUpdateCheckVersion);
    assign(in.int32(), s.debugSavedWidth);
    assign(in.int32(), s.debugSavedHeight);
    assign(in.int32(), s.debugSavedXPos);
    assign(in.int32(), s.debugSavedYPos);
    assign(in.colour(), s.prefsGraphColor);
    if (const auto background = in.colour()) {
        s.prefsGraphBackgroundColor = *background;
        applyGraphColourRule(s);
    }
    assign(in.boolean(), s.prefsDisplayDecodingFileText);
    assign(in.boolean(), s.prefsUnshiftOnSpace);
    assign(in.uint32(), s.prefsMaxSecsSinceMinError);
    assign(in.uint32(), s.prefsRequiredMinErrorForSecs);
    if (const auto frequency = in.int32())
        s.prefsCenterFreq = std::clamp<Integer>(*frequency, kMinCentreFrequencyHz, kMaxCentreFrequencyHz);
    assign(in.boolean(), s.prefsInvert);
    assign(in.uint32(), s.prefsAutoClearLength);
    assign(in.boolean(), s.prefsDontUseCustomColors);
    assign(in.int32(), s.prefsLastDecoderOpen);
    assign(in.boolean(), s.prefsLockControls);
    assign(in.text(), s.prefsDateFormatString);
    assign(in.text(), s.prefsDateLocalString);
    assign(in.real(), s.prefsDatePrintInterval);
    assign(in.colour(), s.prefsDateColor);
    if (const auto count = in.uint32()) {
        // The count is not trusted: labels are taken only while the data holds them.
        s.prefsNavAreasIgnore.clear();
        for (Integer i = 0; i < *count; ++i) {
            const auto label = in.text();
            if (!label)
                break;
            s.prefsNavAreasIgnore.append(*label);
        }
    }
    assign(in.text(), s.prefsLoggingDirectoryPath);
    for (int i = 0; i < kSavedFrequencies; ++i)
        assign(in.text(), s.prefsDecoderFrequency[i]);
    assign(in.colour(), s.prefsStartCodeColor);
    assign(in.colour(), s.prefsEndCodeColor);
    assign(in.boolean(), s.prefsTimestampStartCode);
    assign(in.boolean(), s.prefsDecodeStartCode);
    assign(in.boolean(), s.prefsUseAFC);
    assign(in.boolean(), s.prefsSkedWasOpen);
    assign(in.int32(), s.skedSavedWidth);
    assign(in.int32(), s.skedSavedHeight);
    assign(in.int32(), s.skedSavedXPos);
    assign(in.int32(), s.skedSavedYPos);
    assign(in.boolean(), s.prefsMapWasOpen);
    assign(in.int32(), s.mapSavedWidth);
    assign(in.int32(), s.mapSavedHeight);
    assign(in.int32(), s.mapSavedXPos);
    assign(in.int32(), s.mapSavedYPos);

    if (!in.complete()) {
        // The data may have ended between the two colours of a pair, leaving
        // one read and the other at its default; keep the pair readable.
        applyTextColourRule(s);
        applyGraphColourRule(s);
    }
    return {in.complete(), in.position()};
}

QString prefsFolderPath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("Kestrun NAVTEX"));
}

QString prefsFilePath(const QString& folderPath) {
    return QDir(folderPath).filePath(QStringLiteral("Kestrun NAVTEX Prefs"));
}

QString damagedPrefsCopyPath(const QString& folderPath) {
    return prefsFilePath(folderPath) + QStringLiteral(".damaged");
}

namespace {

PrefsDamagedCopy keepDamagedCopy(const QString& folderPath, const QByteArray& bytes) {
    QSaveFile copy(damagedPrefsCopyPath(folderPath));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        return {false, copy.errorString()};
    return {true, {}};
}

}  // namespace

PrefsReadOutcome readPrefsFile(const QString& folderPath, SettingsStore& store, PrefsDamagedCopy* copy) {
    if (!folderPath.isEmpty())
        QDir().mkpath(folderPath);
    const QString path = prefsFilePath(folderPath);
    if (folderPath.isEmpty() || !QFileInfo::exists(path)) {
        applyPrefsDefaults(store);
        return PrefsReadOutcome::Defaults;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Blank values would make a useless program (no gain, black on black).
        applyPrefsDefaults(store);
        // A file that cannot be opened cannot be copied either.
        if (copy)
            *copy = {false, file.errorString()};
        return PrefsReadOutcome::CouldNotOpen;
    }
    const QByteArray bytes = file.read(std::min(file.size(), kMaxFileBytes));
    if (readPrefsBytes(bytes, store).complete)
        return PrefsReadOutcome::Loaded;
    const PrefsDamagedCopy kept = keepDamagedCopy(folderPath, bytes);
    if (copy)
        *copy = kept;
    return PrefsReadOutcome::Damaged;
}

QString prefsDamagedText(PrefsReadOutcome outcome, const PrefsDamagedCopy& copy) {
    const QString what = outcome == PrefsReadOutcome::CouldNotOpen
                             ? QStringLiteral("Settings file could not be opened: settings start from their defaults")
                             : QStringLiteral("Settings file was damaged: unreadable settings start from their defaults");
    if (copy.kept)
        return what + QStringLiteral("; the file was kept as ") + QFileInfo(damagedPrefsCopyPath({})).fileName();
    return what + QStringLiteral("; no copy of it could be kept: ") + copy.reason;
}

PrefsWriteOutcome writePrefsFile(const QString& folderPath, const SettingsStore& store, QString* reason) {
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return PrefsWriteOutcome::CouldNotWrite;
    };
    if (folderPath.isEmpty())
        return fail(QStringLiteral("there is no folder for user data"));
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(folderPath.toStdString()), folderError);
    if (folderError)
        return fail(QStringLiteral("the folder %1 cannot be made: %2")
                        .arg(folderPath, QString::fromLocal8Bit(folderError.message())));
    // The new file replaces the old one only once it is complete.
    QSaveFile file(prefsFilePath(folderPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    const QByteArray bytes = writePrefsBytes(store);
    // A short write reports no cause; writing on (unbuffered, so each write
    // reaches the system) until the system refuses gets the refusal's reason
    // ("No space left on device").
    qint64 written = 0;
    for (qint64 n = 0; written < bytes.size(); written += n)
        if ((n = file.write(bytes.constData() + written, bytes.size() - written)) <= 0)
            break;
    // commit() does not see an error of its own final flush and would then put
    // a partial file in place, so the data is flushed and checked first.
    if (written != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return PrefsWriteOutcome::Written;
}
