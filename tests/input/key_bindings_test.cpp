// key_bindings_test.cpp -- the six bound keys and the keys that find no entry.
#include "input/key_bindings.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace input {
namespace {

TEST(KeyBindings, ArrowsAndPageKeysYieldTheSixActions) {
  const struct {
    uint32_t code;
    CameraAction action;
  } bound[] = {
      {platform::kVkUp, 0},    {platform::kVkDown, 1},  {platform::kVkLeft, 2},
      {platform::kVkRight, 3}, {platform::kVkPrior, 4}, {platform::kVkNext, 5},
  };
  KeyBindings built;
  BuildKeyBindings(built);
  // A freshly built table and the shared one must both pass; the cast gives the two pointers the
  // single type a braced list needs.
  for (const KeyBindings* table : {static_cast<const KeyBindings*>(&built), &GetKeyBindings()}) {
    // Six entries in all, with each of the six codes found below, leaves no room for an extra
    // binding.
    EXPECT_EQ(table->size(), 6u);
    for (const auto& b : bound) {
      SCOPED_TRACE(b.code);
      // Fatal on a missing key, since find would then return end() and the next line would
      // dereference it.
      ASSERT_EQ(table->count(b.code), 1u);
      EXPECT_EQ(table->find(b.code)->second, b.action);
    }
  }
}

TEST(KeyBindings, OtherKeysFindNoEntry) {
  // 0x126 has the low byte of Up, 0x26, so a lookup that kept only eight bits would wrongly find
  // it.
  const uint32_t unbound[] = {platform::kVkEscape, 0x24 /* Home */, 0x23 /* End */, 'A', 'Z', '0', '9',
                              0x20 /* Space */,    0x0D /* Enter */, 0x126 /* Up plus 0x100 */};
  for (uint32_t code : unbound) {
    SCOPED_TRACE(code);
    EXPECT_EQ(GetKeyBindings().count(code), 0u);
  }
}

}  // namespace
}  // namespace input
