// stop_signals.cpp -- the handler only sets a flag, the one thing a signal handler may do.
#include "tools/snapshot/stop_signals.h"

#include <csignal>

namespace snapshot {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

}  // namespace

void CatchStopSignals() {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
#ifdef SIGHUP
  std::signal(SIGHUP, RequestStop);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool StopRequested() { return stopRequested != 0; }

}  // namespace snapshot
