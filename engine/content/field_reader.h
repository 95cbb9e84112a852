#pragma once

#include "engine/content/content_error.h"
#include "engine/core/fields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

class Component;
class DataAsset;
class SceneObject;

// What the reference values of a file name: objects by path, prefab templates, data assets.
class ReferenceTargets {
public:
    virtual ~ReferenceTargets() = default;
    // Null when nothing is there; `why` says what is wrong.
    virtual SceneObject* object(std::string_view path, std::string& why) = 0;
    virtual SceneObject* prefab(std::string_view name, std::string& why) = 0;
    virtual DataAsset* asset(std::string_view name, std::string& why) = 0;
};

// Reads declared fields from JSON in two passes: values first, then, once every object of the
// file exists, the references. Problems become errors at `where` with the field's path added.
class FieldReader {
public:
    FieldReader(ContentError where, ContentErrors& errors) : where_(std::move(where)), errors_(errors) {}

    // Every value that is not a reference; returns true when the value holds references.
    bool readValues(const nlohmann::json& value, const FieldType& type, void* slot, const std::string& path);
    // A JSON object of named fields of a described owner; unknown names are errors.
    bool readFieldValues(const nlohmann::json& object, const FieldSet& fields, void* owner, const std::string& prefix);

    void readReferences(const nlohmann::json& value, const FieldType& type, void* slot, const std::string& path,
                        ReferenceTargets& targets);
    void readFieldReferences(const nlohmann::json& object, const FieldSet& fields, void* owner,
                             const std::string& prefix, ReferenceTargets& targets);

    void error(const std::string& fieldPath, std::string message);

private:
    ContentError where_;
    ContentErrors& errors_;
};

}  // namespace engine
