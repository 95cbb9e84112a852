/*
 * Moves layers through their states by normalised time and sends clip events to the object's
 * components as the play head passes them. Calls that need data go through ready(), which loads
 * the named controller on first use and builds layers, parameters and clip pointers together. A
 * frame runs from advance through advanceLayer to fire. A handler may call back into the same
 * animator meanwhile, so fire compares generation counters around the message and advanceLayer
 * stops when one has moved.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_library.h"
#include "engine/animation/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bounds on the work of one advance: state hops (a chain of short non-looping states) and
// loop passes of one looping state. Far beyond anything a frame of at most 0.2 s meets.
constexpr int kMaxHops = 64;
// Passes beyond this limit deliver no events, but the layer still lands on its correct time.
// Running out of hops instead drops the time that is left.
constexpr int kMaxPasses = 1000;

const std::string& noState() {
    static const std::string empty;
    return empty;
}
}  // namespace

template <class MakeMessage>
void Animator::warnOnce(std::string_view kind, int layer, std::string_view name, MakeMessage&& makeMessage) const {
    for (const auto& w : warned_)
        if (w.layer == layer && w.kind == kind && w.name == name) return;
    warned_.push_back(Warned{std::string(kind), layer, std::string(name)});
    log::warning("animator on \"" + object().path() + "\": " + makeMessage());
}

void Animator::setData(std::shared_ptr<const AnimatorData> data) {
    data_ = std::move(data);
    // Counts as the load attempt, so passing null leaves the animator without data rather than
    // letting ready() fetch the controller file.
    loadTried_ = true;
    resetLayers();
}

const AnimatorData* Animator::data() const { return ready() ? data_.get() : nullptr; }

int Animator::layerCount() const { return ready() ? static_cast<int>(layers_.size()) : 0; }

bool Animator::hasLayer(int layer) const {
    return ready() && layer >= 0 && layer < static_cast<int>(layers_.size());
}

bool Animator::ready() const {
    if (!data_ && !loadTried_ && !controller.empty()) {
        // Set before the lookup, so a missing library or a faulty file is not tried again on later
        // calls. An empty controller does not use up the attempt.
        loadTried_ = true;
        AnimatorLibrary* library = runtime().services().find<AnimatorLibrary>();
        if (!library) {
            log::error(object().path() + ": animator \"" + controller + "\" but no animator library to read it from");
            return false;
        }
        if (const auto& result = library->load(controller); result.data) {
            data_ = result.data;
            const_cast<Animator*>(this)->resetLayers();
        }
    }
    return data_ != nullptr;
}

void Animator::resetLayers() {
    layers_.clear();
    parameters_.clear();
    clipSetName_.clear();
    // New layer states count from generation 0 again, so setting the same data from a handler
    // could leave pointer and layer generation matching in fire. This counter still shows the
    // reset.
    ++clipSetGeneration_;
    if (!data_) {
        clips_.clear();
        return;
    }
    for (const auto& layer : data_->layers) {
        LayerState s;
        s.state = layer.defaultState;
        s.weight = layer.weight;
        layers_.push_back(s);
    }
    for (const auto& [name, value] : data_->parameters) parameters_.push_back(value);
    applyClipSet(nullptr);
}

void Animator::applyClipSet(const ClipSet* set) {
    clips_.resize(data_->layers.size());
    for (std::size_t l = 0; l < data_->layers.size(); ++l) {
        const auto& states = data_->layers[l].states;
        clips_[l].resize(states.size());
        // Both kinds of pointer lead into data_, so they hold only as long as it does. A set must
        // have an entry for each layer and state.
        for (std::size_t s = 0; s < states.size(); ++s) clips_[l][s] = set ? &set->clips[l][s] : &states[s].clip;
    }
}

const Clip& Animator::clipOf(std::size_t layer, int state) const { return *clips_[layer][static_cast<std::size_t>(state)]; }

// Gives passes per second: a 0.5 s clip at speed 1 with its parameter at 2 makes 2 / 0.5 = 4. A
// negative parameter counts as 0, which stops the clip.
double Animator::rateOf(std::size_t layer, int state) const {
    const Clip& clip = clipOf(layer, state);
    const AnimatorState& s = data_->layers[layer].states[static_cast<std::size_t>(state)];
    double speed = clip.speed;
    if (s.speedParameterIndex >= 0) speed *= std::max(0.0f, parameters_[static_cast<std::size_t>(s.speedParameterIndex)]);
    return speed / clip.length;
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (!ready()) {
        warnOnce("nodata", 0, {}, [&] { return "has no animator data; cannot play \"" + std::string(state) + "\""; });
        return false;
    }
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        warnOnce("layer", layer, {}, [&] { return "has no layer " + std::to_string(layer); });
        return false;
    }
    const int s = data_->layers[static_cast<std::size_t>(layer)].findState(state);
    if (s < 0) {
        warnOnce("state", layer, state, [&] {
            return "layer " + std::to_string(layer) + " has no state \"" + std::string(state) + "\"";
        });
        return false;
    }
    // Events at the start position wait for the next advance. The raised generation also ends this
    // layer's running event pass when a handler calls play.
    layers_[static_cast<std::size_t>(layer)].enter(s, std::clamp(static_cast<double>(normalizedTime), 0.0, 1.0));
    return true;
}

const std::string& Animator::currentState(int layer) const {
    if (!hasLayer(layer)) return noState();
    const auto& L = layers_[static_cast<std::size_t>(layer)];
    return data_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(L.state)].name;
}

float Animator::normalizedTime(int layer) const {
    if (!hasLayer(layer)) return 0.0f;
    return static_cast<float>(layers_[static_cast<std::size_t>(layer)].time);
}

void Animator::setLayerWeight(int layer, float weight) {
    if (!hasLayer(layer)) {
        warnOnce("layer", layer, {}, [&] { return "has no layer " + std::to_string(layer); });
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::getLayerWeight(int layer) const {
    if (!hasLayer(layer)) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::setFloat(std::string_view parameter, float value) {
    const int i = ready() ? data_->findParameter(parameter) : -1;
    if (i < 0) {
        warnOnce("parameter", 0, parameter, [&] { return "has no parameter \"" + std::string(parameter) + "\""; });
        return;
    }
    parameters_[static_cast<std::size_t>(i)] = value;
}

float Animator::getFloat(std::string_view parameter) const {
    const int i = ready() ? data_->findParameter(parameter) : -1;
    return i < 0 ? 0.0f : parameters_[static_cast<std::size_t>(i)];
}

bool Animator::setClipSet(std::string_view name) {
    if (!ready()) {
        warnOnce("nodata", 0, {}, [&] { return "has no animator data; cannot use clip set \"" + std::string(name) + "\""; });
        return false;
    }
    // Leaves before the generation is raised, so a handler naming the set in use does not cut
    // short the events still due.
    if (name == clipSetName_) return true;
    const ClipSet* set = nullptr;
    if (!name.empty()) {
        set = data_->findClipSet(name);
        if (!set) {
            warnOnce("clipset", 0, name, [&] { return "has no clip set \"" + std::string(name) + "\""; });
            return false;
        }
    }
    applyClipSet(set);
    clipSetName_ = std::string(name);
    ++clipSetGeneration_;
    return true;
}

void Animator::onEnable() {
    scene().services().findOrEmplace<AnimatorSystem>().add(*this);
}

void Animator::onDisable() {
    if (auto* system = scene().services().find<AnimatorSystem>()) system->remove(*this);
}

bool Animator::fire(std::size_t layer, const ClipEvent& event, double timeInPass) {
    layers_[layer].time = timeInPass;  // what a handler reads while it runs
    if (layers_[layer].weight <= 0.0f) return true;
    const AnimatorData* data = data_.get();
    const unsigned generation = layers_[layer].generation;
    const unsigned clipSetGeneration = clipSetGeneration_;
    if (object().sendMessage(event.function, event.argument) == 0)
        warnOnce("event", 0, event.function, [&] { return "no component takes the clip event \"" + event.function + "\""; });
    // The data comparison must come first: new data may have fewer layers, which would put
    // layers_[layer] out of range. The bare pointer is enough because advance holds the old data,
    // so its address cannot be reused.
    return data == data_.get() && generation == layers_[layer].generation &&
           clipSetGeneration == clipSetGeneration_ && isActiveAndEnabled();
}

void Animator::advanceLayer(std::size_t li, double seconds) {
    const AnimatorLayer& layer = data_->layers[li];
    double remaining = seconds;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        const int s = layers_[li].state;
        const AnimatorState& state = layer.states[static_cast<std::size_t>(s)];
        const Clip& clip = clipOf(li, s);
        const double rate = rateOf(li, s);
        const double from = layers_[li].time;
        const bool inclusive = layers_[li].fresh;
        // Cleared before any event goes out: a handler that calls play sets it again, and clearing
        // it afterwards would lose the new state's events at its start.
        layers_[li].fresh = false;
        const double to = from + remaining * rate;
        // An event at position p is due when from < p <= to, or from <= p on a fresh start.
        auto due = [&](double p) { return inclusive ? p >= from : p > from; };

        // For example, from 0.8 to 1.3: lastPass is 1, pass 0 delivers events after 0.8, pass 1
        // those up to 0.3, and the layer ends at 0.3.
        if (state.loop) {
            const double lastPass = std::floor(to);
            for (int pass = 0; pass <= static_cast<int>(lastPass) && pass < kMaxPasses; ++pass) {
                for (const auto& e : clip.events) {
                    const double p = pass + static_cast<double>(e.time);
                    if (p > to) break;
                    if (due(p) && !fire(li, e, e.time)) return;
                }
            }
            layers_[li].time = to - lastPass;
            return;
        }

        // Time stops at 1. A held clip starts its next advance from 1 and not fresh, so an event
        // at 1 is not sent again.
        const double end = std::min(to, 1.0);
        for (const auto& e : clip.events) {
            if (e.time > end) break;
            if (due(e.time) && !fire(li, e, e.time)) return;
        }
        if (to < 1.0 || state.nextIndex < 0) {
            layers_[li].time = end;
            return;
        }
        // The clip ended: the next state starts and gets the rest of the time.
        remaining = rate > 0.0 ? (to - 1.0) / rate : 0.0;
        // From 0.9 at rate 2 with 0.1 s to spend, to is 1.1 and 0.05 s carries over. Even with
        // nothing left, the next hop sends the new state's events at 0.
        layers_[li].enter(state.nextIndex, 0.0);
    }
}

void Animator::advance(double seconds) {
    if (!ready() || seconds < 0.0) return;
    // The copy also keeps alive the clips and events that advanceLayer still refers to after such
    // a replacement.
    const auto keep = data_;  // a handler may replace the data; this frame's work stops then
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        advanceLayer(li, seconds);
        if (data_ != keep || !isActiveAndEnabled()) return;
    }
}

}  // namespace engine
