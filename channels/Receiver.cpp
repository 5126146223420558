/*
 * Sets up the receiver and its channels: channels are added first, one per decoder number; Open
 * then hands their display buffers to the library and lists devices; Start creates the library's
 * background thread for that many channels and begins the 250 ms tick.
 */
#include "channels/Receiver.h"

#include "decoding/SignalLibrary.h"

Receiver::Receiver(SignalLibrary& library, const UtcClock& clock, SettingsStore& settings)
    : library_(library), clock_(clock), settings_(settings), logs_(clock),
      recordings_(library, clock, settings, *this, *this) {
    timer1Second_.setInterval(1000);
    connect(&timer1Second_, &QTimer::timeout, this, [this] { Timer1Second_Action(); });
    timer1Second_.start();

    timer1_.setInterval(250);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

DecoderChannel& Receiver::AddChannel() {
    // The count before adding is the new decoder number, so numbers run 0, 1, 2 in call order.
    const int decoder = channelCount();
    auto& channel =
        *channels_.emplace_back(std::make_unique<DecoderChannel>(decoder, library_, clock_, settings_, logs_));
    // The recording player sees every status block this channel reads, under its decoder number.
    connect(&channel, &DecoderChannel::statusRead, this,
            [this, decoder](const DecoderStatus& status) { recordings_.followPlayback(decoder, status); });
    return channel;
}

void Receiver::Open() {
    for (const auto& channel : channels_)
        channel->RegisterDisplayBuffer();
    GetSoundDevices();
}

void Receiver::Start() {
    std::vector<std::uint8_t> startBlock(kThreadStartBlockBytes, 0);
    ReportLibraryResult(QStringLiteral("CreateSitorBBackgroundThread"),
                        library_.CreateSitorBBackgroundThread(startBlock.data(), channelCount(), 0));
    timer1_.start();
}
