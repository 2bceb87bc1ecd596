// stop_signals.h -- Ctrl+C and its kin asking a long run to stop, so that it can take back what it
// has half written rather than die with it.
#pragma once

namespace snapshot {

// From here on SIGINT, SIGTERM and SIGHUP set a flag instead of ending the process; a file size
// limit makes writes fail (reported) instead of ending it.
void CatchStopSignals();

// True once one of them has arrived.
bool StopRequested();

}  // namespace snapshot
