/*
 * Turns the JSON text of an animator file into checked data with names already resolved to
 * indices, so that playback needs no lookups or range checks of its own. Each reader takes a JSON
 * value and its path in the file, and the first problem throws a Fault that readAnimatorData turns
 * into a one-line error. The order matters: parameters come before the layers whose states refer
 * to them, and layers before the clip sets that copy their clips.
 */
#include "engine/animation/animator_data_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <climits>
#include <initializer_list>

namespace engine {

namespace {

using nlohmann::json;

// Thrown by the readers and caught in readAnimatorData; field is a path such as
// layers[0].states[2].next.
struct Fault {
    std::string field;
    std::string message;
};

[[noreturn]] void fail(const std::string& field, std::string message) { throw Fault{field, std::move(message)}; }

// An empty path stands for the top level, so its keys appear without a leading dot: "layers", but
// "layers[0].name" further down.
std::string at(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string at(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Without this check a misspelled optional key would be ignored and its default used silently.
// Callers make sure first that j is an object.
void onlyKeys(const json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : j.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            fail(at(path, key), "unknown field");
    }
}

// Returns its argument so that the check can wrap the expression that uses the value.
const json& object(const json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "must be an object");
    return j;
}

const json& array(const json& j, const std::string& path) {
    if (!j.is_array()) fail(path, "must be a list");
    return j;
}

// Ranges are left to the callers, since each field has its own.
float number(const json& j, const std::string& path) {
    if (!j.is_number()) fail(path, "must be a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) fail(path, "must be a finite number");
    return static_cast<float>(v);
}

std::string text(const json& j, const std::string& path) {
    if (!j.is_string()) fail(path, "must be a string");
    return j.get<std::string>();
}

std::string name(const json& j, const std::string& path) {
    std::string s = text(j, path);
    if (s.empty()) fail(path, "must not be empty");
    return s;
}

// Replaces whatever out held. In a clip set, where the clip starts as a copy of the state's own, a
// given list therefore takes the place of the inherited events, and an empty list removes them.
void readEvents(const json& j, const std::string& path, std::vector<ClipEvent>& out) {
    array(j, path);
    out.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string p = at(path, i);
        const json& e = object(j[i], p);
        onlyKeys(e, p, {"time", "function", "int"});
        if (!e.contains("time")) fail(at(p, "time"), "is missing");
        if (!e.contains("function")) fail(at(p, "function"), "is missing");
        ClipEvent ev;
        ev.time = number(e["time"], at(p, "time"));
        if (ev.time < 0.0f || ev.time > 1.0f) fail(at(p, "time"), "must be within 0..1");
        ev.function = name(e["function"], at(p, "function"));
        if (e.contains("int")) {
            const json& a = e["int"];
            // A value written as 3.0 is refused, because the JSON library stores it as a
            // floating-point number.
            if (!a.is_number_integer() || a.get<long long>() < INT_MIN || a.get<long long>() > INT_MAX)
                fail(at(p, "int"), "must be an integer");
            ev.argument = a.get<int>();
        }
        out.push_back(std::move(ev));
    }
    // advanceLayer stops at the first event beyond the play head, so the order by time is
    // required. The stable sort keeps events at the same time in the order of the file.
    std::stable_sort(out.begin(), out.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

// Touches only the fields that are present. The same code can thus fill a state's clip over the
// defaults and a clip set's entry over the state's clip.
void readClipFields(const json& j, const std::string& path, Clip& clip) {
    if (j.contains("length")) {
        clip.length = number(j["length"], at(path, "length"));
        // rateOf divides by the length, so 0 cannot be allowed. A speed of 0 is fine and simply
        // holds the play head.
        if (clip.length <= 0.0f) fail(at(path, "length"), "must be above 0");
    }
    if (j.contains("speed")) {
        clip.speed = number(j["speed"], at(path, "speed"));
        if (clip.speed < 0.0f) fail(at(path, "speed"), "must not be negative");
    }
    if (j.contains("events")) readEvents(j["events"], at(path, "events"), clip.events);
}

// Needs data.parameters to be complete, for the lookup of speedParameter. The length is required
// here, while a clip set may leave it out and inherit it.
AnimatorState readState(const json& j, const std::string& path, const AnimatorData& data) {
    object(j, path);
    onlyKeys(j, path, {"name", "length", "loop", "next", "speed", "speedParameter", "events"});
    AnimatorState s;
    if (!j.contains("name")) fail(at(path, "name"), "is missing");
    s.name = name(j["name"], at(path, "name"));
    if (!j.contains("length")) fail(at(path, "length"), "is missing");
    readClipFields(j, path, s.clip);
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) fail(at(path, "loop"), "must be true or false");
        s.loop = j["loop"].get<bool>();
    }
    // Kept as text for now: the state it names may come later in the list, so readLayer resolves
    // it.
    if (j.contains("next")) s.next = text(j["next"], at(path, "next"));
    if (j.contains("speedParameter")) {
        s.speedParameter = text(j["speedParameter"], at(path, "speedParameter"));
        if (!s.speedParameter.empty()) {
            s.speedParameterIndex = data.findParameter(s.speedParameter);
            if (s.speedParameterIndex < 0)
                fail(at(path, "speedParameter"), "names no parameter \"" + s.speedParameter + "\"");
        }
    }
    return s;
}

// Reads the states in a first pass and links them in a second, so that a state may name a later
// one, or itself, as its next.
AnimatorLayer readLayer(const json& j, const std::string& path, const AnimatorData& data) {
    object(j, path);
    onlyKeys(j, path, {"name", "weight", "defaultState", "states"});
    AnimatorLayer layer;
    if (j.contains("name")) layer.name = text(j["name"], at(path, "name"));
    if (j.contains("weight")) {
        layer.weight = number(j["weight"], at(path, "weight"));
        if (layer.weight < 0.0f || layer.weight > 1.0f) fail(at(path, "weight"), "must be within 0..1");
    }
    if (!j.contains("states")) fail(at(path, "states"), "is missing");
    const json& states = array(j["states"], at(path, "states"));
    if (states.empty()) fail(at(path, "states"), "must list at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string p = at(at(path, "states"), i);
        AnimatorState s = readState(states[i], p, data);
        // Looked up before the state is added, so it meets only earlier ones. findState returns
        // the first match, which would leave a second state of that name out of reach.
        if (layer.findState(s.name) >= 0) fail(at(p, "name"), "repeats the state \"" + s.name + "\"");
        layer.states.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        auto& s = layer.states[i];
        if (s.next.empty()) continue;
        const std::string p = at(at(at(path, "states"), i), "next");
        // A looping state never ends, so its next would never play. Since loop defaults to true, a
        // state with a next has to set loop to false.
        if (s.loop) fail(p, "a looping state has no next state");
        s.nextIndex = layer.findState(s.next);
        if (s.nextIndex < 0) fail(p, "names no state \"" + s.next + "\" of this layer");
    }
    // Without this key the index stays 0, the first state listed, which exists because an empty
    // list was refused above.
    if (j.contains("defaultState")) {
        const std::string d = name(j["defaultState"], at(path, "defaultState"));
        layer.defaultState = layer.findState(d);
        if (layer.defaultState < 0) fail(at(path, "defaultState"), "names no state \"" + d + "\" of this layer");
    }
    return layer;
}

// Begins with a copy of every state's clip, which gives the set the [layer][state] shape that
// applyClipSet indexes and lets states it does not name keep theirs. If a state has length 2 and
// speed 1.5 and the set gives only speed 3, the result is length 2 and speed 3.
ClipSet readClipSet(const std::string& setName, const json& j, const std::string& path, const AnimatorData& data) {
    object(j, path);
    ClipSet set;
    set.name = setName;
    for (const auto& layer : data.layers) {
        set.clips.emplace_back();
        for (const auto& s : layer.states) set.clips.back().push_back(s.clip);
    }
    for (const auto& [stateName, clipJson] : j.items()) {
        const std::string p = at(path, stateName);
        object(clipJson, p);
        onlyKeys(clipJson, p, {"length", "speed", "events"});
        bool found = false;
        // The search does not stop at the first hit: a state name used in several layers is
        // changed in each of them.
        for (std::size_t l = 0; l < data.layers.size(); ++l) {
            const int s = data.layers[l].findState(stateName);
            if (s < 0) continue;
            found = true;
            readClipFields(clipJson, p, set.clips[l][static_cast<std::size_t>(s)]);
        }
        if (!found) fail(p, "names no state of any layer");
    }
    return set;
}

}  // namespace

// Returns either data or an error, not both; a fault found halfway discards everything built so
// far.
AnimatorDataResult readAnimatorData(std::string_view jsonText, std::string_view animatorName, std::string_view fileLabel) {
    const std::string file(fileLabel);
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        // Broken syntax has no field path to report, so the byte position locates it instead.
        return {nullptr, file + ": not valid JSON (byte " + std::to_string(e.byte) + ")"};
    }
    try {
        auto data = std::make_shared<AnimatorData>();
        data->name = std::string(animatorName);
        object(root, "(top level)");
        onlyKeys(root, "", {"parameters", "layers", "clipSets"});
        if (root.contains("parameters")) {
            for (const auto& [key, value] : object(root["parameters"], "parameters").items())
                data->parameters.emplace_back(key, number(value, at("parameters", key)));
        }
        if (!root.contains("layers")) fail("layers", "is missing");
        const json& layers = array(root["layers"], "layers");
        if (layers.empty()) fail("layers", "must list at least one layer");
        // The unfinished data is passed along because the states look up their parameters in it.
        for (std::size_t i = 0; i < layers.size(); ++i) data->layers.push_back(readLayer(layers[i], at("layers", i), *data));
        if (root.contains("clipSets")) {
            for (const auto& [key, value] : object(root["clipSets"], "clipSets").items()) {
                // setClipSet takes an empty name to mean the states' own clips, so a set with that
                // name could not be chosen.
                if (key.empty()) fail("clipSets", "a clip set needs a name");
                data->clipSets.push_back(readClipSet(key, value, at("clipSets", key), *data));
            }
        }
        return {std::move(data), {}};
    } catch (const Fault& f) {
        return {nullptr, file + ": " + f.field + ": " + f.message};
    } catch (const json::exception& e) {
        // Catches errors the JSON library raises itself while values are read, so they reach the
        // caller as an error text too.
        return {nullptr, file + ": " + e.what()};
    }
}

}  // namespace engine
