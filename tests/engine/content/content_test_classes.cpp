#include "content_test_classes.h"

#include "engine/core/class_registry.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace content_test {

ACRE_REGISTER_COMPONENT(Holder);
ACRE_REGISTER_COMPONENT(Other);
ACRE_REGISTER_ASSET(Catalogue);

void Holder::describe(engine::FieldList<Holder>& f) {
    f.field("Amount", &Holder::Amount).field("Speed", &Holder::Speed).field("Flag", &Holder::Flag);
    f.field("Label", &Holder::Label).field("Size", &Holder::Size).field("Offset", &Holder::Offset);
    f.field("Turn", &Holder::Turn).field("Curve", &Holder::Curve).field("target", &Holder::target);
    f.field("partner", &Holder::partner).field("catalogue", &Holder::catalogue).field("Slots", &Holder::Slots);
    f.field("Catalogues", &Holder::Catalogues);
}

TempContent::TempContent(const std::map<std::string, std::string>& files) {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("acre-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    for (const char* sub : {"scenes", "prefabs", "data"}) std::filesystem::create_directories(dir_ / sub);
    for (const auto& [path, text] : files) std::ofstream(dir_ / path) << text;
}

TempContent::~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace content_test
