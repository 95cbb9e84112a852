/*
 * Keeps sound recipes and turns each into a clip on the first find(), all under one mutex. add()
 * files a recipe by its position in recipes_; find() tries the built clips first, then draws the
 * recipe into a SynthBuffer and stores the finished samples. Clips sit behind unique_ptr, so
 * returned pointers hold while the library grows.
 */
#include "engine/audio/clip_library.h"

#include "engine/audio/synth_buffer.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The noise of each clip is seeded from its name, so every run makes the same sound.
std::uint32_t seedOf(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

ClipLibrary& ClipLibrary::shared() {
    static ClipLibrary library;
    return library;
}

bool ClipLibrary::add(ClipRecipe recipe) {
    // Written as a negated comparison so that a NaN length is refused as well.
    if (recipe.name.empty() || !(recipe.seconds > 0.0) || !recipe.draw) {
        log::error("clips: the recipe '" + recipe.name + "' needs a name, a length and a draw function");
        return false;
    }
    std::lock_guard lock(mutex_);
    if (index_.count(recipe.name)) {
        log::error("clips: a clip named '" + recipe.name + "' is already registered");
        return false;
    }
    // The index copies the name before the move below takes it; the current size is the slot that
    // push_back fills.
    index_.emplace(recipe.name, recipes_.size());
    recipes_.push_back(std::move(recipe));
    return true;
}

AudioClip* ClipLibrary::find(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (auto it = built_.find(name); it != built_.end()) return it->second.get();
    auto at = index_.find(name);
    if (at == index_.end()) return nullptr;
    const ClipRecipe& recipe = recipes_[at->second];
    SynthBuffer buffer(recipe.seconds, seedOf(recipe.name), recipe.loops);
    // The mutex is held while drawing, so a draw function must not call back into this library.
    recipe.draw(buffer);
    auto clip = std::make_unique<AudioClip>(recipe.name, buffer.finish(recipe.peak), SynthBuffer::kRate);
    return built_.emplace(recipe.name, std::move(clip)).first->second.get();
}

bool ClipLibrary::has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return index_.find(name) != index_.end();
}

std::vector<std::string> ClipLibrary::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(recipes_.size());
    for (const auto& r : recipes_) out.push_back(r.name);
    return out;
}

}  // namespace engine
