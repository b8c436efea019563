// Joining a folder and a name with exactly one separator.
#include <gtest/gtest.h>

#include "common/files/paths.h"

// Compares joined paths with the expected text: a slash is added only where the folder doesn't
// already end in one, and an empty name still gets it.
TEST(JoinPath, OneSeparatorBetweenFolderAndName) {
  const struct {
    const char* folder;
    const char* name;
    const char* expected;
  } cases[] = {
      {"/", "test", "/test"},
      {"/home/user", "wave.csv", "/home/user/wave.csv"},
      {"/home/user/", "wave.csv", "/home/user/wave.csv"},
      {"/data", "", "/data/"},
      {"/データ", "地震波.txt", "/データ/地震波.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(sway::JoinPath(c.folder, c.name), c.expected);
}
