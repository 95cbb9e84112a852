#include "game/economy/resource_amount_show_script.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/icon_image.h"
#include "engine/ui/text_label.h"

namespace game {

void ResourceAmountShowScript::onEnable() { ObjectAbleFunction(); }

void ResourceAmountShowScript::onDisable() { ObjectDisableFunction(); }

void ResourceAmountShowScript::DataSet(const std::string& icon, int Amount) {
    if (AmountShowText) AmountShowText->text = std::to_string(Amount) + "+";
    if (Icon) Icon->picture = icon;
}

void ResourceAmountShowScript::ObjectAbleFunction() {
    auto& tweens = engine::TweenService::of(scene());
    // Every showing grows from nothing, the first too: copies of a prefab's template come at the
    // template's own scale, as its hide step never ran.
    object().localScale = glm::vec3(0.0f);
    tweens.scale(object(), glm::vec3(1.0f), {.duration = 0.2f});
    auto& random = runtime().random;
    const float dx = random.range(LeftRightValue - 15.0f, LeftRightValue + 15.0f);
    const float dy = random.range(MoveUp - 50.0f, MoveUp + 50.0f);
    drift_ = tweens.localPosition(object(), object().localPosition + glm::vec3(dx, dy, 0.0f), {.duration = 0.5f});
    startRoutine("ObjectDisableTimeDelay", ObjectDisableTimeDelay());
}

void ResourceAmountShowScript::ObjectDisableFunction() {
    // Whatever was still growing or drifting stops, so the next showing starts from nothing.
    auto& tweens = engine::TweenService::of(scene());
    tweens.kill(object());
    drift_ = 0;
    tweens.scale(object(), glm::vec3(0.0f), {.duration = 0.0f});
}

void ResourceAmountShowScript::PlaceAt(const glm::vec3& localPosition) {
    if (drift_ != 0) {
        engine::TweenService::of(scene()).kill(drift_);
        drift_ = 0;
    }
    object().localPosition = localPosition;
}

engine::Routine ResourceAmountShowScript::ObjectDisableTimeDelay() {
    co_await engine::waitSeconds(DisableTime);
    object().setActive(false);
}

}  // namespace game
