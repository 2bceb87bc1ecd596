// xdg_data_home_test.cpp -- the XDG rules for the user's data and state folders.
#include "platform/posix/xdg_data_home.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks that the state and data folders follow one rule: an absolute XDG value is taken as it is,
// while an unset, empty or relative one gives way to a fixed subfolder of the home folder. With no
// home folder either, there is no result.
TEST(XdgStateHome, FollowsTheSameRulesUnderLocalState) {
  EXPECT_EQ(XdgStateHome("/state", "/home/u").value_or(""), "/state");
  EXPECT_EQ(XdgStateHome("", "/home/u").value_or(""), "/home/u/.local/state");
  EXPECT_EQ(XdgStateHome("relative", "/home/u").value_or(""), "/home/u/.local/state");
  EXPECT_FALSE(XdgStateHome(nullptr, "").has_value());
}

TEST(XdgDataHome, FollowsTheXdgRulesWithAnEmptyValueAsUnset) {
  const struct {
    const char* xdgDataHome;
    const char* home;
    const char* folder;  // null for none
  } cases[] = {
      {"/data", "/home/u", "/data"},
      {nullptr, "/home/u", "/home/u/.local/share"},
      {"", "/home/u", "/home/u/.local/share"},
      {"relative/data", "/home/u", "/home/u/.local/share"},
      {"/data", nullptr, "/data"},
      {"", "", nullptr},
      {nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto folder = XdgDataHome(c.xdgDataHome, c.home);
    // Tested apart because value_or("") would make an empty path look the same as none.
    if (c.folder == nullptr) {
      EXPECT_FALSE(folder.has_value()) << *folder;
    } else {
      EXPECT_EQ(folder.value_or(""), c.folder);
    }
  }
}

}  // namespace
}  // namespace platform
