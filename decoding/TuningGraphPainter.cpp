#include "decoding/TuningGraphPainter.h"

#include "common/NumberPattern.h"
#include "decoding/Afc.h"
#include "decoding/GraphColours.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kUnitsPerPixel = 8;
constexpr int kTickTop = 50;
constexpr int kTickStepHz = 100;
// The ticks stand every 100 Hz across the tone data: from 100 Hz up to its top bin (2,490 Hz).
constexpr int kTopHz = int((ToneData::kBins - 1) * ToneData::kBinHz);
constexpr int kTextX = 10;
constexpr int kTextBaseline = 20;

// A vertical line from (x, top) down to the bottom edge at y = 60, drawn as
// the pixels that fall inside the grid. Columns off the grid are cut off.
void drawColumn(QPainter& painter, std::int64_t x, int top, const QColor& colour) {
    if (x < 0 || x >= kSpectrumWidth || top >= kSpectrumHeight)
        return;
    painter.fillRect(int(x), top, 1, kSpectrumHeight - top, colour);
}

}  // namespace

int spectrumShift(double afcOffsetHz) {
    return int(std::trunc(afcOffsetHz / ToneData::kBinHz));
}

QString spectrumText(const SpectrumView& view) {
    const TonesOnScale onScale = tonesOnScale(view.centreFrequency);
    if (!onScale.mark && !onScale.space)
        return QStringLiteral("Tones off scale");
    if (!onScale.space)
        return QStringLiteral("Space tone off scale");
    if (!onScale.mark)
        return QStringLiteral("Mark tone off scale");
    QString text = QString::number(std::llround(view.peakXFiltered * ToneData::kBinHz));
    if (view.useAfc)
        text += QLatin1Char(' ') + formatNumber(view.afcOffset, QStringLiteral("-##.00"));
    return text;
}

void paintSpectrum(QPainter& painter, QSize canvas, const ToneData& tones, const SpectrumView& view) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, canvas.width(), canvas.height(), toQColor(view.background));

    const QColor graph = toQColor(view.graph);
    for (int b = 0; b < ToneData::kBins; ++b) {
        const int h = int(std::min<std::uint32_t>(tones.magnitude(b) / kUnitsPerPixel, kSpectrumHeight));
        drawColumn(painter, b, kSpectrumHeight - h, graph);
    }

    const int shift = spectrumShift(view.afcOffset);
    const QColor inverse = toQColor(inverseColour(view.graph));
    for (int f = kTickStepHz; f <= kTopHz; f += kTickStepHz)
        drawColumn(painter, binOfFrequency(f) + shift, kTickTop, inverse);
    drawColumn(painter, markBin(view.centreFrequency) + shift, 0, inverse);
    drawColumn(painter, spaceBin(view.centreFrequency) + shift, 0, inverse);

    painter.setPen(graph);
    painter.drawText(kTextX, kTextBaseline, spectrumText(view));
    painter.restore();
}
