// Writes the starting corpus of the settings-reader fuzzer: a first-start file
// and one with every text and the NAVAREA list filled in.
#include "settings/PrefsFile.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool writeSeed(const QDir& folder, const char* name, const SettingsStore& store) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    const QByteArray bytes = writePrefsBytes(store);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    SettingsStore first;
    applyPrefsDefaults(first);

    SettingsStore filled = first;
    filled.prefsTextFont = QStringLiteral("Menlo");
    filled.prefsDateFormatString = QStringLiteral("yyyy-MM-dd HH:mm");
    filled.prefsDateLocalString = QStringLiteral("en_GB");
    filled.prefsNavAreasIgnore = {QStringLiteral("1  I"), QStringLiteral("21  XXI")};
    filled.prefsLoggingDirectoryPath = QStringLiteral("/home/user/Logs");
    for (std::size_t i = 0; i < 8; ++i) {
        filled.defaultSoundInputDevice[i] = QStringLiteral("USB Audio %1").arg(i);
        filled.prefsDecoderFrequency[i] = QStringLiteral("518 kHz");
    }

    return writeSeed(folder, "first-start", first) && writeSeed(folder, "filled", filled) ? 0 : 1;
}
