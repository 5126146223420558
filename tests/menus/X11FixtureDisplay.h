#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// Points Qt at the private X server that the x11 fixture started, whose
// folder (argv[1] of the test) holds its display name or the reason to skip.
// Returns the exit status when the test cannot run: 77 to skip, 2 when the
// folder names no display.
inline std::optional<int> useFixtureDisplay(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::filesystem::path dir = argv[1];
    std::string line;
    if (std::ifstream skip(dir / "skip"); skip && std::getline(skip, line)) {
        std::printf("SKIPPED: %s\n", line.c_str());
        return 77;
    }
    std::ifstream display(dir / "display");
    if (!std::getline(display, line))
        return 2;
    qputenv("DISPLAY", QByteArray::fromStdString(line));
    qputenv("QT_QPA_PLATFORM", "xcb");
    return std::nullopt;
}
