#pragma once

#include "app/options.h"

#include <filesystem>
#include <string>

namespace app {

// Why an output file of the command line (--record, --dump-state, --screenshot) may not be
// written: it is the save `saveFile` or a file kept beside it, which writing would destroy.
// Empty when none is.
std::string outputFileProblem(const Options& options, const std::filesystem::path& saveFile);

}  // namespace app
