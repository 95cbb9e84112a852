/*
 * Lists the content folder, builds its data assets in two passes and hands out scenes, prefabs and
 * assets by name. load() collects the names, turns the data files into assets with their plain
 * values set, then calls resolveAssets() to connect the references once all the assets exist.
 * Scene files are read again on each request, while prefab documents and templates are kept after
 * their first use. Problems in data files gather in the library's own error list; scene and prefab
 * calls add theirs to the caller's list.
 */
#include "engine/content/asset_library.h"

#include "engine/audio/clip_library.h"
#include "engine/content/asset_targets.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/content/scene_loader.h"
#include "engine/core/class_registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The names of the .json files of one folder, sorted.
std::vector<std::string> listJson(const fs::path& dir) {
    // A missing or unreadable folder gives an empty list, because this form of directory_iterator
    // sets ec instead of throwing. stem() drops the extension, so "Valley.json" becomes "Valley".
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The binary search depends on the sorted order that listJson() leaves.
bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::binary_search(names.begin(), names.end(), name, std::less<>());
}

}  // namespace

AssetLibrary::AssetLibrary(Runtime& runtime)
    : runtime_(&runtime), templates_(std::make_unique<Scene>(runtime, "templates")) {}

AssetLibrary::~AssetLibrary() {
    templateRoots_.clear();
    templates_.reset();  // before the assets its components may point to
    assets_.clear();
}

void AssetLibrary::load(const fs::path& contentDir) {
    if (loaded_) return;
    // Set before any reading, so a load that met problems is not tried again.
    loaded_ = true;
    contentDir_ = contentDir;
    sceneNames_ = listJson(contentDir / "scenes");
    prefabNames_ = listJson(contentDir / "prefabs");
    for (const auto& stem : listJson(contentDir / "data")) {
        const std::string file = "data/" + stem + ".json";
        auto document = readJsonFile(contentDir / "data" / (stem + ".json"), file, errors_);
        if (document) addAssetDocument(*document, file, stem);
    }
    // Runs after the last file, so an asset in a.json can refer to one from z.json.
    resolveAssets();
}

void AssetLibrary::addAssetDocument(const json& document, const std::string& file, const std::string& stem) {
    auto fail = [&](std::string message) { errors_.push_back({file, "", "", "", std::move(message)}); };
    if (!document.is_object()) return fail("a data file is an object {\"class\": name, \"fields\": {...}}");
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "class" && it.key() != "name" && it.key() != "fields") fail("unknown key \"" + it.key() + "\"");
    auto cls = document.find("class");
    if (cls == document.end() || !cls->is_string()) return fail("\"class\" must name a data asset class");
    const std::string className = cls->get<std::string>();
    const auto* info = AssetRegistry::shared().find(className);
    if (!info) {
        errors_.push_back({file, "", className, "", "unknown data asset class"});
        return;
    }
    std::string name = stem;
    if (auto n = document.find("name"); n != document.end()) {
        if (!n->is_string() || n->get<std::string>().empty()) return fail("\"name\" must be a non-empty string");
        name = n->get<std::string>();
    }
    // Files come in sorted order from load() and the first use of a name wins: if a.json is named
    // "b", then b.json without its own "name" is refused.
    if (assets_.count(name)) return fail("a data asset named \"" + name + "\" exists already");
    std::unique_ptr<DataAsset> asset = info->create();
    asset->assetName = name;
    if (auto f = document.find("fields"); f != document.end()) {
        FieldReader reader({file, "", className, "", ""}, errors_);
        if (!f->is_object()) {
            reader.error("", "\"fields\" must be an object");
        } else {
            // The copy outlives the caller's document until the references are resolved. A deque
            // keeps its elements in place when it grows at the end, so the addresses held in
            // pending_ stay valid; a vector could move them.
            assetDocuments_.push_back(*f);
            if (reader.readFieldValues(assetDocuments_.back(), *info->fields, asset.get(), ""))
                pending_.push_back({asset.get(), &assetDocuments_.back(), file});
        }
    }
    assets_.emplace(name, std::move(asset));
}

void AssetLibrary::resolveAssets() {
    AssetTargets targets(*this, errors_);
    // Taking the list leaves pending_ empty, so a later call handles only the assets added since.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& p : pending) {
        const std::string cls(p.asset->className());
        const auto* info = AssetRegistry::shared().find(cls);
        FieldReader reader({p.file, "", cls, "", ""}, errors_);
        reader.readFieldReferences(*p.fields, *info->fields, p.asset, "", targets);
    }
    // The pending entries point into these documents, so they are dropped only after the loop.
    assetDocuments_.clear();
}

// The library's own assets come first, so one of them hides a sound clip of the same name.
DataAsset* AssetLibrary::find(std::string_view name) const {
    auto it = assets_.find(name);
    if (it != assets_.end()) return it->second.get();
    // Sound clips are synthesised from registered recipes rather than loaded from files.
    return ClipLibrary::shared().find(name);
}

std::vector<DataAsset*> AssetLibrary::assets() const {
    std::vector<DataAsset*> all;
    for (const auto& [name, a] : assets_) all.push_back(a.get());
    return all;
}

bool AssetLibrary::hasScene(std::string_view name) const { return contains(sceneNames_, name); }

bool AssetLibrary::hasPrefab(std::string_view name) const {
    return contains(prefabNames_, name) || prefabs_.find(name) != prefabs_.end();
}

std::optional<json> AssetLibrary::readScene(std::string_view name, ContentErrors& errors) const {
    const std::string file = "scenes/" + std::string(name) + ".json";
    if (!hasScene(name)) {
        errors.push_back({file, "", "", "", "no such scene in the content folder"});
        return std::nullopt;
    }
    return readJsonFile(contentDir_ / "scenes" / (std::string(name) + ".json"), file, errors);
}

const json* AssetLibrary::prefabDocument(std::string_view name, ContentErrors& errors) {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) {
        if (!contains(prefabNames_, name)) {
            errors.push_back({"prefabs/" + std::string(name) + ".json", "", "", "", "no such prefab"});
            return nullptr;
        }
        // An entry is made only for a listed name, so a failed lookup does not make hasPrefab()
        // true afterwards.
        it = prefabs_.emplace(std::string(name), PrefabFile{}).first;
    }
    PrefabFile& p = it->second;
    if (!p.read) {
        p.read = true;
        const std::string file = "prefabs/" + std::string(name) + ".json";
        p.document = readJsonFile(contentDir_ / "prefabs" / (std::string(name) + ".json"), file, p.errors);
    }
    // The file is read once, but its errors are kept and added again for every caller.
    errors.insert(errors.end(), p.errors.begin(), p.errors.end());
    return p.document ? &*p.document : nullptr;
}

// Replaces an earlier entry and marks it as read, so no file is opened for this name, and
// hasPrefab() finds it even when the folder does not list it.
void AssetLibrary::addPrefabDocument(std::string name, json document) {
    PrefabFile p;
    p.document = std::move(document);
    p.read = true;
    prefabs_[std::move(name)] = std::move(p);
}

SceneObject* AssetLibrary::prefabTemplate(std::string_view name, ContentErrors& errors) {
    // A stored null marks a build that failed: later calls return null at once and add no errors.
    if (auto it = templateRoots_.find(name); it != templateRoots_.end()) return it->second;
    if (!hasPrefab(name)) return nullptr;
    SceneLoader loader(*this, *templates_, errors);
    const std::string key(name);
    SceneObject* root =
        loader.instantiate(name, nullptr, [&](SceneObject& r) { templateRoots_.emplace(key, &r); });
    // Replaces whatever the callback stored, so a root whose build failed is not handed out later.
    if (!root) templateRoots_[key] = nullptr;
    return root;
}

}  // namespace engine
