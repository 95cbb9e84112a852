#include "game/presentation/notice_bubble.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"

namespace game {

void NoticeBubble::describe(engine::FieldList<NoticeBubble>& f) { f.field("Text", &NoticeBubble::Text); }

void NoticeBubble::Say(const std::string& text) {
    if (Text) Text->text = text;
    // Hidden and shown again, so that its hiding starts over.
    object().setActive(false);
    object().setActive(true);
}

}  // namespace game
