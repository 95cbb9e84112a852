#include "game/presentation/save_area_fiter_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/screen_rect.h"

namespace game {

void SaveAreaFiterScript::onCreate() {
    auto* rect = object().getComponent<engine::ScreenRect>();
    const auto* screen = runtime().services().find<engine::Screen>();
    if (!rect || !screen || screen->width <= 0 || screen->height <= 0) {
        engine::log::warning(object().name + ": SaveAreaFiterScript needs a ScreenRect and a screen");
        return;
    }
    // The screen gives the safe area top-left based; anchors are bottom-left based.
    const float w = static_cast<float>(screen->width), h = static_cast<float>(screen->height);
    rect->anchorMin = {screen->safeMin.x / w, (h - screen->safeMax.y) / h};
    rect->anchorMax = {screen->safeMax.x / w, (h - screen->safeMin.y) / h};
    // The rectangle now does the fitting itself: laid out in the whole screen, or the insets
    // would count twice.
    rect->fitSafeArea = false;
}

}  // namespace game
