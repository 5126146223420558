// The device lists of both back ends as their threads last listed them: the
// counter that tells the application of a change moves only on a change
// (of either list or of the server's state), and a device still in use stays
// listed after its back end no longer lists it, numbered with the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceLists.h"

namespace {

vz::SoundDevice source(const std::string& sourceName, const std::string& name) {
    vz::SoundDevice device;
    device.backend = vz::SoundBackend::Pulse;
    device.sourceName = sourceName;
    device.name = name;
    device.inputChannels = 2;
    return device;
}

vz::SoundDevice portAudioInput(int index, const std::string& name) {
    vz::SoundDevice device;
    device.portAudioIndex = index;
    device.name = name;
    device.inputChannels = 1;
    return device;
}

std::vector<std::string> namesOf(const std::vector<vz::SoundDevice>& devices) {
    std::vector<std::string> names;
    for (const auto& device : devices) names.push_back(device.name + "#" + std::to_string(device.inputId));
    return names;
}

using Server = vz::DeviceLists::Server;

TEST(DeviceLists, TheCounterMovesOnlyWhenAListOrTheServerChanges) {
    vz::DeviceLists lists;
    const vz::SoundDevice alpha = source("a", "Alpha"), bravo = source("b", "Bravo");
    const struct {
        const char* what;
        void (*change)(vz::DeviceLists&, const vz::SoundDevice&, const vz::SoundDevice&);
        bool moves;
    } steps[] = {
        {"first PortAudio list", [](auto& l, auto&, auto&) { l.setPortAudio({portAudioInput(0, "hw")}); }, true},
        {"the same again", [](auto& l, auto&, auto&) { l.setPortAudio({portAudioInput(0, "hw")}); }, false},
        {"no server", [](auto& l, auto&, auto&) { l.setServer(Server::None, {}); }, true},
        {"still none", [](auto& l, auto&, auto&) { l.setServer(Server::None, {}); }, false},
        {"the server starts", [](auto& l, auto& a, auto&) { l.setServer(Server::Answers, {a}); }, true},
        {"listed again unchanged", [](auto& l, auto& a, auto&) { l.setServer(Server::Answers, {a}); }, false},
        {"a source comes", [](auto& l, auto& a, auto& b) { l.setServer(Server::Answers, {a, b}); }, true},
        {"a source goes", [](auto& l, auto&, auto& b) { l.setServer(Server::Answers, {b}); }, true},
    };
    for (const auto& step : steps) {
        const std::uint32_t before = lists.changes();
        step.change(lists, alpha, bravo);
        EXPECT_EQ(lists.changes() != before, step.moves) << step.what;
    }
    EXPECT_EQ(lists.server(), Server::Answers);
}

TEST(DeviceLists, ADeviceInUseStaysListedWhenItsBackEndNoLongerListsIt) {
    vz::DeviceLists lists;
    lists.setPortAudio({portAudioInput(0, "hw")});
    lists.setServer(Server::None, {});
    const vz::SoundDevice gone = source("gone", "Gone"), listed = source("kept", "Kept");
    lists.setServer(Server::Answers, {listed});
    EXPECT_EQ(namesOf(lists.merged({})), (std::vector<std::string>{"hw#0", "Kept#1"}));
    EXPECT_EQ(namesOf(lists.merged({gone, listed})), (std::vector<std::string>{"hw#0", "Kept#1", "Gone#2"}))
        << "the device in use follows the listed ones, once";
}

}  // namespace
