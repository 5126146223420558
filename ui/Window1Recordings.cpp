#include "ui/Window1.h"

// The queue of recordings decoded in parts.

void Window1::DecodeNextAudioFile() {}
