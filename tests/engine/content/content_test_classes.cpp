/*
 * Registers the shared test classes by name, declares Holder's fields to the engine, and writes a
 * temporary content folder from a map of paths to text.
 */
#include "content_test_classes.h"

#include "engine/core/class_registry.h"

#include <fstream>

namespace content_test {

void registerTestClasses() {
    engine::ComponentRegistry::shared().add<Holder>("Holder");
    engine::ComponentRegistry::shared().add<Other>("Other");
    engine::AssetRegistry::shared().add<Catalogue>("Catalogue");
}

void Holder::describe(engine::FieldList<Holder>& f) {
    f.field("Amount", &Holder::Amount).field("Speed", &Holder::Speed).field("Flag", &Holder::Flag);
    f.field("Label", &Holder::Label).field("Size", &Holder::Size).field("Offset", &Holder::Offset);
    f.field("Turn", &Holder::Turn).field("Curve", &Holder::Curve).field("target", &Holder::target);
    f.field("partner", &Holder::partner).field("catalogue", &Holder::catalogue).field("Slots", &Holder::Slots);
    f.field("Catalogues", &Holder::Catalogues);
}

TempContent::TempContent(const std::map<std::string, std::string>& files) {
    registerTestClasses();
    // The folders must exist before the files are written: an ofstream does not create missing
    // directories, and opening one there fails without an exception.
    for (const char* sub : {"scenes", "prefabs", "data"}) std::filesystem::create_directories(dir() / sub);
    for (const auto& [path, text] : files) std::ofstream(dir() / path) << text;
}

}  // namespace content_test
