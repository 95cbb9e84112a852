#pragma once

// One declaration of a class's fields serves the content loader, the template copier,
// the validator and the state dump:
//
//   static void describe(engine::FieldList<Follower>& f) {
//       f.field("target", &Follower::target);
//       f.field("Offsets", &Follower::Offsets);
//   }
//
// Field types: int, float, bool, std::string, glm vec2/vec3/vec4/quat, int-sized enums,
// SceneObject*, pointers to components, pointers to data assets, plain records that have
// their own describe(), and std::vector of any of these.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class DataAsset;
class SceneObject;

enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Vec4, Quat, ObjectRef, ComponentRef, AssetRef, List, Record };

struct FieldSet;

// What a field holds, and how to reach inside it without knowing its C++ type.
struct FieldType {
    FieldKind kind;
    std::string_view typeName;  // for messages: "int", "vec3", "RecordName", "list of int", ...
    // ComponentRef / AssetRef: the pointee's type, and typed assignment (false when the target
    // is of another class) and reading through the base.
    const std::type_info* pointee = nullptr;
    bool (*assignComponent)(void* slot, Component* target) = nullptr;
    Component* (*readComponent)(const void* slot) = nullptr;
    bool (*assignAsset)(void* slot, DataAsset* target) = nullptr;
    DataAsset* (*readAsset)(const void* slot) = nullptr;
    // List
    const FieldType* element = nullptr;
    std::size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, std::size_t n) = nullptr;
    void* (*listAt)(void* list, std::size_t i) = nullptr;
    // Record
    const FieldSet* (*record)() = nullptr;
    // Int fields of an enum that declares EnumNames: the names content files may use instead
    // of the number, index = value.
    const std::vector<std::string_view>* enumNames = nullptr;
};

// An enum opts in to being written by name with a specialisation holding its names in value order:
//   template <> struct engine::EnumNames<Ease> { static inline const std::vector<std::string_view> names{...}; };
template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = requires { EnumNames<E>::names; };

struct Field {
    std::string name;
    const FieldType* type;
    std::function<void*(void*)> address;  // owner -> the field inside it
};

// The fields of one class, in declaration order.
struct FieldSet {
    std::vector<Field> fields;
    const Field* find(std::string_view name) const {
        for (const auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

template <class T>
const FieldType& fieldTypeOf();

template <class Owner>
class FieldList {
public:
    explicit FieldList(FieldSet& set) : set_(set) {}
    template <class M>
    FieldList& field(std::string name, M Owner::*member) {
        set_.fields.push_back(Field{std::move(name), &fieldTypeOf<M>(),
                                    [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); }});
        return *this;
    }

private:
    FieldSet& set_;
};

template <class T>
concept Described = requires(FieldList<T>& f) { T::describe(f); };

// The field set of a described class, built once.
template <class T>
const FieldSet& fieldsOf() {
    static const FieldSet set = [] {
        FieldSet s;
        if constexpr (Described<T>) {
            FieldList<T> list(s);
            T::describe(list);
        }
        return s;
    }();
    return set;
}

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
std::string_view shortTypeName() {
    std::string_view n = typeid(T).name();
    return n;
}

}  // namespace detail

template <class T>
const FieldType& fieldTypeOf() {
    using detail::IsVector;
    if constexpr (std::is_enum_v<T> && sizeof(T) == sizeof(int) && NamedEnum<T>) {
        static const FieldType t{.kind = FieldKind::Int, .typeName = "int", .enumNames = &EnumNames<T>::names};
        return t;
    } else if constexpr (std::is_same_v<T, int> || (std::is_enum_v<T> && sizeof(T) == sizeof(int))) {
        static const FieldType t{FieldKind::Int, "int"};
        return t;
    } else if constexpr (std::is_same_v<T, float>) {
        static const FieldType t{FieldKind::Float, "float"};
        return t;
    } else if constexpr (std::is_same_v<T, bool>) {
        static const FieldType t{FieldKind::Bool, "bool"};
        return t;
    } else if constexpr (std::is_same_v<T, std::string>) {
        static const FieldType t{FieldKind::String, "string"};
        return t;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        static const FieldType t{FieldKind::Vec2, "vec2"};
        return t;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        static const FieldType t{FieldKind::Vec3, "vec3"};
        return t;
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        static const FieldType t{FieldKind::Vec4, "vec4"};
        return t;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        static const FieldType t{FieldKind::Quat, "quat"};
        return t;
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        static const FieldType t{FieldKind::ObjectRef, "object"};
        return t;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        using U = std::remove_pointer_t<T>;
        static const FieldType t{
            .kind = FieldKind::ComponentRef,
            .typeName = "component",
            .pointee = &typeid(U),
            .assignComponent = [](void* slot, Component* c) -> bool {
                if (!c) { *static_cast<U**>(slot) = nullptr; return true; }
                auto* typed = dynamic_cast<U*>(c);
                if (!typed) return false;
                *static_cast<U**>(slot) = typed;
                return true;
            },
            .readComponent = [](const void* slot) -> Component* { return *static_cast<U* const*>(slot); },
        };
        return t;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<DataAsset, std::remove_pointer_t<T>>) {
        using U = std::remove_pointer_t<T>;
        static const FieldType t{
            .kind = FieldKind::AssetRef,
            .typeName = "asset",
            .pointee = &typeid(U),
            .assignAsset = [](void* slot, DataAsset* a) -> bool {
                if (!a) { *static_cast<U**>(slot) = nullptr; return true; }
                auto* typed = dynamic_cast<U*>(a);
                if (!typed) return false;
                *static_cast<U**>(slot) = typed;
                return true;
            },
            .readAsset = [](const void* slot) -> DataAsset* { return *static_cast<U* const*>(slot); },
        };
        return t;
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        static const FieldType t{
            .kind = FieldKind::List,
            .typeName = "list",
            .element = &fieldTypeOf<E>(),
            .listSize = [](const void* l) -> std::size_t { return static_cast<const T*>(l)->size(); },
            .listResize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); },
            .listAt = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; },
        };
        return t;
    } else if constexpr (Described<T>) {
        static const FieldType t{
            .kind = FieldKind::Record,
            .typeName = "record",
            .record = []() -> const FieldSet* { return &fieldsOf<T>(); },
        };
        return t;
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a declared field");
    }
}

}  // namespace engine
