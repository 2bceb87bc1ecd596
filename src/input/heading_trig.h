// heading_trig.h -- the sine and cosine of a heading, computed by this program itself: the C
// runtimes of Linux and Windows round their own sin and cos differently in the last bit, and the
// view and the movement must not depend on which system draws them.
#pragma once

namespace input {

struct SineCosine {
  double sine = 0.0;
  double cosine = 0.0;
};

// For |angle| up to 5 pi / 4 radians (a heading, give or take the half field of view), within
// about one unit in the last place of the exact values. The same operations in the same order on
// every system, so every build gives the same bits.
SineCosine HeadingSineCosine(double angle);

}  // namespace input
