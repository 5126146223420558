#include "messages/RecordingReader.h"

#include <QFile>

#include "RateReducer.h"

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace messages {

namespace {

constexpr sf_count_t kChunkFrames = 65536;

QString couldNotBeRead(int error) {
    return QStringLiteral("could not be read: ") + QString::fromLocal8Bit(std::strerror(error));
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using Sndfile = std::unique_ptr<SNDFILE, SndfileCloser>;

// libsndfile is told to leave the descriptor alone, so that it is closed
// exactly once, here, whether the file was taken or refused.
struct Descriptor {
    int fd = -1;

    Descriptor() = default;
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The part of a file from an offset to its end, read through libsndfile's
// virtual I/O as if it were the whole file.
struct FileTail {
    int fd = -1;
    sf_count_t offset = 0;
    sf_count_t length = 0;
    sf_count_t position = 0;

    static FileTail& of(void* data) { return *static_cast<FileTail*>(data); }
    static sf_count_t size(void* data) { return of(data).length; }
    static sf_count_t seek(sf_count_t to, int whence, void* data) {
        FileTail& tail = of(data);
        const sf_count_t base = whence == SEEK_CUR ? tail.position : whence == SEEK_END ? tail.length : 0;
        tail.position = std::clamp<sf_count_t>(base + to, 0, tail.length);
        return tail.position;
    }
    static sf_count_t read(void* buffer, sf_count_t count, void* data) {
        FileTail& tail = of(data);
        const ssize_t got = ::pread(tail.fd, buffer, std::size_t(std::min(count, tail.length - tail.position)),
                                    off_t(tail.offset + tail.position));
        if (got < 0)
            return 0;
        tail.position += got;
        return got;
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* data) { return of(data).position; }
};

struct Opened {
    Descriptor descriptor;           // closed after the file
    std::unique_ptr<FileTail> tail;  // when the samples are read as headerless ones
    Sndfile file;
    SF_INFO info{};
    QString reason;
};

// The file offset of the samples of a RIFF WAV file: the body of its "data"
// chunk. Nothing when there is none.
std::optional<off_t> dataChunkOffset(int fd) {
    unsigned char bytes[12];
    if (::pread(fd, bytes, 12, 0) != 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    for (off_t at = 12;;) {
        unsigned char chunk[8];
        if (::pread(fd, chunk, 8, at) != 8)
            return std::nullopt;
        if (std::memcmp(chunk, "data", 4) == 0)
            return at + 8;
        const off_t size = off_t(chunk[4]) | off_t(chunk[5]) << 8 | off_t(chunk[6]) << 16 | off_t(chunk[7]) << 24;
        at += 8 + size + (size & 1);
    }
}

// A recorder that stopped before finishing its header leaves a data size of
// 0; the samples then run to the end of the file, and are read from there
// as headerless samples of the same kind.
void readToTheEnd(Opened& opened) {
    const int type = opened.info.format & SF_FORMAT_TYPEMASK;
    if (opened.info.frames != 0 || (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX))
        return;
    const std::optional<off_t> offset = dataChunkOffset(opened.descriptor.fd);
    if (!offset)
        return;
    struct stat status {};
    if (::fstat(opened.descriptor.fd, &status) != 0 || status.st_size <= *offset)
        return;
    SF_INFO raw{};
    raw.samplerate = opened.info.samplerate;
    raw.channels = opened.info.channels;
    raw.format = SF_FORMAT_RAW | (opened.info.format & SF_FORMAT_SUBMASK) | SF_ENDIAN_LITTLE;
    opened.file.reset();
    opened.tail = std::make_unique<FileTail>(FileTail{opened.descriptor.fd, *offset, status.st_size - *offset, 0});
    SF_VIRTUAL_IO io{&FileTail::size, &FileTail::seek, &FileTail::read, &FileTail::write, &FileTail::tell};
    opened.file.reset(sf_open_virtual(&io, SFM_READ, &raw, opened.tail.get()));
    if (opened.file)
        opened.info = raw;
}

// Checks that the path is a regular file before opening it, then opens it
// without waiting on anything.
Opened openRecording(const QString& path) {
    Opened opened;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        opened.reason = couldNotBeRead(errno);
        return opened;
    }
    if (!S_ISREG(status.st_mode)) {
        opened.reason = QStringLiteral("not a sound file");
        return opened;
    }
    if (status.st_size == 0) {
        opened.reason = QStringLiteral("no audio");
        return opened;
    }
    opened.descriptor.fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (opened.descriptor.fd < 0) {
        opened.reason = couldNotBeRead(errno);
        return opened;
    }
    opened.file.reset(sf_open_fd(opened.descriptor.fd, SFM_READ, &opened.info, SF_FALSE));
    if (!opened.file) {
        opened.reason = sf_error(nullptr) == SF_ERR_SYSTEM
                            ? QStringLiteral("could not be read: ") + QString::fromUtf8(sf_strerror(nullptr))
                            : QStringLiteral("not a sound file");
        return opened;
    }
    readToTheEnd(opened);
    if (!opened.file || opened.info.channels <= 0 || opened.info.frames <= 0)
        opened.reason = QStringLiteral("no audio");
    else if (opened.info.samplerate < int(kMinRecordingRate) || opened.info.samplerate > int(kMaxRecordingRate))
        opened.reason = QStringLiteral("unsupported sample rate");
    return opened;
}

bool isEightBit(int format) {
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_S8;
}

bool isFloat(int format) {
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE;
}

// libsndfile gives integer samples left-aligned in 32 bits.
std::int16_t fromInteger(int value, bool eightBit) {
    if (eightBit)
        return std::int16_t((value >> 24) * 255);
    return std::int16_t(std::min<std::int64_t>((std::int64_t(value) + 0x8000) >> 16, 32767));
}

std::int16_t fromFloat(float value) {
    return std::int16_t(std::clamp<long>(std::lrint(double(value) * 32768.0), -32768, 32767));
}

}  // namespace

RecordingCheck checkRecording(const QString& path) {
    const Opened opened = openRecording(path);
    if (!opened.reason.isEmpty())
        return {std::nullopt, opened.reason};
    return {RecordingInfo{std::uint64_t(opened.info.frames), std::uint32_t(opened.info.samplerate),
                          std::uint32_t(opened.info.channels)},
            {}};
}

std::uint32_t reductionStep(std::uint32_t sampleRate) {
    return std::uint32_t(sitorb::RateReducer::stepFor(sampleRate, kHighestHandOverRate));
}

std::int64_t handOverRate(std::uint32_t sampleRate) {
    return std::llround(double(sampleRate) / reductionStep(sampleRate));
}

PartSamples readRecordingPart(const QString& path, std::uint64_t first, std::uint64_t count, int channel,
                              const std::atomic<bool>& cancelled) {
    PartSamples part;
    Opened opened = openRecording(path);
    if (!opened.reason.isEmpty()) {
        part.error = opened.reason;
        return part;
    }
    const SF_INFO& info = opened.info;
    const std::uint32_t rate = std::uint32_t(info.samplerate);
    const std::uint32_t step = reductionStep(rate);
    const std::size_t channels = std::size_t(info.channels);
    const std::size_t taken = std::min<std::size_t>(std::size_t(std::max(channel, 0)), channels - 1);
    const bool eightBit = isEightBit(info.format);
    const bool floating = isFloat(info.format);
    part.sampleRate = handOverRate(rate);

    try {
        const std::uint64_t available = std::uint64_t(info.frames) > first ? std::uint64_t(info.frames) - first : 0;
        const std::uint64_t frames = std::min(count, available);
        if (frames == 0) {  // the file lost the part since it was planned
            part.error = QStringLiteral("no audio");
            return part;
        }
        part.samples.reserve(frames / step + 1 + std::uint64_t(kSilenceSeconds) * std::uint64_t(part.sampleRate));
        if (sf_seek(opened.file.get(), sf_count_t(first), SEEK_SET) < 0) {
            part.error = QStringLiteral("could not be read: ") + QString::fromUtf8(sf_strerror(opened.file.get()));
            return part;
        }
        std::vector<int> integers(floating ? 0 : std::size_t(kChunkFrames) * channels);
        std::vector<float> floats(floating ? std::size_t(kChunkFrames) * channels : 0);
        sitorb::RateReducer reducer(step);
        for (std::uint64_t left = frames; left > 0;) {
            if (cancelled.load(std::memory_order_relaxed)) {
                part.error = QStringLiteral("aborted");
                return part;
            }
            const sf_count_t wanted = sf_count_t(std::min<std::uint64_t>(left, std::uint64_t(kChunkFrames)));
            const sf_count_t got = floating ? sf_readf_float(opened.file.get(), floats.data(), wanted)
                                            : sf_readf_int(opened.file.get(), integers.data(), wanted);
            for (sf_count_t f = 0; f < got; ++f) {
                const std::size_t at = std::size_t(f) * channels + taken;
                reducer.push(floating ? fromFloat(floats[at]) : fromInteger(integers[at], eightBit), part.samples);
            }
            if (got < wanted) {
                if (sf_error(opened.file.get()) != SF_ERR_NO_ERROR)
                    part.error = QStringLiteral("could not be read: ") + QString::fromUtf8(sf_strerror(opened.file.get()));
                break;  // a file that ended early gives what it holds
            }
            left -= std::uint64_t(got);
        }
        reducer.finish(part.samples);
        part.samples.insert(part.samples.end(), std::size_t(kSilenceSeconds) * std::size_t(part.sampleRate), 0);
    } catch (const std::bad_alloc&) {
        part.samples = {};
        part.error = couldNotBeRead(ENOMEM);
    }
    return part;
}

}  // namespace messages
