#pragma once

#include "engine/core/component.h"
#include "engine/core/data_asset.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "helpers/temp_folder.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace content_test {

class Catalogue;

// A plain struct with its own describe, so a vector of it can be filled from a JSON array and
// errors can name an inner field such as Slots[0].size.
struct Slot {
    int count = 0;
    engine::SceneObject* point = nullptr;
    static void describe(engine::FieldList<Slot>& f) {
        f.field("count", &Slot::count);
        f.field("point", &Slot::point);
    }
};

// Every kind of declared field.
class Holder : public engine::Component {
public:
    int Amount = 0;
    float Speed = 0.0f;
    bool Flag = false;
    std::string Label;
    glm::vec2 Size{0.0f};
    glm::vec3 Offset{0.0f};
    // GLM takes w first, so this is the identity rotation.
    glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ease Curve = engine::Ease::Linear;
    engine::SceneObject* target = nullptr;
    Holder* partner = nullptr;
    Catalogue* catalogue = nullptr;
    std::vector<Slot> Slots;
    std::vector<Catalogue*> Catalogues;

    // Lifecycle record: the value of Amount seen by each hook.
    std::vector<std::string> calls;
    static void describe(engine::FieldList<Holder>& f);

protected:
    // Recording Amount here shows whether fields were filled in before the hook ran: a loaded 7
    // gives "create 7", the default would give "create 0".
    void onCreate() override { calls.push_back("create " + std::to_string(Amount)); }
    void onEnable() override { calls.push_back("enable"); }
    void onDisable() override { calls.push_back("disable"); }
};

class Other : public engine::Component {
public:
    int Value = 0;
    static void describe(engine::FieldList<Other>& f) { f.field("Value", &Other::Value); }
};

class Catalogue : public engine::DataAsset {
public:
    int Count = 0;
    Catalogue* next = nullptr;
    engine::SceneObject* prefab = nullptr;
    std::vector<engine::SceneObject*> pool;  // a run-time list
    static void describe(engine::FieldList<Catalogue>& f) {
        f.field("Count", &Catalogue::Count);
        f.field("next", &Catalogue::next);
        f.field("prefab", &Catalogue::prefab);
    }
};

// Holder, Other and Catalogue by their names; again and again does no harm.
void registerTestClasses();

// A content folder in a fresh temporary directory (the test classes registered): relative path -> text.
class TempContent {
public:
    explicit TempContent(const std::map<std::string, std::string>& files);
    // The reference belongs to folder_, so it must not be kept beyond this object.
    const std::filesystem::path& dir() const { return folder_.path(); }

private:
    acre_test::TempFolder folder_;
};

}  // namespace content_test
