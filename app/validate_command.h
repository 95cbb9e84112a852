#pragma once

#include "app/options.h"

namespace app {

// --validate: checks the content folder, prints every problem with its file on stderr and
// returns 1 when there is one, 0 otherwise.
int runValidation(const Options& options);

}  // namespace app
