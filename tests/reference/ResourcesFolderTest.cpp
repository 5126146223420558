#include "reference/ResourcesFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An executable in <root>/lib/kestrun/bin whose installed data lie in
// <root>/share/kestrun, with the folders each case makes.
struct Layout {
    const char* name;
    bool applicationResources;  // <root>/lib/kestrun/Resources
    bool installedData;         // <root>/share/kestrun
    const char* expected;       // relative to <root>
};

class ResourcesFolder : public ::testing::TestWithParam<Layout> {};

TEST_P(ResourcesFolder, PrefersTheApplicationFolderThenTheInstalledDataFolder) {
    const Layout& layout = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("lib/kestrun/bin")));
    if (layout.applicationResources) {
        ASSERT_TRUE(dir.mkpath(QStringLiteral("lib/kestrun/Resources")));
    }
    if (layout.installedData) {
        ASSERT_TRUE(dir.mkpath(QStringLiteral("share/kestrun")));
    }
    EXPECT_EQ(resourcesFolderOf(dir.filePath(QStringLiteral("lib/kestrun/bin")), QStringLiteral("../../../share/kestrun")),
              QDir::cleanPath(dir.filePath(QString::fromUtf8(layout.expected))));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ResourcesFolder,
                         ::testing::Values(Layout{"BuildTree", true, false, "lib/kestrun/Resources"},
                                           Layout{"Installed", false, true, "share/kestrun"},
                                           Layout{"Both", true, true, "lib/kestrun/Resources"},
                                           Layout{"Neither", false, false, "lib/kestrun/Resources"}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

}  // namespace
