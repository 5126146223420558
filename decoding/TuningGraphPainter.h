#pragma once

#include "common/Colour.h"
#include "decoding/ToneData.h"

#include <QSize>
#include <QString>

#include <cstdint>

class QPainter;

// What one decoder's tuning spectrum shows besides the tone data.
struct SpectrumView {
    Colour background;
    Colour graph;
    std::int64_t centreFrequency = 0;
    bool useAfc = false;
    double afcOffset = 0.0;      // Hz
    double peakXFiltered = 0.0;  // tone data bins
};

// The spectrum is drawn one pixel column per tone data bin, 60 pixels high.
constexpr int kSpectrumWidth = ToneData::kBins;
constexpr int kSpectrumHeight = 60;

// Bars of the magnitudes, 100-Hz ticks and the two tone markers shifted by
// the AFC offset, and the AFC figures as text; the whole canvas is filled.
void paintSpectrum(QPainter& painter, QSize canvas, const ToneData& tones, const SpectrumView& view);

// Pixels the ticks and markers move: the AFC offset in bins, toward zero.
int spectrumShift(double afcOffsetHz);

// The measured offset in Hz rounded to a whole number, then, with AFC on, a
// blank and the offset sent: "25 25.00". While a tone lies above (or below)
// the spectrum, nothing is measured, and the text says which tone is off the
// scale instead: "Space tone off scale", "Tones off scale".
QString spectrumText(const SpectrumView& view);
