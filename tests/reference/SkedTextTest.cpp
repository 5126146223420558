#include "reference/SkedText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SkedText : public ::testing::Test {
protected:
    void write(const QByteArray& bytes) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString path() const { return QDir(folder.path()).filePath(QStringLiteral("hf-sked.txt")); }

    QTemporaryDir folder;
    int folderAsked = 0;
    SkedTextCache cache{QStringLiteral("hf-sked.txt"), [this] {
                            ++folderAsked;
                            return folder.path();
                        }};
};

TEST_F(SkedText, ReadsTheFileByteForByteOnce) {
    static const char raw[] = "518\t0000\tA\tB\tC\r\n\xff\x00";
    const QByteArray bytes(raw, sizeof raw - 1);
    write(bytes);
    EXPECT_EQ(cache.text(), bytes);
    write("changed");
    EXPECT_EQ(cache.text(), bytes);
    EXPECT_EQ(folderAsked, 1);
}

TEST_F(SkedText, AFileMissingAtTheFirstRequestStaysEmptyForTheRun) {
    EXPECT_TRUE(cache.text().isEmpty());
    EXPECT_TRUE(cache.loaded());
    write("518\t0000\tA\tB\tC\n");
    EXPECT_TRUE(cache.text().isEmpty());
}

TEST(SkedTextFolder, NoFolderOrAMissingFolderGivesEmptyText) {
    SkedTextCache none(QStringLiteral("hf-sked.txt"), [] { return QString(); });
    EXPECT_TRUE(none.text().isEmpty());
    SkedTextCache missing(QStringLiteral("hf-sked.txt"), [] { return QStringLiteral("/nonexistent/Resources"); });
    EXPECT_TRUE(missing.text().isEmpty());
}

TEST_F(SkedText, AFolderInPlaceOfTheFileGivesEmptyText) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("hf-sked.txt")));
    EXPECT_TRUE(cache.text().isEmpty());
}

}  // namespace
