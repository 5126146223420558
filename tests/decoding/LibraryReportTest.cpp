#include "decoding/CallFailures.h"
#include "decoding/LibraryLog.h"
#include "decoding/SignalLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CallFailures, AFailureIsToldOnceUntilTheCallSucceedsAgain) {
    const struct {
        const char* call;
        std::int64_t result;
        const char* told;
    } steps[] = {
        {"GetSitorBStatus", 0, ""},
        {"GetSitorBStatus", -1, "The signal library refused GetSitorBStatus (result -1)"},
        {"GetSitorBStatus", -1, ""},
        {"GetSitorBStatus", -2, ""},
        {"GetSitorBToneData", -3, "The signal library refused GetSitorBToneData (result -3)"},
        {"GetSitorBStatus", 0, ""},
        {"GetSitorBStatus", -1, "The signal library refused GetSitorBStatus (result -1)"},
        {"GetSitorBToneData", -3, ""},
        {"GetAcarsInputVolume", SignalLibrary::kFunctionNotFound,
         "Function not found: GetAcarsInputVolume ("},
        {"GetAcarsInputVolume", SignalLibrary::kFunctionNotFound, ""},
    };
    // A library that loads but lacks functions; one that cannot be loaded
    // at all is not told call by call.
    SignalLibrary partial{QStringLiteral(KESTRUN_PARTIAL_TESTLIB_PATH)};
    CallFailures failures;
    int step = 0;
    for (const auto& s : steps) {
        const std::string told = failures.note(QString::fromLatin1(s.call), s.result, partial).toStdString();
        // A missing function's line goes on with the library's file.
        if (s.result == SignalLibrary::kFunctionNotFound && *s.told != '\0')
            EXPECT_EQ(told.rfind(s.told, 0), 0u) << "step " << step++ << ": " << told;
        else
            EXPECT_EQ(told, s.told) << "step " << step++;
    }
}

// What reached Qt's logging, as "category level: message".
std::vector<std::string>& logged() {
    static std::vector<std::string> lines;
    return lines;
}

void keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const char* level = type == QtDebugMsg ? "debug" : type == QtInfoMsg ? "info" : "other";
    logged().push_back(std::string(context.category) + " " + level + ": " + message.toStdString());
}

class LibraryLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        logged().clear();
        previous_ = qInstallMessageHandler(keep);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }

    static void log(const std::string& text, bool startUp = false) {
        logLibraryText(text.data(), std::int64_t(text.size()), startUp);
    }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(LibraryLogTest, EachLineGoesOutUnderTheLibrarysCategory) {
    QLoggingCategory::setFilterRules(QStringLiteral("kestrun.library.debug=true"));
    const struct {
        const char* name;
        std::string text;
        bool startUp;
        std::vector<std::string> lines;
    } cases[] = {
        {"the library's own lines as info",
         "2026-12-13 06:51:52 UTC decoder 0: locked\n2026-12-13 06:51:53 UTC SetInputGain refused: gain\n",
         false,
         {"kestrun.library info: 2026-12-13 06:51:52 UTC decoder 0: locked",
          "kestrun.library info: 2026-12-13 06:51:53 UTC SetInputGain refused: gain"}},
        {"the chatter of ALSA and JACK as debug",
         "2026-12-13 06:51:52 UTC ALSA: Unknown PCM cards.pcm.rear\n? JACK: cannot connect\n", false,
         {"kestrun.library debug: 2026-12-13 06:51:52 UTC ALSA: Unknown PCM cards.pcm.rear",
          "kestrun.library debug: ? JACK: cannot connect"}},
        {"what start-up said as debug", "2026-12-13 06:51:52 UTC started 1 decoders\n", true,
         {"kestrun.library debug: 2026-12-13 06:51:52 UTC started 1 decoders"}},
        {"empty lines and a last line without its end", "\n\nfirst\n\nlast", false,
         {"kestrun.library info: first", "kestrun.library info: last"}},
        {"nothing", "", false, {}},
    };
    for (const auto& c : cases) {
        logged().clear();
        log(c.text, c.startUp);
        EXPECT_EQ(logged(), c.lines) << c.name;
    }
    logged().clear();
    logLibraryText(nullptr, 5, false);
    logLibraryText("x", -1, false);
    EXPECT_TRUE(logged().empty());
}

TEST_F(LibraryLogTest, TheLoggingRulesDecideWhatShows) {
    const std::string text = "2026-12-13 06:51:52 UTC ALSA: Unknown PCM\n2026-12-13 06:51:53 UTC decoder 0: locked\n";
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {"kestrun.library info: 2026-12-13 06:51:53 UTC decoder 0: locked"}},
        {"kestrun.library=false", {}},
        {"kestrun.library.info=false", {}},
    };
    for (const auto& [rules, lines] : cases) {
        QLoggingCategory::setFilterRules(QString::fromLatin1(rules));
        logged().clear();
        log(text);
        EXPECT_EQ(logged(), lines) << rules;
    }
}

}  // namespace
