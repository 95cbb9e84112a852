#include "engine/audio/clip_library.h"

#include "engine/audio/synth_buffer.h"
#include "engine/audio/synth_sounds.h"

#include <algorithm>

namespace engine {

namespace {

const SynthSound* soundNamed(std::string_view name) {
    const auto& sounds = synthSounds();
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const SynthSound& s) { return s.name == name; });
    return it == sounds.end() ? nullptr : &*it;
}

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

AudioClip* ClipLibrary::find(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (auto it = built_.find(name); it != built_.end()) return it->second.get();
    const SynthSound* sound = soundNamed(name);
    if (!sound) return nullptr;
    SynthBuffer buffer(sound->seconds, seedOf(name));
    sound->draw(buffer);
    auto clip = std::make_unique<AudioClip>(sound->name, buffer.finish(sound->peak), SynthBuffer::kRate);
    return built_.emplace(sound->name, std::move(clip)).first->second.get();
}

bool ClipLibrary::has(std::string_view name) const { return soundNamed(name) != nullptr; }

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& s : synthSounds()) out.push_back(s.name);
    return out;
}

}  // namespace engine
