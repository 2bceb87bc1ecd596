// progress_bar.h -- the tools' progress bar, which the importer's passes advance.
#pragma once

#include "command_line/progress_bar.h"

namespace importer {

using command_line::ProgressBar;

}  // namespace importer
