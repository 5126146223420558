#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 16-bit PCM as a canonical WAV file (channels interleaved); false on a write error.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& interleaved, int channels, int sampleRate);
