/*
 * Turns a parsed scene or prefab document into objects of a Scene. begin() checks the document and
 * step() builds its root entries in slices; buildObject() and buildInstance() call each other for
 * children and nested prefabs, while component references are queued in a Scope, one per file.
 * resolve() fills those references in once the file's objects exist: for a prefab before the
 * instance's own values are applied, for a scene in the last step(). instantiate() goes straight
 * to buildInstance() and needs no begin(). Errors gather in one shared list, which finish() rids
 * of repeats.
 */
#include "engine/content/scene_loader.h"

#include "engine/content/asset_library.h"
#include "engine/content/asset_targets.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/core/class_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

using nlohmann::json;

namespace {

// Bounds the recursion through children and nested prefabs. Roots have depth 0 and only a greater
// depth than this is refused, so depths 0 to 64 are accepted.
constexpr int kMaxDepth = 64;

// Objects a document holds, prefab instances counted once: the yardstick of progress.
std::size_t countObjects(const json& list, int depth = 0) {
    // Malformed lists count as empty here; the build reports them. The depth limit is needed here
    // too, since this recursion runs before buildObject() can refuse the nesting.
    if (!list.is_array() || depth > kMaxDepth) return 0;
    std::size_t n = 0;
    for (const auto& o : list) {
        ++n;
        if (o.is_object())
            if (auto c = o.find("children"); c != o.end()) n += countObjects(*c, depth + 1);
    }
    return n;
}

// ("", "Crate") and (".", "Crate") both give "Crate", while ("Crate", "Lid") gives "Crate/Lid". A
// prefab root's "." therefore never becomes a prefix of its children's paths.
std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() || parent == "." ? name : parent + "/" + name;
}

// Accepts exactly three finite numbers. They are written one at a time, so [1, 2, "x"] returns
// false with x and y already set.
bool readVec3(const json& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) return false;
        out[static_cast<int>(i)] = static_cast<float>(v[i].get<double>());
    }
    return true;
}

}  // namespace

// Objects by their path in one file, and the references waiting for every object to exist.
struct SceneLoader::Scope {
    std::string file;
    std::unordered_map<std::string, SceneObject*> byPath;
    // One component whose references are still to be read. `values` points into the JSON document,
    // which must stay alive and unchanged until resolve() has run.
    struct Pending {
        void* owner;
        const FieldSet* fields;
        const json* values;
        ContentError where;
    };
    std::vector<Pending> pending;

    // emplace() keeps the first entry: if two siblings share a name, the path leads to the one
    // built first. The other is still built, but this map does not reach it.
    void add(const std::string& path, SceneObject& o) { byPath.emplace(path, &o); }
};

namespace {

// A file's own objects by path, besides what data assets may name.
class ScopeTargets : public AssetTargets {
public:
    ScopeTargets(const std::unordered_map<std::string, SceneObject*>& byPath, AssetLibrary& assets, ContentErrors& errors)
        : AssetTargets(assets, errors), byPath_(byPath) {}
    // An empty path means ".", the key under which a prefab's root is registered. On a miss `why`
    // receives the reason and the result is null.
    SceneObject* object(std::string_view path, std::string& why) override {
        auto it = byPath_.find(std::string(path.empty() ? "." : path));
        if (it != byPath_.end()) return it->second;
        why = "no object at \"" + std::string(path) + "\"";
        return nullptr;
    }

private:
    const std::unordered_map<std::string, SceneObject*>& byPath_;
};

}  // namespace

// firstError_ marks where this loader's errors begin, so finish() can leave earlier entries of the
// shared list out of its clean-up.
SceneLoader::SceneLoader(AssetLibrary& assets, Scene& scene, ContentErrors& errors)
    : assets_(assets), scene_(scene), errors_(errors), firstError_(errors.size()) {}

// Defined here because unique_ptr needs the complete Scope to delete it, and the header only
// declares that type.
SceneLoader::~SceneLoader() = default;

void SceneLoader::error(const Scope& scope, const std::string& path, std::string message) {
    errors_.push_back({scope.file, path, "", "", std::move(message)});
}

// Resets the progress of an earlier document. If the new one is malformed, objects_ stays null and
// the next step() finishes without building anything.
void SceneLoader::begin(const json& document, std::string file) {
    sceneScope_ = std::make_unique<Scope>();
    sceneScope_->file = std::move(file);
    next_ = 0;
    built_ = 0;
    done_ = false;
    objects_ = nullptr;
    if (!document.is_object()) {
        error(*sceneScope_, "", "a scene file is an object {\"objects\": [...]}");
        return;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") error(*sceneScope_, "", "unknown key \"" + it.key() + "\"");
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        error(*sceneScope_, "", "\"objects\" must be an array of objects");
        return;
    }
    objects_ = &*objects;
    estimate_ = std::max<std::size_t>(1, countObjects(*objects_));
}

// Builds root entries until the budget is used up. The call that builds the last root also
// resolves the references and finishes, so 1 is returned only when nothing is left to do.
float SceneLoader::step(std::size_t budget) {
    if (done_) return 1.0f;
    if (!sceneScope_) {
        done_ = true;
        return 1.0f;
    }
    // At least one object is allowed, so a budget of 0 still makes progress. The limit is checked
    // only between roots: with a budget of 10, a root that brings 200 objects is still built
    // whole.
    const std::size_t stopAt = built_ + std::max<std::size_t>(1, budget);
    while (objects_ && next_ < objects_->size() && built_ < stopAt) {
        buildObject((*objects_)[next_++], nullptr, *sceneScope_, "", 0);
    }
    // built_ counts the objects inside prefabs but estimate_ does not, so the ratio can pass 1: 30
    // built of 10 estimated gives 3. The cap keeps 1 for the finished state, on which loadScene()
    // ends its loop.
    if (objects_ && next_ < objects_->size())
        return std::min(0.99f, static_cast<float>(built_) / static_cast<float>(estimate_));
    resolve(*sceneScope_);
    finish();
    return 1.0f;
}

void SceneLoader::finish() {
    done_ = true;
    // A prefab used many times reports its own faults once.
    removeRepeatedErrors(errors_, firstError_);
}

// Returns true only if no error was added. On false the scene may still hold whatever could be
// built, so the caller decides whether to keep it.
bool SceneLoader::loadScene(AssetLibrary& assets, std::string_view name, Scene& scene, ContentErrors& errors) {
    const std::size_t before = errors.size();
    auto document = assets.readScene(name, errors);
    if (!document) return false;
    // The loader keeps pointers into `document`, which is declared first and so outlives it.
    SceneLoader loader(assets, scene, errors);
    loader.begin(*document, "scenes/" + std::string(name) + ".json");
    while (loader.step(1'000'000) < 1.0f) {}
    return errors.size() == before;
}

SceneObject* SceneLoader::instantiate(std::string_view prefab, SceneObject* parent,
                                      const std::function<void(SceneObject&)>& onRoot) {
    Scope outer;
    outer.file = "prefabs/" + std::string(prefab) + ".json";
    // A made-up instance entry sends the prefab down the same path as one placed in a file, with
    // the same checks. It has no components of its own, so `outer` never has references to
    // resolve; the prefab's are resolved inside buildInstance().
    const json instance = {{"prefab", std::string(prefab)}};
    SceneObject* root = buildInstance(instance, parent, outer, "", 0, true, onRoot);
    finish();
    return root;
}

// Creates one object, then its values, components and children in that order. Null means the entry
// was refused; the reason is already in the error list and its children are not visited.
SceneObject* SceneLoader::buildObject(const json& o, SceneObject* parent, Scope& scope, const std::string& parentPath,
                                      int depth, bool prefabRoot, const std::function<void(SceneObject&)>& onCreated) {
    std::string path = parentPath;
    // Checked first, as instances allow other keys. prefabRoot is passed on because a prefab's
    // document may itself be an instance of another prefab.
    if (o.is_object() && o.contains("prefab")) return buildInstance(o, parent, scope, parentPath, depth, prefabRoot, onCreated);
    std::string name = "Object";
    if (o.is_object())
        if (auto n = o.find("name"); n != o.end() && n->is_string()) name = n->get<std::string>();
    path = prefabRoot ? "." : childPath(parentPath, name);
    // Refused before anything is created, so no partial object stays in the scene.
    if (depth > kMaxDepth) {
        error(scope, path, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    if (!o.is_object()) {
        error(scope, childPath(parentPath, "?"), "expected an object, got " + jsonTypeName(o));
        return nullptr;
    }
    static const std::unordered_set<std::string> keys{"name", "tag", "layer", "active", "position", "rotation",
                                                      "scale", "components", "children"};
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!keys.count(it.key())) error(scope, path, "unknown key \"" + it.key() + "\"");
    if (auto n = o.find("name"); n != o.end() && !n->is_string()) error(scope, path, "\"name\" must be a string");
    SceneObject& object = scene_.createObject(name, parent);
    ++built_;
    scope.add(path, object);
    // The callback sees the object with only its name and parent set. Values, components and
    // children follow, so an "active" key in the file replaces an active flag set by the callback.
    if (onCreated) onCreated(object);
    applyCommon(o, object, scope, path);
    if (auto c = o.find("components"); c != o.end()) addComponents(*c, object, scope, path);
    if (auto c = o.find("children"); c != o.end()) addChildren(*c, object, scope, path, depth);
    return &object;
}

// Builds the prefab in a scope of its own, then lays the instance's values over it: name and
// common values, extra components, extra children, and last the overrides of objects inside the
// prefab.
SceneObject* SceneLoader::buildInstance(const json& o, SceneObject* parent, Scope& scope, const std::string& parentPath,
                                        int depth, bool prefabRoot, const std::function<void(SceneObject&)>& onRoot) {
    const json& p = o["prefab"];
    // A provisional name for errors raised before the root exists: the instance's name, else the
    // prefab's, else "?". The path is worked out again below from the root's real name.
    const std::string shownName = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                                  : p.is_string()                             ? p.get<std::string>()
                                                                              : std::string("?");
    std::string at = prefabRoot ? "." : childPath(parentPath, shownName);
    static const std::unordered_set<std::string> keys{"prefab", "name", "tag", "layer", "active", "position",
                                                      "rotation", "scale", "components", "children", "overrides"};
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!keys.count(it.key())) error(scope, at, "unknown key \"" + it.key() + "\"");
    if (depth > kMaxDepth) {
        error(scope, at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        return nullptr;
    }
    if (!p.is_string()) {
        error(scope, at, "\"prefab\" must be a prefab's name");
        return nullptr;
    }
    const std::string prefab = p.get<std::string>();
    if (!assets_.hasPrefab(prefab)) {
        error(scope, at, "no prefab named \"" + prefab + "\"");
        return nullptr;
    }
    // The stack holds the prefabs being built right now. If A contains B and B contains A, the
    // stack is A, B when A comes up again, and the message shows "A > B > A".
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end()) {
        std::string chain;
        for (const auto& s : prefabStack_) chain += s + " > ";
        error(scope, at, "prefab \"" + prefab + "\" contains itself (" + chain + prefab + ")");
        return nullptr;
    }
    const json* document = assets_.prefabDocument(prefab, errors_);
    if (!document) return nullptr;

    // With a fresh scope the prefab's paths start at its own root, so its references cannot name
    // objects of the file that holds the instance.
    Scope inner;
    inner.file = "prefabs/" + prefab + ".json";
    prefabStack_.push_back(prefab);
    SceneObject* root = buildObject(*document, parent, inner, "", depth + 1, true, onRoot);
    // Popped before the instance's children are added, so a crate instance may have another crate
    // as a child without counting as a cycle.
    prefabStack_.pop_back();
    if (!root) return nullptr;
    // Must come before the instance's values: those queue their references in `scope`, are
    // resolved later with the outer file's paths, and so replace what the prefab set.
    resolve(inner);

    // The instance's own values over the prefab's.
    if (auto n = o.find("name"); n != o.end()) {
        if (n->is_string()) root->name = n->get<std::string>();
        else error(scope, at, "\"name\" must be a string");
    }
    at = prefabRoot ? "." : childPath(parentPath, root->name);
    applyCommon(o, *root, scope, at);
    // Objects inside the instance are reachable from the file that holds it.
    for (const auto& [rel, obj] : inner.byPath) scope.add(rel == "." ? at : childPath(at, rel), *obj);
    // Adds further components beside the prefab's; changing an existing one takes an entry in
    // "overrides".
    if (auto c = o.find("components"); c != o.end()) addComponents(*c, *root, scope, at);
    if (auto c = o.find("children"); c != o.end()) addChildren(*c, *root, scope, at, depth);
    if (auto ov = o.find("overrides"); ov != o.end()) {
        if (!ov->is_array()) {
            error(scope, at, "\"overrides\" must be an array");
        } else {
            for (const auto& entry : *ov) {
                if (!entry.is_object()) {
                    error(scope, at, "an override is an object {\"path\": ..., ...}");
                    continue;
                }
                std::string rel = ".";
                if (auto pp = entry.find("path"); pp != entry.end()) {
                    if (!pp->is_string()) { error(scope, at, "override \"path\" must be a string"); continue; }
                    rel = pp->get<std::string>();
                    if (rel.empty()) rel = ".";
                }
                // Searches the prefab's objects only, including those of prefabs nested in it.
                // Children that the instance adds itself are not found here.
                auto target = inner.byPath.find(rel);
                if (target == inner.byPath.end()) {
                    error(scope, at, "override: prefab \"" + prefab + "\" has no object at \"" + rel + "\"");
                    continue;
                }
                // The same mapping as for the registered paths: with the instance at "Yard/Crate",
                // "Lid" becomes "Yard/Crate/Lid".
                const std::string targetPath = rel == "." ? at : childPath(at, rel);
                static const std::unordered_set<std::string> okeys{"path", "tag", "layer", "active", "position",
                                                                   "rotation", "scale", "components"};
                for (auto it = entry.begin(); it != entry.end(); ++it)
                    if (!okeys.count(it.key())) error(scope, targetPath, "unknown override key \"" + it.key() + "\"");
                applyCommon(entry, *target->second, scope, targetPath);
                if (auto c = entry.find("components"); c != entry.end())
                    overrideComponents(*c, *target->second, scope, targetPath, inner.file);
            }
        }
    }
    return root;
}

// Shared by plain objects, instance roots and overrides. A missing key leaves the current value
// alone, which is how prefab values survive under an instance.
void SceneLoader::applyCommon(const json& o, SceneObject& object, Scope& scope, const std::string& path) {
    if (auto v = o.find("tag"); v != o.end()) {
        if (v->is_string()) object.tag = v->get<std::string>();
        else error(scope, path, "\"tag\" must be a string");
    }
    if (auto v = o.find("layer"); v != o.end()) {
        if (v->is_number_integer() && v->get<std::int64_t>() >= 0 && v->get<std::int64_t>() < 32)
            object.layer = v->get<int>();
        else error(scope, path, "\"layer\" must be an integer 0..31");
    }
    if (auto v = o.find("active"); v != o.end()) {
        if (v->is_boolean()) object.setActive(v->get<bool>());
        else error(scope, path, "\"active\" must be true or false");
    }
    if (auto v = o.find("position"); v != o.end())
        if (!readVec3(*v, object.localPosition)) error(scope, path, "\"position\" must be [x, y, z]");
    if (auto v = o.find("scale"); v != o.end())
        if (!readVec3(*v, object.localScale)) error(scope, path, "\"scale\" must be [x, y, z]");
    // Goes through FieldReader, so a rotation is read by the same rules as a quaternion field of a
    // component.
    if (auto v = o.find("rotation"); v != o.end()) {
        FieldReader reader({scope.file, path, "", "rotation", ""}, errors_);
        reader.readValues(*v, fieldTypeOf<glm::quat>(), &object.localRotation, "");
    }
}

void SceneLoader::addComponents(const json& list, SceneObject& object, Scope& scope, const std::string& path) {
    if (!list.is_array()) {
        error(scope, path, "\"components\" must be an array");
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string()) {
            error(scope, path, "a component is an object {\"class\": name, \"fields\": {...}}");
            continue;
        }
        const std::string cls = entry["class"].get<std::string>();
        // Runs before the class lookup, so stray keys are reported even if the class is unknown.
        checkComponentKeys(entry, scope, path, cls);
        const auto* info = ComponentRegistry::shared().find(cls);
        if (!info) {
            errors_.push_back({scope.file, path, cls, "", "unknown component class"});
            continue;
        }
        std::unique_ptr<Component> component = info->create();
        // Values are read before attach(), so the object receives a component already filled in. A
        // queued reference entry stays valid, since moving the unique_ptr does not move the
        // component.
        readComponentEntry(entry, *component, *info->fields, scope, path, cls);
        object.attach(std::move(component));
    }
}

// Changes components the prefab already has and never adds one. Fields not named in the entry keep
// the prefab's values.
void SceneLoader::overrideComponents(const json& list, SceneObject& object, Scope& scope, const std::string& path,
                                     const std::string& prefabFile) {
    if (!list.is_array()) {
        error(scope, path, "override \"components\" must be an array");
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string()) {
            error(scope, path, "a component override is an object {\"class\": name, \"fields\": {...}}");
            continue;
        }
        const std::string cls = entry["class"].get<std::string>();
        Component* target = nullptr;
        // The first match wins, so with several components of one class only the first can be
        // overridden.
        for (const auto& c : object.components())
            if (c->className() == cls) { target = c.get(); break; }
        if (!target) {
            errors_.push_back({scope.file, path, cls, "", "the object from " + prefabFile + " has no such component"});
            continue;
        }
        checkComponentKeys(entry, scope, path, cls);
        readComponentEntry(entry, *target, *ComponentRegistry::shared().find(cls)->fields, scope, path, cls);
    }
}

void SceneLoader::checkComponentKeys(const json& entry, const Scope& scope, const std::string& path,
                                     const std::string& cls) {
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "class" && it.key() != "fields" && it.key() != "enabled")
            errors_.push_back({scope.file, path, cls, "", "unknown key \"" + it.key() + "\""});
}

void SceneLoader::readComponentEntry(const json& entry, Component& component, const FieldSet& fields, Scope& scope,
                                     const std::string& path, const std::string& cls) {
    if (auto e = entry.find("enabled"); e != entry.end()) {
        if (e->is_boolean()) component.setEnabled(e->get<bool>());
        else errors_.push_back({scope.file, path, cls, "enabled", "expected bool, got " + jsonTypeName(*e)});
    }
    if (auto f = entry.find("fields"); f != entry.end()) {
        // Plain values are stored at once. A true result queues the entry for a second reading by
        // resolve(), as the objects it names may not exist yet.
        FieldReader reader({scope.file, path, cls, "", ""}, errors_);
        if (!f->is_object()) reader.error("", "\"fields\" must be an object");
        else if (reader.readFieldValues(*f, fields, &component, ""))
            scope.pending.push_back({&component, &fields, &*f, {scope.file, path, cls, "", ""}});
    }
}

void SceneLoader::addChildren(const json& list, SceneObject& object, Scope& scope, const std::string& path, int depth) {
    if (!list.is_array()) {
        error(scope, path, "\"children\" must be an array");
        return;
    }
    for (const auto& child : list) buildObject(child, &object, scope, path, depth + 1);
}

// Call it once all objects of the scope are registered; a reference may then name an object that
// stands later in the file. Entries run in queue order, so for the same field a later one is
// applied last.
void SceneLoader::resolve(Scope& scope) {
    ScopeTargets targets(scope.byPath, assets_, errors_);
    for (auto& p : scope.pending) {
        FieldReader reader(p.where, errors_);
        reader.readFieldReferences(*p.values, *p.fields, p.owner, "", targets);
    }
    // Emptied so that no entry is applied twice and no pointer into the document is kept.
    scope.pending.clear();
}

}  // namespace engine
