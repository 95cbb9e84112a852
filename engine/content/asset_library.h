#pragma once

#include "engine/content/content_error.h"
#include "engine/core/data_asset.h"
#include "engine/core/process_service.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class Scene;
class SceneObject;

// The content folder as the process sees it: the names of its scenes and prefabs, the data assets
// (loaded once per process and shared by every scene, run-time lists included) and the prefab
// templates that fields refer to with {"prefab": name} (built once, never active).
// A process-wide service: runtime.services().
class AssetLibrary : public ProcessService {
public:
    explicit AssetLibrary(Runtime& runtime);
    ~AssetLibrary() override;

    // Lists the folder and loads every data file. Only the first call per library loads.
    void load(const std::filesystem::path& contentDir);
    bool loaded() const { return loaded_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Problems found in the data files.
    const ContentErrors& errors() const { return errors_; }

    // Adds one data file's asset from its parsed text (`file` names it in messages, `stem` is its
    // default name); resolveAssets() then fills in the references between assets.
    void addAssetDocument(const nlohmann::json& document, const std::string& file, const std::string& stem);
    void resolveAssets();

    DataAsset* find(std::string_view name) const;
    template <class T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(find(name));
    }
    std::vector<DataAsset*> assets() const;

    // Names from the folder listing only; a name is never turned into a path otherwise.
    const std::vector<std::string>& sceneNames() const { return sceneNames_; }
    const std::vector<std::string>& prefabNames() const { return prefabNames_; }
    bool hasScene(std::string_view name) const;
    bool hasPrefab(std::string_view name) const;
    std::optional<nlohmann::json> readScene(std::string_view name, ContentErrors& errors) const;

    // The parsed prefab file; null, with the file's problems added, when it is missing or malformed.
    const nlohmann::json* prefabDocument(std::string_view name, ContentErrors& errors);
    // Registers a prefab from text (tests, fuzzing).
    void addPrefabDocument(std::string name, nlohmann::json document);
    // The prefab built once per process in the library's own never-active scene, for copying.
    SceneObject* prefabTemplate(std::string_view name, ContentErrors& errors);

    Runtime& runtime() const { return *runtime_; }

private:
    struct PrefabFile {
        std::optional<nlohmann::json> document;
        ContentErrors errors;
        bool read = false;
    };

    Runtime* runtime_;
    std::filesystem::path contentDir_;
    bool loaded_ = false;
    ContentErrors errors_;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
    struct PendingAsset {
        DataAsset* asset;
        const nlohmann::json* fields;
        std::string file;
    };
    std::deque<nlohmann::json> assetDocuments_;  // kept until resolveAssets()
    std::vector<PendingAsset> pending_;
    std::vector<std::string> sceneNames_;
    std::vector<std::string> prefabNames_;
    std::map<std::string, PrefabFile, std::less<>> prefabs_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, SceneObject*, std::less<>> templateRoots_;
};

}  // namespace engine
