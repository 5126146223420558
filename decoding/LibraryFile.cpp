#include "decoding/LibraryFile.h"

#include <QFile>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <elf.h>
#include <link.h>

namespace {

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// Whether `count` entries of `entrySize` bytes from `offset` lie inside a
// file of `fileSize` bytes, without overflow.
bool inside(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize, std::uint64_t fileSize) {
    if (offset > fileSize)
        return false;
    return entrySize == 0 || count <= (fileSize - offset) / entrySize;
}

template <typename T>
std::optional<T> readAt(QFile& file, std::uint64_t offset) {
    T value{};
    if (!file.seek(qint64(offset)) || file.read(reinterpret_cast<char*>(&value), sizeof value) != qint64(sizeof value))
        return std::nullopt;
    return value;
}

template <typename T>
std::optional<std::vector<T>> readTable(QFile& file, std::uint64_t offset, std::uint64_t count) {
    std::vector<T> table(count);
    const qint64 bytes = qint64(count * sizeof(T));
    if (!file.seek(qint64(offset)) || file.read(reinterpret_cast<char*>(table.data()), bytes) != bytes)
        return std::nullopt;
    return table;
}

// The processor the running program is built for, as its own file says;
// none when that cannot be read.
std::optional<std::uint16_t> nativeMachine() {
    static const std::optional<std::uint16_t> machine = [] () -> std::optional<std::uint16_t> {
        QFile self(QStringLiteral("/proc/self/exe"));
        if (!self.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto header = readAt<ElfW(Ehdr)>(self, 0);
        return header ? std::optional<std::uint16_t>(header->e_machine) : std::nullopt;
    }();
    return machine;
}

// The segments and sections must lie inside the file.
LibraryFileFault partsFault(QFile& file, const ElfW(Ehdr)& header, std::uint64_t size) {
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0)
        return LibraryFileFault::NotALibrary;
    if (!inside(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), size))
        return LibraryFileFault::CutShort;
    const auto segments = readTable<ElfW(Phdr)>(file, header.e_phoff, header.e_phnum);
    if (!segments)
        return LibraryFileFault::CutShort;
    for (const ElfW(Phdr)& segment : *segments)
        if (!inside(segment.p_offset, 1, segment.p_filesz, size))
            return LibraryFileFault::CutShort;
    if (header.e_shoff == 0)
        return LibraryFileFault::None;
    if (header.e_shentsize != sizeof(ElfW(Shdr)))
        return LibraryFileFault::NotALibrary;
    if (!inside(header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr)), size))
        return LibraryFileFault::CutShort;
    const auto sections = readTable<ElfW(Shdr)>(file, header.e_shoff, header.e_shnum);
    if (!sections)
        return LibraryFileFault::CutShort;
    for (const ElfW(Shdr)& section : *sections)
        if (section.sh_type != SHT_NOBITS && !inside(section.sh_offset, 1, section.sh_size, size))
            return LibraryFileFault::CutShort;
    return LibraryFileFault::None;
}

}  // namespace

LibraryFileFault libraryFileFault(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return LibraryFileFault::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return LibraryFileFault::Unreadable;
    const std::uint64_t size = std::uint64_t(file.size());
    if (size == 0)
        return LibraryFileFault::Empty;
    unsigned char ident[EI_NIDENT] = {};
    if (file.read(reinterpret_cast<char*>(ident), EI_NIDENT) != EI_NIDENT || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return LibraryFileFault::NotALibrary;
    if (ident[EI_CLASS] != kNativeClass || ident[EI_DATA] != kNativeData)
        return LibraryFileFault::OtherComputer;
    const auto header = readAt<ElfW(Ehdr)>(file, 0);
    if (!header)
        return LibraryFileFault::CutShort;
    if (header->e_type != ET_DYN)
        return LibraryFileFault::NotALibrary;
    if (const auto machine = nativeMachine(); machine && header->e_machine != *machine)
        return LibraryFileFault::OtherComputer;
    return partsFault(file, *header, size);
}

QString libraryFileProblemText(const QString& path, LibraryFileFault fault, const QString& loaderError) {
    QString what;
    switch (fault) {
    case LibraryFileFault::Missing:
        what = QStringLiteral("is missing");
        break;
    case LibraryFileFault::Unreadable:
        what = QStringLiteral("cannot be read");
        break;
    case LibraryFileFault::Empty:
        what = QStringLiteral("is damaged: the file is empty");
        break;
    case LibraryFileFault::NotALibrary:
        what = QStringLiteral("is damaged: the file is not a library");
        break;
    case LibraryFileFault::CutShort:
        what = QStringLiteral("is damaged: the file is cut short");
        break;
    case LibraryFileFault::OtherComputer:
        what = QStringLiteral("is made for another kind of computer");
        break;
    case LibraryFileFault::None:
        what = QStringLiteral("could not be loaded (%1)").arg(loaderError);
        break;
    }
    return QStringLiteral("Kestrun's signal library %1 %2. Reinstalling Kestrun mends this; until then nothing can be "
                          "decoded.")
        .arg(path, what);
}
