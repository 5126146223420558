#include "app/NavAreas.h"
#include "reference/NavAreaPicture.h"
#include "reference/SkedList.h"
#include "reference/SkedParser.h"
#include "reference/SkedText.h"

#include <gtest/gtest.h>

namespace {

// The schedule files and the map as they ship.
class ShippedData : public ::testing::Test {
protected:
    static QString folder() { return QStringLiteral(KESTRUN_SHIPPED_DATA); }

    // Each band's UTC cells must rise, or the jump to the current time lands wrong.
    static void expectRisingTimes(const std::vector<SkedRow>& rows, const char* band) {
        for (std::size_t i = 1; i < rows.size(); ++i)
            ASSERT_LE(rows[i - 1][1], rows[i][1]) << band << " row " << i;
    }

    SkedTextCache hf{QStringLiteral("hf-sked.txt"), folder};
    SkedTextCache mf{QStringLiteral("mf-sked.txt"), folder};
};

TEST_F(ShippedData, EveryLineIsAnEntryWithAKnownNavArea) {
    std::vector<SkedEntryClass> mfSkeds;
    const SkedReadOutcome mfOutcome = appendMfEntries(mf.text(), mfSkeds);
    EXPECT_GT(mfOutcome.accepted, 1000u);
    EXPECT_EQ(mfOutcome.skipped, 1u);  // the empty line after the final LF
    const QStringList labels = navAreaLabels();
    for (const SkedEntryClass& e : mfSkeds) {
        EXPECT_TRUE(labels.contains(e.navarea)) << e.location.toStdString();
        EXPECT_TRUE(e.frequency == 518.0 || e.frequency == 490.0) << e.location.toStdString();
        EXPECT_FALSE(e.id.isEmpty());
        EXPECT_LT(e.time % 100, 60);
        EXPECT_LT(e.time, 2400);
    }

    std::vector<SkedEntryClass> hfSkeds;
    const SkedReadOutcome hfOutcome = appendHfEntries(hf.text(), hfSkeds);
    EXPECT_GT(hfOutcome.accepted, 50u);
    EXPECT_EQ(hfOutcome.skipped, 1u);
    for (const SkedEntryClass& e : hfSkeds)
        EXPECT_GT(e.frequency, 3000.0) << e.location.toStdString();

    expectRisingTimes(bandRows(kBand518, mfSkeds, hfSkeds, {}), "518 kHz");
    expectRisingTimes(bandRows(kBandOtherMf, mfSkeds, hfSkeds, {}), "Other MF");
    expectRisingTimes(bandRows(kBandHf, mfSkeds, hfSkeds, {}), "HF");
}

TEST_F(ShippedData, TheMapPictureLoads) {
    NavAreaPicture picture(folder);
    EXPECT_FALSE(picture.picture().isNull());
    EXPECT_GT(picture.picture().width(), 600);
}

}  // namespace
