#include "SoundSystemMessages.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "DiagnosticLog.h"

namespace vz {

namespace {

std::mutex logMutex;
DiagnosticLog* target = nullptr;  // the log of the living instance

void addLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    if (target) target->add(line);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void alsaMessage(const char* file, int line, const char* function, int error, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::string entry = std::string("ALSA: ") + text;
    while (!entry.empty() && (entry.back() == '\n' || entry.back() == ' ')) entry.pop_back();
    if (error != 0) entry += std::string(": ") + snd_strerror(error);
    entry += " (" + std::string(function ? function : "?") + ", " + (file ? file : "?") + ":" + std::to_string(line) + ")";
    addLine(entry);
}
#pragma GCC diagnostic pop

void jackMessage(const char* text) { addLine(std::string("JACK: ") + (text ? text : "")); }

}  // namespace

SoundSystemMessages::SoundSystemMessages(DiagnosticLog& log) {
    std::lock_guard lock(logMutex);
    target = &log;
    snd_lib_error_set_handler(alsaMessage);
    jack_set_error_function(jackMessage);
    jack_set_info_function(jackMessage);
}

// The defaults come back so that no handler points into this library once it is unloaded.
SoundSystemMessages::~SoundSystemMessages() {
    std::lock_guard lock(logMutex);
    snd_lib_error_set_handler(nullptr);
    jack_set_error_function(nullptr);
    jack_set_info_function(nullptr);
    target = nullptr;
}

}  // namespace vz
