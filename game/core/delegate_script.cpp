#include "game/core/delegate_script.h"


namespace game {
}
