// usable_memory_test.cpp -- the memory the process may use, from Linux's files under a made-up
// root: the machine's available memory, and the room the memory cgroups above the process leave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/cache_folder.h"
#include "platform/posix/linux_memory.h"
#include "platform/usable_memory.h"

namespace platform {
namespace {

constexpr uint64_t kGb = uint64_t{1} << 30;

class MadeUpRoot : public testing::Test {
 protected:
  MadeUpRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flyover-memory-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    root_ = pattern;
  }
  ~MadeUpRoot() override { std::filesystem::remove_all(root_); }

  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << text;
  }
  void MemAvailable(uint64_t bytes) {
    Write("proc/meminfo", "MemTotal:       24000000 kB\nMemFree:  100 kB\nMemAvailable:   " +
                              std::to_string(bytes / 1024) + " kB\nBuffers: 5 kB\n");
  }
  uint64_t Usable() { return UsableMemoryBytes(root_ / "proc", root_ / "cgroup"); }

  std::filesystem::path root_;
};

TEST_F(MadeUpRoot, WithoutACgroupLimitTheAvailableMemoryCounts) {
  MemAvailable(8 * kGb);
  Write("proc/self/cgroup", "0::/user.slice/session\n");
  Write("cgroup/user.slice/session/memory.max", "max\n");
  EXPECT_EQ(Usable(), 8 * kGb);
}

// Version 2: the group's limit less its use, and a tighter one above it.
TEST_F(MadeUpRoot, TheTightestGroupAboveTheProcessCounts) {
  MemAvailable(8 * kGb);
  Write("proc/self/cgroup", "0::/a/b\n");
  Write("cgroup/a/b/memory.max", std::to_string(3 * kGb) + "\n");
  Write("cgroup/a/b/memory.current", std::to_string(1 * kGb) + "\n");
  EXPECT_EQ(Usable(), 2 * kGb);
  Write("cgroup/a/memory.max", std::to_string(kGb + kGb / 2) + "\n");
  Write("cgroup/a/memory.current", std::to_string(kGb) + "\n");
  EXPECT_EQ(Usable(), kGb / 2);
  Write("cgroup/a/memory.current", std::to_string(2 * kGb) + "\n");  // over its limit: no room at all
  EXPECT_EQ(Usable(), 0u);
}

// Version 1, in a container: the group's path is not under the mount, whose root is the group.
TEST_F(MadeUpRoot, AVersionOneGroupSeenFromInsideItsContainer) {
  MemAvailable(8 * kGb);
  Write("proc/self/cgroup", "5:cpu,cpuacct:/x\n4:memory:/process_api/8feb\n0::/\n");
  Write("cgroup/memory/memory.limit_in_bytes", std::to_string(4 * kGb) + "\n");
  Write("cgroup/memory/memory.usage_in_bytes", std::to_string(kGb) + "\n");
  EXPECT_EQ(Usable(), 3 * kGb);
  Write("cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n");  // what version 1 says for none
  EXPECT_EQ(Usable(), 8 * kGb);
}

TEST_F(MadeUpRoot, WithoutMemAvailableTheSystemsFreePagesCount) {
  Write("proc/meminfo", "MemTotal: 100 kB\n");
  EXPECT_GT(Usable(), 0u);
}

TEST(UsableMemory, ThisMachineHasSome) { EXPECT_GT(UsableMemoryBytes(), 0u); }

// Sets an environment variable for one test, putting the old value back after.
class SetEnv {
 public:
  SetEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~SetEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(CacheFolder, FollowsTheXdgBaseDirectories) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/c", "/h", "/c/flyover"},          {"", "/h", "/h/.cache/flyover"}, {"rel/c", "/h", "/h/.cache/flyover"},
      {nullptr, "/h", "/h/.cache/flyover"}, {nullptr, nullptr, ""},          {nullptr, "h", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)"));
    const SetEnv xdg("XDG_CACHE_HOME", c.xdg);
    const SetEnv home("HOME", c.home);
    EXPECT_EQ(CacheFolder(), std::filesystem::path(c.folder));
  }
}

}  // namespace
}  // namespace platform
