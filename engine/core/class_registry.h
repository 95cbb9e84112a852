#pragma once

#include "engine/core/component.h"
#include "engine/core/data_asset.h"
#include "engine/core/fields.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Component and data-asset classes by the names content files use. Nothing registers itself:
// the engine's classes are added by registerEngineClasses, the game's by game::registerAll, both
// called once at start-up before any content is read.
template <class Base>
struct ClassInfo {
    std::string name;
    const std::type_info* type;
    std::unique_ptr<Base> (*create)();
    const FieldSet* fields;
};

template <class Base>
class ClassRegistry {
public:
    // The process's registry, which content is read against.
    static ClassRegistry& shared() {
        static ClassRegistry r;
        return r;
    }
    // `name` is the class's name in content files; a name added again takes the later class.
    template <class T>
    void add(std::string name) {
        add(ClassInfo<Base>{std::move(name), &typeid(T),
                            []() -> std::unique_ptr<Base> { return std::make_unique<T>(); }, &fieldsOf<T>()});
    }
    void add(ClassInfo<Base> info) {
        const std::type_index type(*info.type);
        auto& stored = byName_[info.name];
        stored = std::move(info);
        byType_[type] = &stored;  // map nodes stay put
    }
    const ClassInfo<Base>* find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &it->second;
    }
    const ClassInfo<Base>* find(const std::type_info& type) const {
        auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : it->second;
    }
    const std::map<std::string, ClassInfo<Base>, std::less<>>& all() const { return byName_; }

private:
    std::map<std::string, ClassInfo<Base>, std::less<>> byName_;
    std::map<std::type_index, const ClassInfo<Base>*> byType_;
};

using ComponentRegistry = ClassRegistry<Component>;
using AssetRegistry = ClassRegistry<DataAsset>;

}  // namespace engine
