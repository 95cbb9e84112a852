/*
 * Makes the scene's SceneUi look up components again whenever a label is toggled.
 */
#include "engine/ui/text_label.h"

#include "engine/core/scene.h"
#include "engine/ui/scene_ui.h"

namespace engine {

void TextLabel::onEnable() { SceneUi::of(scene()).partsChanged(); }

void TextLabel::onDisable() { SceneUi::of(scene()).partsChanged(); }

}  // namespace engine
