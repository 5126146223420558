// Starting the workers for n decoders limits live input to decoders 0..n-1:
// an input start that comes after the limit is refused before any device
// is opened, so no stream is left feeding a decoder without a worker.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "CaptureManager.h"
#include "DecoderSlot.h"
#include "DiagnosticLog.h"

namespace {

TEST(CaptureManager, InputForADecoderPastTheLimitIsRefused) {
    auto log = std::make_shared<vz::DiagnosticLog>(100000);
    std::array<std::unique_ptr<vz::DecoderSlot>, VZ_MAX_DECODERS> owned;
    std::array<vz::DecoderSlot*, VZ_MAX_DECODERS> slots{};
    for (std::size_t d = 0; d < owned.size(); ++d) slots[d] = (owned[d] = std::make_unique<vz::DecoderSlot>()).get();
    vz::CaptureManager capture(log, slots);

    capture.limitDecoders(3);
    EXPECT_FALSE(capture.start(0, 3, 0));
    EXPECT_FALSE(capture.start(0, VZ_MAX_DECODERS - 1, 0));
    std::vector<char> text(100000);
    log->take(text.data(), text.size());
    const std::string lines = text.data();
    EXPECT_NE(lines.find("decoder 3: no input, only 3 decoders run"), std::string::npos) << lines;
    EXPECT_NE(lines.find("decoder 7: no input, only 3 decoders run"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("sound"), std::string::npos) << "no device was looked at: " << lines;
}

}  // namespace
