#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/store/key_value_store.h"

namespace game {

// The key-value store of the process the component runs in.
inline engine::KeyValueStore& gameStore(const engine::Component& c) {
    return c.runtime().services().get<engine::KeyValueStore>();
}

}  // namespace game
