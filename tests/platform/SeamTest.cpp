// Every seam of the program has one shape (platform/Seam.h); the Data directory stands for all
// of them here. What a setter returns puts the state before it back, overrides nest, and an
// empty handler is the real behaviour.

#include "platform/AppPaths.h"
#include "tests/support/ScopedOverride.h"

#include <gtest/gtest.h>
#include <string>

using testing_support::ScopedOverride;

TEST(SeamTest, OverridesLastForTheirScopeAndUnwindInOrder)
{
    const auto dataDir = [] { return platform::dataDir().toStdString(); };
    const std::string real = (platform::applicationDir() + QStringLiteral("/Data/")).toStdString();
    ASSERT_EQ(dataDir(), real);
    {
        const ScopedOverride outer(&platform::setDataDirHandler,
                                   [] { return QStringLiteral("/outer"); });
        EXPECT_EQ(dataDir(), "/outer/");
        {
            const ScopedOverride inner(&platform::setDataDirHandler,
                                       [] { return QStringLiteral("/inner/"); });
            EXPECT_EQ(dataDir(), "/inner/");
            {
                const ScopedOverride realAgain(&platform::setDataDirHandler, {});
                EXPECT_EQ(dataDir(), real);
            }
            EXPECT_EQ(dataDir(), "/inner/");
        }
        EXPECT_EQ(dataDir(), "/outer/");
    }
    EXPECT_EQ(dataDir(), real);
}
