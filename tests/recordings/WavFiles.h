#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Canonical WAV headers and files for the recording tests, with every field
// open to damage.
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
