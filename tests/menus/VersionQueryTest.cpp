/*
 * Tests the pure helpers behind the version check: building the query value sent to the version
 * server, reading the operating system version from its text, deciding whether a reply body offers
 * a version, and wording the offer. None of them touch the network or settings, so each test calls
 * a helper with fixed input and compares the result.
 */
#include "app/VersionQuery.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Each expected value is the four-digit program number, three version digits, "M", then two digits
// each of OS major and minor. For example, 1530 with version 1.0.0 and OS 13.6 gives "1530" +
// "100" + "M" + "13" + "06". A skipped dotless version larger than 100 puts its first three digits
// in place of the version digits.
TEST(VersionQuery, QueryValueTable) {
    const struct {
        std::int64_t skipped;
        int osMajor, osMinor;
        const char* expected;
    } cases[] = {
        {0, 10, 15, "1530100M1015"},
        {0, 13, 6, "1530100M1306"},
        {101, 10, 15, "1530101M1015"},   // a skipped 1.0.1
        {1010, 10, 15, "1530101M1015"},  // a skipped 1.0.10: its first three digits
        {20, 10, 15, "1530100M1015"},    // a skipped 2.0 is not above 100
        {100, 10, 15, "1530100M1015"},
        {0, 2024, 1, "1530100M2024"},    // an oversized version is cut to four characters
        {0, 0, 0, "1530100M0000"},
    };
    for (const auto& c : cases) {
        // The three numbers after the program number are this program's version 1.0.0, which the
        // expected "100" after "1530" reflects.
        const VersionQueryFields f = versionQueryFields(1530, 1, 0, 0, c.skipped, c.osMajor, c.osMinor);
        EXPECT_EQ(f.value(), QString::fromLatin1(c.expected)) << c.skipped << " " << c.osMajor << "." << c.osMinor;
    }
    // The program number is padded with leading zeros to four characters.
    EXPECT_EQ(versionQueryFields(7, 1, 0, 0, 0, 10, 15).programNumber, QStringLiteral("0007"));
}

// Only the first two dotted groups count. A missing minor is 0, and text that is not a number
// gives 0.0.
TEST(VersionQuery, OperatingSystemVersionFromItsText) {
    const struct {
        const char* text;
        int major, minor;
    } cases[] = {{"10.15", 10, 15}, {"24.04", 24, 4}, {"12", 12, 0}, {"unknown", 0, 0}, {"", 0, 0}, {"13.6.1", 13, 6}};
    for (const auto& c : cases) {
        const OsVersion v = osVersionOf(QString::fromLatin1(c.text));
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
    }
}

// The dotless number joins the groups after dropping their leading zeros, so "01.00.001" becomes
// 1, 0, 1 and then 101. A version has at most four groups of at most four digits each, which is
// why 9999.9999.9999.9999 passes and 12345 fails. It must also be the first word of the body.
TEST(VersionQuery, ReplyTable) {
    const struct {
        const char* body;
        bool offer;
        const char* version;
        std::int64_t dotless;
    } cases[] = {
        {"LATEST", false, "", 0},
        {"LATEST and more words", false, "", 0},
        {"LATEST\n", false, "", 0},
        {"latest", false, "", 0},
        {"1.0.1", true, "1.0.1", 101},
        {"1.0.2 is out", true, "1.0.2", 102},
        {"1.0.10", true, "1.0.10", 1010},
        {"2.0", true, "2.0", 20},
        {"12", true, "12", 12},
        // Leading zeros of a group are no part of the number.
        {"01.00.001", true, "01.00.001", 101},
        {"1.00.10", true, "1.00.10", 1010},
        {"0000.0000.0000.0001", true, "0000.0000.0000.0001", 1},
        // Only a word of digits and dots is a version.
        {"", false, "", 0},
        {" 1.0.3", false, "", 0},
        // Trailing white space is no part of the version.
        {"1.0.3\n", true, "1.0.3", 103},
        {"1.0.3\r\n", true, "1.0.3", 103},
        {"1.0.3\t \r\n", true, "1.0.3", 103},
        {"1.0.3\r\n more", true, "1.0.3", 103},
        {"LATEST\r\n", false, "", 0},
        {"\r\n", false, "", 0},
        // A few groups of a few digits, whose dotless number fits the stored skip.
        {"1.2.3.4", true, "1.2.3.4", 1234},
        {"9999.9999.9999.9999", true, "9999.9999.9999.9999", 9999999999999999},
        {"1.2.3.4.5", false, "", 0},
        {"12345", false, "", 0},
        {"1.0.12345", false, "", 0},
        {"99999999999999999999", false, "", 0},
        {"<html>", false, "", 0},
        {"<!DOCTYPE html><html><body>1.0.1</body></html>", false, "", 0},
        {"<a href=http://example.org/>9.9.9</a>", false, "", 0},
        {"v1.0.1", false, "", 0},
        {"1..0", false, "", 0},
        {".1", false, "", 0},
        {"1.", false, "", 0},
        {"1.0.1-beta", false, "", 0},
    };
    for (const auto& c : cases) {
        const VersionReply reply = parseVersionReply(QString::fromLatin1(c.body));
        EXPECT_EQ(reply.offer, c.offer) << c.body;
        if (c.offer) {
            EXPECT_EQ(reply.version, QString::fromLatin1(c.version)) << c.body;
            EXPECT_EQ(reply.dotless, c.dotless) << c.body;
        }
    }
}

// 1500 groups is far past the four-group limit, and such a reply is refused rather than offered.
TEST(VersionQuery, AVeryLongRunOfGroupsIsNoVersion) {
    QStringList groups;
    for (int i = 0; i < 1500; ++i)
        groups << QStringLiteral("9");
    EXPECT_FALSE(parseVersionReply(groups.join(QLatin1Char('.'))).offer);
}

// The version text is placed into the sentence unchanged.
TEST(VersionQuery, OfferMessage) {
    EXPECT_EQ(updateOfferMessage(QStringLiteral("1.0.1")),
              QStringLiteral("A new version of this program, 1.0.1, is now available. Would you like your web browser "
                             "to open the download page so you can get a copy?"));
}

}  // namespace
