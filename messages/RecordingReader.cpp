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

// Samples (of all channels) per read: the buffer's size does not grow with
// the number of channels a file declares.
constexpr std::size_t kChunkSamples = 65536;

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

// The "data" chunk of a RIFF WAV file: where its body begins and the size
// its header declares. Nothing when there is none.
struct DataChunk {
    off_t offset = 0;
    std::uint32_t declaredSize = 0;
};
std::optional<DataChunk> dataChunkOf(int fd) {
    unsigned char bytes[12];
    if (::pread(fd, bytes, 12, 0) != 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    for (off_t at = 12;;) {
        unsigned char chunk[8];
        if (::pread(fd, chunk, 8, at) != 8)
            return std::nullopt;
        const std::uint32_t size = std::uint32_t(chunk[4]) | std::uint32_t(chunk[5]) << 8 |
                                   std::uint32_t(chunk[6]) << 16 | std::uint32_t(chunk[7]) << 24;
        if (std::memcmp(chunk, "data", 4) == 0)
            return DataChunk{at + 8, size};
        at += 8 + off_t(size) + off_t(size & 1);
    }
}

constexpr std::uint64_t k4GiB = std::uint64_t(1) << 32;

// How many bytes of samples a WAV file really holds from its data chunk on,
// when its declared size cannot be right: a recorder that stopped before
// finishing its header leaves 0 or 0xFFFFFFFF, and one that wrote more than
// 4 GiB lets the 32-bit size wrap, so that it falls short of what the file
// holds by whole multiples of 4 GiB. Nothing when the declared size stands.
std::optional<std::uint64_t> trueDataSize(std::uint32_t declared, std::uint64_t heldBytes) {
    if (declared == 0 || declared == 0xFFFFFFFFu)
        return heldBytes;
    if (heldBytes < declared + k4GiB)
        return std::nullopt;
    return declared + (heldBytes - declared) / k4GiB * k4GiB;
}

// The samples of such a file are read from its data chunk as headerless
// samples of the same kind.
void readTheTrueSize(Opened& opened) {
    const int type = opened.info.format & SF_FORMAT_TYPEMASK;
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX)
        return;
    const std::optional<DataChunk> data = dataChunkOf(opened.descriptor.fd);
    if (!data)
        return;
    struct stat status {};
    if (::fstat(opened.descriptor.fd, &status) != 0 || status.st_size <= data->offset)
        return;
    const std::optional<std::uint64_t> size =
        trueDataSize(data->declaredSize, std::uint64_t(status.st_size - data->offset));
    if (!size)
        return;
    SF_INFO raw{};
    raw.samplerate = opened.info.samplerate;
    raw.channels = opened.info.channels;
    raw.format = SF_FORMAT_RAW | (opened.info.format & SF_FORMAT_SUBMASK) | SF_ENDIAN_LITTLE;
    auto tail = std::make_unique<FileTail>(FileTail{opened.descriptor.fd, data->offset, sf_count_t(*size), 0});
    SF_VIRTUAL_IO io{&FileTail::size, &FileTail::seek, &FileTail::read, &FileTail::write, &FileTail::tell};
    Sndfile samples(sf_open_virtual(&io, SFM_READ, &raw, tail.get()));
    if (!samples)
        return;  // a kind that cannot be read without its header: as declared
    opened.file = std::move(samples);
    opened.tail = std::move(tail);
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
    readTheTrueSize(opened);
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

struct OpenRecording::State {
    explicit State(const QString& file) : path(file), opened(openRecording(file)) {}

    QString path;
    Opened opened;
    RecordingCheck check;
    struct stat identity {};   // the file as it was opened
    std::uint64_t position = 0;  // frame at which the next read begins
};

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

OpenRecording::OpenRecording(const QString& path) : state_(std::make_unique<State>(path)) {
    const Opened& opened = state_->opened;
    if (!opened.reason.isEmpty()) {
        state_->check = {std::nullopt, opened.reason};
        return;
    }
    ::fstat(opened.descriptor.fd, &state_->identity);
    state_->check = {RecordingInfo{std::uint64_t(opened.info.frames), std::uint32_t(opened.info.samplerate),
                                   std::uint32_t(opened.info.channels)},
                     {}};
}

OpenRecording::~OpenRecording() = default;

const RecordingCheck& OpenRecording::check() const { return state_->check; }

bool OpenRecording::continues(const QString& path, std::uint64_t first) const {
    struct stat now {};
    return state_->check.info && path == state_->path && first == state_->position &&
           ::stat(QFile::encodeName(path).constData(), &now) == 0 && sameFile(now, state_->identity);
}

RecordingCheck checkRecording(const QString& path) { return OpenRecording(path).check(); }

std::uint32_t reductionStep(std::uint32_t sampleRate) {
    return std::uint32_t(sitorb::RateReducer::stepFor(sampleRate, kHighestHandOverRate));
}

std::int64_t handOverRate(std::uint32_t sampleRate) {
    return std::llround(double(sampleRate) / reductionStep(sampleRate));
}

PartSamples readRecordingPart(const QString& path, std::uint64_t first, std::uint64_t count, int channel,
                              const std::atomic<bool>& cancelled) {
    OpenRecording recording(path);
    return recording.read(first, count, channel, cancelled);
}

PartSamples OpenRecording::read(std::uint64_t first, std::uint64_t count, int channel,
                                const std::atomic<bool>& cancelled) {
    PartSamples part;
    if (!state_->check.info) {
        part.error = state_->check.reason;
        return part;
    }
    Opened& opened = state_->opened;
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
        // Some kinds (GSM 6.10, G.721) cannot seek: a read that goes on where
        // the last one ended never asks to.
        if (first != state_->position) {
            state_->position = std::uint64_t(-1);  // unknown until the seek succeeds
            if (sf_seek(opened.file.get(), sf_count_t(first), SEEK_SET) < 0) {
                part.error = QStringLiteral("could not be read: ") + QString::fromUtf8(sf_strerror(opened.file.get()));
                return part;
            }
            state_->position = first;
        }
        const std::size_t chunkFrames = std::max<std::size_t>(1, kChunkSamples / channels);
        std::vector<int> integers(floating ? 0 : chunkFrames * channels);
        std::vector<float> floats(floating ? chunkFrames * channels : 0);
        sitorb::RateReducer reducer(step);
        for (std::uint64_t left = frames; left > 0;) {
            if (cancelled.load(std::memory_order_relaxed)) {
                part.error = QStringLiteral("aborted");
                return part;
            }
            const sf_count_t wanted = sf_count_t(std::min<std::uint64_t>(left, chunkFrames));
            const sf_count_t got = floating ? sf_readf_float(opened.file.get(), floats.data(), wanted)
                                            : sf_readf_int(opened.file.get(), integers.data(), wanted);
            state_->position += std::uint64_t(std::max<sf_count_t>(got, 0));
            for (sf_count_t f = 0; f < got; ++f) {
                const std::size_t at = std::size_t(f) * channels + taken;
                reducer.push(floating ? fromFloat(floats[at]) : fromInteger(integers[at], eightBit), part.samples);
            }
            if (got < wanted) {
                if (sf_error(opened.file.get()) != SF_ERR_NO_ERROR)
                    part.error = QStringLiteral("could not be read: ") + QString::fromUtf8(sf_strerror(opened.file.get()));
                else
                    part.endedEarly = true;
                break;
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
