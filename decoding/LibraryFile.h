#pragma once

#include <QString>

// What can be wrong with the signal library's file, found before the loader
// maps it: the loader maps the file's parts into memory, and a part that the
// file, cut short, no longer holds kills the program (SIGBUS) instead of
// failing the load.
enum class LibraryFileFault {
    None,
    Missing,        // no file at the path
    Unreadable,     // there, but it cannot be read
    Empty,          // no bytes at all
    NotALibrary,    // not a shared library (no ELF header, or not a shared object)
    CutShort,       // its headers name parts beyond its end
    OtherComputer,  // made for another processor or word size
};

// The fault of the file at the path, checked against the running program's
// own processor and word size.
LibraryFileFault libraryFileFault(const QString& path);

// The listener's line for a library that cannot be used: which file, what is
// wrong with it, and that reinstalling Kestrun mends it. `loaderError` is
// the loader's own reason, said when the file itself passed the checks.
QString libraryFileProblemText(const QString& path, LibraryFileFault fault, const QString& loaderError = {});
