/*
 * Writes a file inside a temporary directory's subfolder and reads it back.
 */
#include <gtest/gtest.h>
#include "QVTestSupport.h"
TEST(Skeleton, TempDir) { qvtest::TempDir d; EXPECT_TRUE(qvtest::WriteFile(d / "a/b.txt", "x")); EXPECT_EQ(qvtest::ReadFile(d / "a/b.txt"), "x"); }
