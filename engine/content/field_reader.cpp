/*
 * Copies JSON into the fields of C++ objects, guided by their field descriptions, in two passes
 * over the same JSON. readFieldValues() and readValues() call each other through nested lists and
 * records, store plain values, set references to null and return true when references are left to
 * resolve. readFieldReferences() and readReferences() then walk the same paths and look the names
 * up through ReferenceTargets. The value pass must come first, because it sizes the lists that the
 * second pass fills. Errors are added to the caller's list and reading goes on with the next
 * field.
 */
#include "engine/content/field_reader.h"

#include "engine/content/euler_angles.h"
#include "engine/content/json_file.h"
#include "engine/core/class_registry.h"
#include "engine/core/scene_object.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

using nlohmann::json;

bool isReference(FieldKind k) {
    return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef || k == FieldKind::AssetRef;
}

// Demands exactly n finite numbers. The elements before a bad one are already stored when it
// returns false.
bool readFloats(const json& v, float* out, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        const double d = v[i].get<double>();
        if (!std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// "Offsets[2]" and "x" give "Offsets[2].x"; an empty prefix gives just the name.
std::string join(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + "." + name;
}

std::string componentClassName(const std::type_info* t) {
    if (!t) return "component";
    const auto* info = ComponentRegistry::shared().find(*t);
    return info ? info->name : std::string("the field's class");
}

std::string assetClassName(const std::type_info* t) {
    if (!t) return "asset";
    const auto* info = AssetRegistry::shared().find(*t);
    return info ? info->name : std::string("the field's class");
}

}  // namespace

void FieldReader::error(const std::string& fieldPath, std::string message) {
    ContentError e = where_;
    // A base field "Stats" in where_ and the path "speed" give "Stats.speed". If either is empty,
    // the other stands alone.
    e.field = e.field.empty() ? fieldPath : (fieldPath.empty() ? e.field : e.field + "." + fieldPath);
    e.message = std::move(message);
    errors_.push_back(std::move(e));
}

// The void pointer is cast according to type.kind, so slot must point at a field of exactly that
// type. False means that no reference is left to resolve, which covers errors as well as plain
// values.
bool FieldReader::readValues(const json& v, const FieldType& type, void* slot, const std::string& path) {
    auto wrong = [&](const char* expected) {
        error(path, std::string("expected ") + expected + ", got " + jsonTypeName(v));
        return false;
    };
    switch (type.kind) {
        case FieldKind::Int: {
            // The index of the name is stored: with the names Low and High, "High" becomes 1.
            if (type.enumNames && v.is_string()) {
                const auto& names = *type.enumNames;
                const auto s = v.get<std::string>();
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i] == s) { *static_cast<int*>(slot) = static_cast<int>(i); return false; }
                std::string known;
                for (const auto& n : names) known += (known.empty() ? "" : ", ") + std::string(n);
                error(path, "unknown name \"" + s + "\" (one of: " + known + ")");
                return false;
            }
            if (v.is_number_integer() || v.is_number_unsigned()) {
                // Unsigned values are tested apart, since 18446744073709551615 read as a signed
                // 64-bit value would become -1 and pass the range check.
                if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                           : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                              v.get<std::int64_t>() > std::numeric_limits<int>::max())) {
                    error(path, "integer out of range");
                    return false;
                }
                const int n = static_cast<int>(v.get<std::int64_t>());
                // A number given for a named value must be a valid index: with two names, 0 and 1
                // pass and 2 is refused.
                if (type.enumNames && (n < 0 || static_cast<std::size_t>(n) >= type.enumNames->size())) {
                    error(path, "value " + std::to_string(n) + " is not one of the names");
                    return false;
                }
                *static_cast<int*>(slot) = n;
                return false;
            }
            return wrong(type.enumNames ? "int or name" : "int");
        }
        case FieldKind::Float:
            if (!v.is_number() || !std::isfinite(v.get<double>())) return wrong("number");
            *static_cast<float*>(slot) = static_cast<float>(v.get<double>());
            return false;
        case FieldKind::Bool:
            if (!v.is_boolean()) return wrong("bool");
            *static_cast<bool*>(slot) = v.get<bool>();
            return false;
        case FieldKind::String:
            if (!v.is_string()) return wrong("string");
            *static_cast<std::string*>(slot) = v.get<std::string>();
            return false;
        case FieldKind::Vec2:
            if (!readFloats(v, &(*static_cast<glm::vec2*>(slot))[0], 2)) return wrong("vec2 [x, y]");
            return false;
        case FieldKind::Vec3:
            if (!readFloats(v, &(*static_cast<glm::vec3*>(slot))[0], 3)) return wrong("vec3 [x, y, z]");
            return false;
        case FieldKind::Vec4:
            if (!readFloats(v, &(*static_cast<glm::vec4*>(slot))[0], 4)) return wrong("vec4 [x, y, z, w]");
            return false;
        case FieldKind::Quat: {
            float f[4];
            // The array length picks the form: three numbers are degrees, four are a quaternion
            // with w first.
            if (readFloats(v, f, 3)) {
                *static_cast<glm::quat*>(slot) = quatFromEulerDegrees({f[0], f[1], f[2]});
            } else if (readFloats(v, f, 4)) {
                const glm::quat q(f[0], f[1], f[2], f[3]);
                // A length near zero leaves no direction to normalise, so [0, 0, 0, 0] is refused,
                // while [2, 0, 0, 0] is stored as [1, 0, 0, 0].
                if (glm::length(q) < 1e-6f) { error(path, "quaternion of zero length"); return false; }
                *static_cast<glm::quat*>(slot) = glm::normalize(q);
            } else {
                return wrong("rotation [x, y, z] in degrees or quaternion [w, x, y, z]");
            }
            return false;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef: {
            // Cleared before the checks, so a reference that is null, malformed or not resolved
            // later ends up null instead of keeping an old pointer.
            if (type.kind == FieldKind::ObjectRef) *static_cast<SceneObject**>(slot) = nullptr;
            if (type.kind == FieldKind::ComponentRef) type.assignComponent(slot, nullptr);
            if (type.kind == FieldKind::AssetRef) type.assignAsset(slot, nullptr);
            if (v.is_null()) return false;
            const bool objectForm = v.is_object() && type.kind != FieldKind::AssetRef;
            if (!v.is_string() && !objectForm)
                return wrong(type.kind == FieldKind::AssetRef ? "asset name" : "object path, {\"prefab\": name} or null");
            // The named target may not exist yet, so only the second pass looks it up.
            return true;
        }
        case FieldKind::List: {
            if (!v.is_array()) return wrong("array");
            if (v.size() > 1'000'000) { error(path, "list too long"); return false; }
            // The list gets its full size first, so each index has a slot here and again in the
            // reference pass.
            type.listResize(slot, v.size());
            bool refs = false;
            // The |= reads every element; a short-circuiting || would stop reading at the first
            // one that holds a reference.
            for (std::size_t i = 0; i < v.size(); ++i)
                refs |= readValues(v[i], *type.element, type.listAt(slot, i), path + "[" + std::to_string(i) + "]");
            return refs;
        }
        case FieldKind::Record:
            if (!v.is_object()) return wrong("object of fields");
            return readFieldValues(v, *type.record(), slot, path);
    }
    return false;
}

// Fields the JSON leaves out keep the value the owner already has. An unknown name is reported and
// skipped.
bool FieldReader::readFieldValues(const json& object, const FieldSet& fields, void* owner, const std::string& prefix) {
    bool refs = false;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Field* f = fields.find(it.key());
        if (!f) {
            error(join(prefix, it.key()), "unknown field");
            continue;
        }
        refs |= readValues(it.value(), *f->type, f->address(owner), join(prefix, it.key()));
    }
    return refs;
}

// Values of the wrong shape are passed over silently here, because the value pass has already
// reported them.
void FieldReader::readReferences(const json& v, const FieldType& type, void* slot, const std::string& path,
                                 ReferenceTargets& targets) {
    switch (type.kind) {
        case FieldKind::List:
            if (!v.is_array()) return;
            // The list can be shorter than the array, as when the value pass refused more than
            // 1,000,000 elements and did not resize it, so both sizes bound the loop.
            for (std::size_t i = 0; i < v.size() && i < type.listSize(slot); ++i)
                readReferences(v[i], *type.element, type.listAt(slot, i), path + "[" + std::to_string(i) + "]", targets);
            return;
        case FieldKind::Record:
            if (v.is_object()) readFieldReferences(v, *type.record(), slot, path, targets);
            return;
        default:
            break;
    }
    if (!isReference(type.kind) || v.is_null()) return;
    std::string why;
    if (type.kind == FieldKind::AssetRef) {
        if (!v.is_string()) return;
        DataAsset* a = targets.asset(v.get<std::string>(), why);
        if (!a) { error(path, why); return; }
        if (!type.assignAsset(slot, a))
            error(path, "data asset \"" + v.get<std::string>() + "\" is a " + std::string(a->className()) + ", not a " +
                            assetClassName(type.pointee));
        return;
    }
    // The object the value names, and for a component the class asked for, if any.
    SceneObject* target = nullptr;
    std::string className;
    std::string shown;
    // A plain string means the same as {"object": path}: both end in targets.object().
    if (v.is_string()) {
        shown = v.get<std::string>();
        target = targets.object(shown, why);
    } else if (v.is_object()) {
        const auto prefab = v.find("prefab");
        const auto object = v.find("object");
        const auto cls = v.find("class");
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "prefab" && it.key() != "object" && it.key() != "class") {
                error(path, "unknown key \"" + it.key() + "\" in a reference");
                return;
            }
        if (cls != v.end()) {
            if (!cls->is_string() || type.kind != FieldKind::ComponentRef) {
                error(path, "\"class\" is a component's class name, only in component references");
                return;
            }
            className = cls->get<std::string>();
        }
        // The two tests are equal when both keys are present or both are missing, so only a
        // reference with exactly one of them gets through.
        if ((prefab != v.end()) == (object != v.end())) {
            error(path, "a reference names either \"object\" or \"prefab\"");
            return;
        }
        const auto& named = prefab != v.end() ? *prefab : *object;
        if (!named.is_string()) {
            error(path, "expected a name, got " + jsonTypeName(named));
            return;
        }
        shown = named.get<std::string>();
        target = prefab != v.end() ? targets.prefab(shown, why) : targets.object(shown, why);
    } else {
        return;
    }
    if (!target) { error(path, why); return; }
    if (type.kind == FieldKind::ObjectRef) {
        *static_cast<SceneObject**>(slot) = target;
        return;
    }
    // Without a class name, the first component the field accepts wins, in the object's component
    // order. With one, the first component of that class decides: if the field cannot hold it, the
    // search ends with an error. So {"object": "World/Post", "class": "BoxCollider"} passes over
    // every component not named BoxCollider.
    for (const auto& c : target->components()) {
        if (!className.empty() && c->className() != className) continue;
        if (type.assignComponent(slot, c.get())) return;
        if (!className.empty()) {
            error(path, "component " + className + " on \"" + shown + "\" is not a " + componentClassName(type.pointee));
            return;
        }
    }
    error(path, "\"" + shown + "\" has no component " + (className.empty() ? componentClassName(type.pointee) : className));
}

void FieldReader::readFieldReferences(const json& object, const FieldSet& fields, void* owner,
                                      const std::string& prefix, ReferenceTargets& targets) {
    // Unknown names are skipped silently, since readFieldValues() has reported them.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (const Field* f = fields.find(it.key()))
            readReferences(it.value(), *f->type, f->address(owner), join(prefix, it.key()), targets);
}

}  // namespace engine
