#pragma once

#include <QString>

#include <cstdint>

// The update query and its reply. The query value is twelve characters: the
// program number (4), the version digits (3), the operating-system code (1)
// and the operating-system version (4).

struct VersionQueryFields {
    QString programNumber;
    QString version;
    QString os;
    QString osVersion;

    QString value() const { return programNumber + version + os + osVersion; }
};

// The fields for the program's version, or the skipped version when that is
// the greater number, each cut to its width.
VersionQueryFields versionQueryFields(int programNumber, int major, int minor, int bug,
                                      std::int64_t lastUpdateCheckVersion, int osMajor, int osMinor);

inline constexpr char kVersionQueryPath[] = "/version/versionb.html";

// The operating system's major and minor version, 0 where unknown.
struct OsVersion {
    int major = 0;
    int minor = 0;
};
OsVersion osVersionOf(const QString& productVersion);

// What a reply body asks for: the offer of a version when its first word
// (the text before the first blank, without trailing white space) is a
// version number of at most four dot-separated groups of at most four
// digits; nothing for "LATEST" or any other word.
struct VersionReply {
    bool offer = false;
    QString version;            // the first word
    std::int64_t dotless = 0;   // its groups without leading zeros, joined: 01.00.001 gives 101
};
VersionReply parseVersionReply(const QString& body);

QString updateOfferMessage(const QString& version);
