#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sndfile.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// WAV files for the recording tests: canonical headers with every field open
// to damage, files in any layout libsndfile writes, and layouts with a chunk
// between the format and the samples.
struct WavLayout {
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 12000;
    std::uint16_t bitsPerSample = 16;
    std::uint16_t audioFormat = 1;
    std::uint32_t formatChunkSize = 16;
    const char* riffTag = "RIFF";
    const char* waveTag = "WAVE";
    const char* dataTag = "data";
    std::optional<std::uint32_t> declaredDataSize;  // none: the true size
};

inline void putLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[offset + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

inline void putTag(std::vector<std::uint8_t>& bytes, std::size_t offset, const char* tag) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + std::size_t(i)] = std::uint8_t(tag[i]);
}

inline std::vector<std::uint8_t> wavHeaderBytes(const WavLayout& layout, std::uint64_t dataSize) {
    std::vector<std::uint8_t> h(44, 0);
    const std::uint32_t blockAlign = layout.channels * (layout.bitsPerSample / 8u);
    putTag(h, 0, layout.riffTag);
    putLittleEndian(h, 4, 36 + dataSize, 4);
    putTag(h, 8, layout.waveTag);
    putTag(h, 12, "fmt ");
    putLittleEndian(h, 16, layout.formatChunkSize, 4);
    putLittleEndian(h, 20, layout.audioFormat, 2);
    putLittleEndian(h, 22, layout.channels, 2);
    putLittleEndian(h, 24, layout.sampleRate, 4);
    putLittleEndian(h, 28, std::uint64_t(layout.sampleRate) * blockAlign, 4);
    putLittleEndian(h, 32, blockAlign, 2);
    putLittleEndian(h, 34, layout.bitsPerSample, 2);
    putTag(h, 36, layout.dataTag);
    putLittleEndian(h, 40, layout.declaredDataSize.value_or(std::uint32_t(dataSize)), 4);
    return h;
}

// Header plus the given data.
inline bool writeWavFile(const QString& path, const WavLayout& layout, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes = wavHeaderBytes(layout, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// Header plus dataSize bytes of silence-coded zeros, without writing them
// (sparse where the file system allows), for recordings of hours.
inline bool writeLongWavFile(const QString& path, const WavLayout& layout, std::uint64_t dataSize) {
    const std::vector<std::uint8_t> header = wavHeaderBytes(layout, dataSize);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(header.data()), qint64(header.size())) == 44 &&
           file.resize(qint64(44 + dataSize));
}

// Interleaved 16-bit samples as little-endian bytes.
inline std::vector<std::uint8_t> sampleBytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t s : samples) {
        bytes.push_back(std::uint8_t(std::uint16_t(s) & 0xFF));
        bytes.push_back(std::uint8_t(std::uint16_t(s) >> 8));
    }
    return bytes;
}

// The samples written by libsndfile in its major format and subtype, e.g.
// SF_FORMAT_WAV | SF_FORMAT_PCM_24: integers widened by libsndfile, floats
// as recorders write them, a 16-bit value s as s / 32768.
inline bool writeSoundFile(const QString& path, int format, int channels, int sampleRate,
                           const std::vector<std::int16_t>& interleaved) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = sf_count_t(interleaved.size()) / channels;
    const int subtype = format & SF_FORMAT_SUBMASK;
    bool written = false;
    if (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE) {
        std::vector<float> scaled;
        for (const std::int16_t s : interleaved)
            scaled.push_back(float(s) / 32768.0f);
        written = sf_writef_float(file, scaled.data(), frames) == frames;
    } else {
        written = sf_writef_short(file, interleaved.data(), frames) == frames;
    }
    return sf_close(file) == 0 && written;
}

// A 16-bit PCM WAV file with one more chunk between "fmt " and "data", as
// software-defined-radio programs and sound editors write ("LIST", "auxi"),
// or after "data" when `afterData` is set.
inline bool writeWavWithExtraChunk(const QString& path, const char* tag, const std::vector<std::uint8_t>& body,
                                        int channels, std::uint32_t sampleRate,
                                        const std::vector<std::int16_t>& interleaved, bool afterData = false) {
    WavLayout layout;
    layout.channels = std::uint16_t(channels);
    layout.sampleRate = sampleRate;
    const std::vector<std::uint8_t> data = sampleBytes(interleaved);
    std::vector<std::uint8_t> header = wavHeaderBytes(layout, data.size());
    std::vector<std::uint8_t> chunk(8, 0);
    putTag(chunk, 0, tag);
    putLittleEndian(chunk, 4, body.size(), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        chunk.push_back(0);
    std::vector<std::uint8_t> bytes(header.begin(), header.begin() + 36);
    if (!afterData)
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    bytes.insert(bytes.end(), header.begin() + 36, header.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    if (afterData)
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    putLittleEndian(bytes, 4, bytes.size() - 8, 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// A LIST chunk naming the program that wrote the file.
inline std::vector<std::uint8_t> listInfoChunk() {
    static const char text[] = "INFOISFT\x08\0\0\0SDR 1.0";  // with its closing zero, 20 bytes
    return {text, text + sizeof text};
}

// A file the recording queue must refuse, and the reason it gives.
struct UnusableRecording {
    const char* file;
    const char* reason;
};

// Writes into the folder every kind of file that cannot be decoded (one name
// stays missing); none when one of them could not be made.
inline std::vector<UnusableRecording> writeUnusableRecordings(const QDir& folder) {
    QFile random(folder.filePath(QStringLiteral("random.wav")));
    if (!random.open(QIODevice::WriteOnly))
        return {};
    std::mt19937 generator(3);
    QByteArray noise(5000, 0);
    for (char& byte : noise)
        byte = char(generator());
    random.write(noise);
    random.close();
    WavLayout rate0;
    rate0.sampleRate = 0;
    WavLayout slow;
    slow.sampleRate = 4000;
    const bool made = QFile(folder.filePath(QStringLiteral("empty.wav"))).open(QIODevice::WriteOnly) &&
                      writeWavFile(folder.filePath(QStringLiteral("rate0.wav")), rate0, std::vector<std::uint8_t>(2000, 0)) &&
                      writeWavFile(folder.filePath(QStringLiteral("slow.wav")), slow, std::vector<std::uint8_t>(2000, 0)) &&
                      writeWavFile(folder.filePath(QStringLiteral("header.wav")), WavLayout{}, {}) &&
                      ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.wav"))).constData(), 0600) == 0 &&
                      folder.mkdir(QStringLiteral("folder.wav"));
    if (!made)
        return {};
    return {
        {"missing.wav", "could not be read: No such file or directory"},
        {"empty.wav", "no audio"},
        {"random.wav", "not a sound file"},
        {"rate0.wav", "not a sound file"},
        {"slow.wav", "unsupported sample rate"},
        {"header.wav", "no audio"},
        {"pipe.wav", "not a sound file"},
        {"folder.wav", "not a sound file"},
    };
}
