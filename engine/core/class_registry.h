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

// Component and data-asset classes by the names content files use.
// A class registers itself in its own source file with ACRE_REGISTER_COMPONENT / ACRE_REGISTER_ASSET.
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
    static ClassRegistry& instance() {
        static ClassRegistry r;
        return r;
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

template <class T, class Base>
struct ClassRegistration {
    explicit ClassRegistration(const char* name) {
        ClassRegistry<Base>::instance().add(ClassInfo<Base>{
            name, &typeid(T), []() -> std::unique_ptr<Base> { return std::make_unique<T>(); }, &fieldsOf<T>()});
    }
};

}  // namespace engine

// The executables link the engine and game libraries whole, so these registrations are kept.
#define ACRE_REGISTER_COMPONENT(T) \
    static const ::engine::ClassRegistration<T, ::engine::Component> acre_registration_##T(#T)
#define ACRE_REGISTER_ASSET(T) \
    static const ::engine::ClassRegistration<T, ::engine::DataAsset> acre_registration_##T(#T)
