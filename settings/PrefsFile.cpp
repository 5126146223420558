#include "settings/PrefsFile.h"

#include "settings/PrefsItems.h"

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

using namespace prefs_items;

constexpr qsizetype kMaxTextBytes = 255;
// Far beyond any file this program writes; a larger file is read only this far.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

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

// Gives every item that has a first-start value that value.
class FirstStartValues {
public:
    void reserved(int) {}
    void int32(Integer& property, std::optional<Integer> first = std::nullopt, Rule = nullptr) {
        set(property, first);
    }
    void uint32(Integer& property, std::optional<Integer> first = std::nullopt, Rule = nullptr) {
        set(property, first);
    }
    void boolean(bool& property, std::optional<bool> first = std::nullopt) { set(property, first); }
    void real(double&) {}
    void text(QString& property, std::optional<QString> first = std::nullopt) { set(property, first); }
    void colour(Colour&) {}
    void colourPair(Colour& a, Colour firstA, Colour& b, Colour firstB) {
        a = firstA;
        b = firstB;
    }
    void textList(QStringList&) {}

private:
    template <typename T>
    static void set(T& property, const std::optional<T>& first) {
        if (first)
            property = *first;
    }
};

class PrefsWriter {
public:
    void reserved(int words) {
        for (int i = 0; i < words; ++i)
            word(0);
    }
    void int32(Integer value, std::optional<Integer> = std::nullopt, Rule = nullptr) { word(value); }
    void uint32(Integer value, std::optional<Integer> = std::nullopt, Rule = nullptr) { word(value); }
    void boolean(bool value, std::optional<bool> = std::nullopt) { out_.append(char(value ? 1 : 0)); }
    void real(double value) {
        char bytes[8];
        qToLittleEndian(std::bit_cast<std::uint64_t>(value), bytes);
        out_.append(bytes, 8);
    }
    void text(const QString& value, std::optional<QString> = std::nullopt) {
        const QByteArray utf8 = utf8Prefix(value, kMaxTextBytes);
        out_.append(char(utf8.size()));
        out_.append(utf8);
    }
    void colour(Colour value) {
        word(value.red());
        word(value.green());
        word(value.blue());
    }
    void colourPair(Colour a, Colour, Colour b, Colour) {
        colour(a);
        colour(b);
    }
    void textList(const QStringList& texts) {
        word(texts.size());
        for (const QString& t : texts)
            text(t);
    }
    QByteArray bytes() const { return out_; }

private:
    // Int32 and UInt32 items share their bytes: the low 32 bits of the value.
    void word(Integer value) {
        char bytes[4];
        qToLittleEndian(static_cast<std::uint32_t>(value), bytes);
        out_.append(bytes, 4);
    }

    QByteArray out_;
};

// Reads items in order into the store, each through its rule. Once an item
// runs past the end of the data, it and every later item keep what they had.
class PrefsReader {
public:
    explicit PrefsReader(const QByteArray& bytes) : in_(bytes) {}

    bool complete() const { return ok_; }
    qsizetype position() const { return pos_; }

    void reserved(int words) { take(4 * qsizetype(words)); }
    void int32(Integer& property, std::optional<Integer> = std::nullopt, Rule rule = nullptr) {
        if (const char* p = take(4))
            property = corrected(qFromLittleEndian<std::int32_t>(p), rule);
    }
    void uint32(Integer& property, std::optional<Integer> = std::nullopt, Rule rule = nullptr) {
        if (const char* p = take(4))
            property = corrected(qFromLittleEndian<std::uint32_t>(p), rule);
    }
    void boolean(bool& property, std::optional<bool> = std::nullopt) {
        if (const char* p = take(1))
            property = *p != 0;
    }
    void real(double& property) {
        if (const char* p = take(8))
            property = std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(p));
    }
    void text(QString& property, std::optional<QString> = std::nullopt) {
        if (const auto value = readText())
            property = *value;
    }
    void colour(Colour& property) {
        // Each channel keeps the low 8 bits of its 4-byte item.
        const auto red = take(4), green = take(4), blue = take(4);
        if (blue)
            property = Colour(channel(red), channel(green), channel(blue));
    }
    // Data that ends between the two colours leaves the second at its
    // first-start value, which may equal the first: the rule holds then too.
    void colourPair(Colour& a, Colour firstA, Colour& b, Colour firstB) {
        colour(a);
        colour(b);
        if (a == b) {
            a = firstA;
            b = firstB;
        }
    }
    // The count is not trusted: texts are taken only while the data holds them.
    void textList(QStringList& property) {
        Integer count = 0;
        uint32(count);
        if (!ok_)
            return;
        property.clear();
        for (Integer i = 0; i < count; ++i) {
            const auto label = readText();
            if (!label)
                break;
            property.append(*label);
        }
    }

private:
    static Integer corrected(Integer value, Rule rule) { return rule ? rule(value) : value; }
    static int channel(const char* p) { return int(qFromLittleEndian<std::uint32_t>(p) & 0xFF); }

    std::optional<QString> readText() {
        const char* length = take(1);
        if (!length)
            return std::nullopt;
        const qsizetype size = static_cast<unsigned char>(*length);
        if (const char* p = take(size))
            return QString::fromUtf8(p, size);
        return std::nullopt;
    }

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

} // namespace

void applyPrefsDefaults(SettingsStore& store) {
    FirstStartValues first;
    visitItems(store, first);
}

QByteArray writePrefsBytes(const SettingsStore& store) {
    PrefsWriter out;
    visitItems(store, out);
    return out.bytes();
}

PrefsReadResult readPrefsBytes(const QByteArray& bytes, SettingsStore& store) {
    // Whatever the data does not reach keeps its first-start default.
    applyPrefsDefaults(store);
    PrefsReader in(bytes);
    visitItems(store, in);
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
