#pragma once

#include <cstdint>

namespace engine {

// The platform's vibrator: true when a vibration of that length was started on it.
bool playVibration(std::int64_t milliseconds);

}  // namespace engine
