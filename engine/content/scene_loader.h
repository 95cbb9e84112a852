#pragma once

#include "engine/content/content_error.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct FieldSet;
class AssetLibrary;
class Component;
class Scene;
class SceneObject;

// Builds the objects of a scene file (or a prefab) into a scene that is not yet active: first
// every object and component with its values, then the references. Bad content never stops it:
// each problem becomes one error naming file, object, component and field, and the rest loads.
class SceneLoader {
public:
    SceneLoader(AssetLibrary& assets, Scene& scene, ContentErrors& errors);
    ~SceneLoader();

    // Starts on a scene document {"objects": [...]}, which must outlive the loader.
    void begin(const nlohmann::json& document, std::string file);
    // Builds about `budget` more objects; returns the fraction done, 1 once every object is built
    // and every reference filled in.
    float step(std::size_t budget);
    bool done() const { return done_; }

    // Loads a scene of the library's folder at once.
    static bool loadScene(AssetLibrary& assets, std::string_view name, Scene& scene, ContentErrors& errors);

    // A copy of a prefab under `parent` (null: a root) with its own references resolved;
    // `onRoot` sees the root as soon as it exists. Null when the prefab cannot be built.
    SceneObject* instantiate(std::string_view prefab, SceneObject* parent,
                             const std::function<void(SceneObject&)>& onRoot = {});

private:
    struct Scope;
    // `parentPath` is the parent's path in the file; a prefab's root is "." and its objects are
    // named relative to it.
    SceneObject* buildObject(const nlohmann::json& o, SceneObject* parent, Scope& scope, const std::string& parentPath,
                             int depth, bool prefabRoot = false, const std::function<void(SceneObject&)>& onCreated = {});
    SceneObject* buildInstance(const nlohmann::json& o, SceneObject* parent, Scope& scope, const std::string& parentPath,
                               int depth, bool prefabRoot, const std::function<void(SceneObject&)>& onRoot);
    void applyCommon(const nlohmann::json& o, SceneObject& object, Scope& scope, const std::string& path);
    void addComponents(const nlohmann::json& list, SceneObject& object, Scope& scope, const std::string& path);
    void overrideComponents(const nlohmann::json& list, SceneObject& object, Scope& scope, const std::string& path,
                            const std::string& scopeFile);
    // The keys a component entry may have; the others are errors.
    void checkComponentKeys(const nlohmann::json& entry, const Scope& scope, const std::string& path,
                            const std::string& cls);
    // An entry's "enabled" flag and field values; its references wait for resolve().
    void readComponentEntry(const nlohmann::json& entry, Component& component, const FieldSet& fields, Scope& scope,
                            const std::string& path, const std::string& cls);
    void addChildren(const nlohmann::json& list, SceneObject& object, Scope& scope, const std::string& path, int depth);
    void resolve(Scope& scope);
    void error(const Scope& scope, const std::string& path, std::string message);
    void finish();

    AssetLibrary& assets_;
    Scene& scene_;
    ContentErrors& errors_;
    std::size_t firstError_;
    const nlohmann::json* objects_ = nullptr;
    std::unique_ptr<Scope> sceneScope_;
    std::size_t next_ = 0;
    std::size_t built_ = 0;
    std::size_t estimate_ = 1;
    bool done_ = false;
    std::vector<std::string> prefabStack_;
};

}  // namespace engine
