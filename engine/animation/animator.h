#pragma once

#include "engine/animation/animator_data.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays the states of an animator file (content/animators/<controller>.json) on its layers.
// It advances once per frame with the tweens, by the scaled frame time (AnimatorSystem), and
// delivers clip events as messages to its object's components. Layers at weight 0 still
// advance but deliver no events.
class Animator : public Component {
public:
    std::string controller;  // the animator file's name, without ".json"

    static void describe(FieldList<Animator>& f) { f.field("controller", &Animator::controller); }

    // Uses this data instead of the named file; every layer restarts in its default state.
    void setData(std::shared_ptr<const AnimatorData> data);
    const AnimatorData* data() const;
    int layerCount() const;

    // Plays `state` on `layer` from `normalizedTime` (0..1), restarting it when it is current.
    // Returns false (with a warning, once per name) when the layer has no such state.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // The state the layer plays; empty without data or for a layer that does not exist.
    const std::string& currentState(int layer = 0) const;
    // Position in the current pass: 0..1 (a looping state wraps back to 0).
    float normalizedTime(int layer = 0) const;

    void setLayerWeight(int layer, float weight);
    float getLayerWeight(int layer) const;

    void setFloat(std::string_view parameter, float value);
    float getFloat(std::string_view parameter) const;

    // Replaces the clips by the file's clip set `name` (empty: the states' own clips). The
    // layers keep their states and normalised times. Returns false for an unknown name.
    bool setClipSet(std::string_view name);
    const std::string& clipSet() const { return clipSetName_; }

    // Moves every layer on by `seconds`; called once per frame by AnimatorSystem.
    void advance(double seconds);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct LayerState {
        int state = -1;
        double time = 0.0;     // normalised, within the current pass
        bool fresh = true;     // events exactly at `time` are still due
        float weight = 1.0f;
        unsigned generation = 0;  // bumped by every play

        // Starts `next` at normalised `at`, its events at `at` still due.
        void enter(int next, double at) {
            state = next;
            time = at;
            fresh = true;
            ++generation;
        }
    };

    bool ready() const;
    bool hasLayer(int layer) const;
    void resetLayers();
    void applyClipSet(const ClipSet* set);
    const Clip& clipOf(std::size_t layer, int state) const;
    double rateOf(std::size_t layer, int state) const;
    void advanceLayer(std::size_t layer, double seconds);
    // Delivers one event; false when the handler changed what this layer plays.
    bool fire(std::size_t layer, const ClipEvent& event, double timeInPass);
    // Warns once per (kind, layer, name); builds the message only then, so repeats cost nothing.
    template <class MakeMessage>
    void warnOnce(std::string_view kind, int layer, std::string_view name, MakeMessage&& makeMessage) const;

    mutable std::shared_ptr<const AnimatorData> data_;
    mutable bool loadTried_ = false;
    mutable std::vector<LayerState> layers_;
    mutable std::vector<float> parameters_;
    mutable std::vector<std::vector<const Clip*>> clips_;
    struct Warned {
        std::string kind;
        int layer;
        std::string name;
    };
    mutable std::vector<Warned> warned_;
    std::string clipSetName_;
    unsigned clipSetGeneration_ = 0;
};

}  // namespace engine
