/*
 * Expects the design registry to list no pages in this program.
 */
#include <designide/DesignEditors.h>

#include <gtest/gtest.h>

TEST(DesignRegistry, Exists) { EXPECT_TRUE(vcl::DesignRegistry().Pages().empty()); }
