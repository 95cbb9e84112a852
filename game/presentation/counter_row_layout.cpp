/*
 * Lays out the active children that have a ScreenRect, in one of two ways. With FillWidth each
 * child gets the full width and is stacked below the last; otherwise children gather in a small
 * buffer until the row is full or too wide, and the local place writes the row and moves top down.
 * onEnable runs one pass itself, without waiting for the first event.
 */
#include "game/presentation/counter_row_layout.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_layout.h"
#include "game/core/delegate_script.h"

#include <algorithm>
#include <array>

namespace game {

void CounterRowLayout::onEnable() {
    handlers_.add<&CounterRowLayout::UpdateFunction>(DelegateScript::updatefunction);
    UpdateFunction();
}

void CounterRowLayout::UpdateFunction() {
    if (FillWidth) {
        float top = 0.0f;
        for (const auto& child : object().children()) {
            auto* rect = child->activeSelf() ? child->getComponent<engine::ScreenRect>() : nullptr;
            if (!rect) continue;
            rect->anchorMin = {0.0f, 1.0f};
            rect->anchorMax = {1.0f, 1.0f};
            rect->pivot = {0.5f, 1.0f};
            rect->sizeDelta.x = 0.0f;
            // y runs upwards from the top anchor, hence the minus: two children 40 high with
            // RowSpacing 10 land at 0 and -50.
            rect->anchoredPosition = {0.0f, -top};
            top += rect->sizeDelta.y + RowSpacing;
        }
        return;
    }
    const int perRow = std::max(1, PerRow);
    // A row is gathered before it is placed, since centring needs its width; no allocation.
    constexpr int kMaxRow = 16;
    std::array<engine::ScreenRect*, kMaxRow> row{};
    int inRow = 0;
    float top = 0.0f;

    auto place = [&] {
        if (inRow == 0) return;
        float width = Spacing * static_cast<float>(inRow - 1);
        float height = 0.0f;
        for (int i = 0; i < inRow; ++i) {
            width += row[static_cast<std::size_t>(i)]->sizeDelta.x;
            height = std::max(height, row[static_cast<std::size_t>(i)]->sizeDelta.y);
        }
        // Children 100 and 60 wide with Spacing 10 make a row of 170, so their left edges stand at
        // -85 and 25 from the middle.
        float x = -width / 2.0f;
        for (int i = 0; i < inRow; ++i) {
            engine::ScreenRect& r = *row[static_cast<std::size_t>(i)];
            r.anchorMin = r.anchorMax = {0.5f, 1.0f};
            r.pivot = {0.0f, 1.0f};
            r.anchoredPosition = {x, -top};
            x += r.sizeDelta.x + Spacing;
        }
        top += height + RowSpacing;
        inRow = 0;
    };

    // The screen's width in canvas units, less a spacing at each side.
    float maxWidth = 0.0f;
    if (const auto* screen = runtime().services().find<engine::Screen>(); FitScreenWidth && screen)
        maxWidth = static_cast<float>(screen->width) / engine::UiLayout::canvasScale(*screen) - 2.0f * Spacing;
    float rowWidth = 0.0f;

    for (const auto& child : object().children()) {
        if (!child->activeSelf()) continue;
        auto* rect = child->getComponent<engine::ScreenRect>();
        if (!rect) continue;
        // The test of inRow lets a child wider than the screen have a row to itself; a maxWidth of
        // 0 means no limit.
        if (maxWidth > 0.0f && inRow > 0 && rowWidth + Spacing + rect->sizeDelta.x > maxWidth) place();
        rowWidth = (inRow > 0 ? rowWidth + Spacing : 0.0f) + rect->sizeDelta.x;
        row[static_cast<std::size_t>(inRow++)] = rect;
        // The kMaxRow bound keeps inRow inside the array even when PerRow is larger.
        if (inRow == std::min(perRow, kMaxRow)) place();
    }
    place();
}

}  // namespace game
