// allocation_test.cpp -- a frame allocates nothing unless it rebuilds the tile set, and then only its
// nodes, or draws at a new size.
//
// Its own program: it replaces the global operator new, plain and nothrow, to count every
// allocation; every form allocates with malloc so that every delete can free.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "headless_scene.h"
#include "render/frame_driver.h"
#include "synthetic_terrain.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// On one thread and on several: the threads and their scratch are made before the first frame.
TEST(FrameAllocationTest, OnlyARebuildAllocatesAndThenOneNodePerTile) {
  for (const int32_t threads : {1, 4}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    render::SetRenderThreads(threads);
    frame_test::HeadlessScene scene;
    frame_test::BuildRollingTerrain(*scene.renderer, 512, 512);

    const struct {
      float x, y, heading;
      long expected;
    } frames[] = {
        {5121.0f, 5121.0f, 0.1f, 400},   // the first frame gathers
        {5121.0f, 5121.0f, 0.1f, 0},
        {5300.0f, 5200.0f, 0.5f, 0},     // moving and turning within the cell and quadrant
        {5376.5f, 5200.0f, 0.5f, 400},   // into the next cell
        {5376.5f, 5200.0f, 1.0f, 400},   // into the next quadrant
        {5400.0f, 5250.0f, 1.2f, 0},
    };
    for (const auto& f : frames) {
      const long before = allocations.load();
      scene.Shoot(f.x, f.y, f.heading, 340);
      EXPECT_EQ(allocations.load() - before, f.expected) << f.x << "," << f.y << "," << f.heading;
    }
  }
}

// A frame of a new size makes its render target and the bands' scratch; later frames of that size
// allocate nothing but a rebuilt set's nodes.
TEST(FrameAllocationTest, ANewSizeAllocatesOnceAndItsFramesDoNot) {
  for (const int32_t threads : {1, 4}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    render::SetRenderThreads(threads);
    frame_test::HeadlessScene scene(1280, 720);
    frame_test::BuildRollingTerrain(*scene.renderer, 512, 512);  // a classic render target to begin with

    long before = allocations.load();
    scene.Shoot(5121.0f, 5121.0f, 0.1f, 340);
    const long tiles = static_cast<long>(scene.renderer->tileSet.size());
    EXPECT_GT(allocations.load() - before, tiles);  // the new size's blocks besides the gather
    EXPECT_EQ(scene.renderer->geometry.pageWidth, 1280);

    const struct {
      float x, y, heading;
      bool rebuilds;
    } frames[] = {
        {5121.0f, 5121.0f, 0.1f, false},
        {5300.0f, 5200.0f, 0.5f, false},  // moving and turning within the cell and quadrant
        {5376.5f, 5200.0f, 0.5f, true},   // into the next cell
    };
    for (const auto& f : frames) {
      before = allocations.load();
      scene.Shoot(f.x, f.y, f.heading, 340);
      const long expected = f.rebuilds ? static_cast<long>(scene.renderer->tileSet.size()) : 0;
      EXPECT_EQ(allocations.load() - before, expected) << f.x << "," << f.y << "," << f.heading;
    }
  }
}

}  // namespace
