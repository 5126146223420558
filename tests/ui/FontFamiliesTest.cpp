/*
 * Checks that the font menu list drops a trailing bracketed foundry from each installed name and
 * keeps each family once, in first-seen order; brackets inside a name, alone, or left unclosed
 * stay in the name.
 */
#include "ui/FontFamilies.h"

#include <gtest/gtest.h>

namespace {

TEST(FontFamilies, EachFamilyOnceWithoutItsFoundries) {
    const QStringList installed = {
        QStringLiteral("C059 [urw]"),   QStringLiteral("DejaVu Sans"), QStringLiteral("C059 [UKWN]"),
        QStringLiteral("Noto [a] Sans"), QStringLiteral("[x]"),         QStringLiteral("DejaVu Sans"),
        QStringLiteral("Mono [b"),
    };
    EXPECT_EQ(fontMenuFamilies(installed),
              (QStringList{QStringLiteral("C059"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto [a] Sans"),
                           QStringLiteral("[x]"), QStringLiteral("Mono [b")}));
    EXPECT_TRUE(fontMenuFamilies({}).isEmpty());
}

}  // namespace
