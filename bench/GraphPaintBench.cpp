// Cost of the two graphs of a decoder pane: eight decoders repaint both four
// times a second, so 64 paints a second must stay a small share of one core.
// Run by hand: bench_graph_paint
#include "decoding/DemodPainter.h"
#include "decoding/TuningGraphPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

double microsecondsPerCall(int calls, const std::function<void()>& paint) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        paint();
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / calls;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::array<std::uint32_t, ToneData::kBins> magnitudes{};
    for (int b = 0; b < ToneData::kBins; ++b)
        magnitudes[std::size_t(b)] = std::uint32_t(b * 37 % 500);
    const ToneData tones(magnitudes);
    const SpectrumView view{Colour(0, 0, 0), Colour(0, 255, 0), 2000, true, 25.0, 2.5};
    QImage spectrumCanvas(kSpectrumWidth, kSpectrumHeight, QImage::Format_RGB32);

    std::array<std::uint8_t, kDemodColumns> levels{};
    for (int i = 0; i < kDemodColumns; ++i)
        levels[std::size_t(i)] = std::uint8_t(i * 7);
    QImage demodCanvas(850, 39, QImage::Format_RGB32);

    constexpr int kCalls = 2000;
    const double spectrum = microsecondsPerCall(kCalls, [&] {
        QPainter painter(&spectrumCanvas);
        paintSpectrum(painter, spectrumCanvas.size(), tones, view);
    });
    const double demod = microsecondsPerCall(kCalls, [&] {
        QPainter painter(&demodCanvas);
        paintDemod(painter, demodCanvas.size(), levels.data(), true, Colour(0, 0, 0), Colour(0, 255, 0));
    });
    constexpr double kPaintsPerSecondEach = 8 * 4;
    std::printf("spectrum paint: %.1f us\ndemodulator paint: %.1f us\n", spectrum, demod);
    std::printf("eight decoders at 4 Hz: %.2f %% of one core\n",
                (spectrum + demod) * kPaintsPerSecondEach / 1e6 * 100.0);
    return 0;
}
