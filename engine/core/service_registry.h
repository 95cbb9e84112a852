#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// Services by type; each type at most once. `Base` is the contract they keep: ProcessService
// for the runtime's, SceneService for a scene's, so a service cannot be added where its hooks
// would never be called.
template <class Base>
class ServiceRegistry {
public:
    template <class T, class... A>
    T& emplace(A&&... args) {
        static_assert(std::is_base_of_v<Base, T>, "a service keeps the contract of the registry it is added to");
        if (find<T>()) throw std::logic_error(std::string("service added twice: ") + typeid(T).name());
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        entries_.push_back({std::type_index(typeid(T)), std::move(owned)});
        inFrameOrder(ref);
        return ref;
    }

    // The service of type T, made from `args` when there is none yet.
    template <class T, class... A>
    T& findOrEmplace(A&&... args) {
        if (T* s = find<T>()) return *s;
        return emplace<T>(std::forward<A>(args)...);
    }

    template <class T>
    T* find() const {
        static_assert(std::is_base_of_v<Base, T>, "no service of this kind lives in this registry");
        for (const auto& e : entries_)
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.service.get());
        return nullptr;
    }

    template <class T>
    T& get() const {
        if (T* s = find<T>()) return *s;
        throw std::logic_error(std::string("missing service: ") + typeid(T).name());
    }

    template <class F>
    void forEach(F&& f) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) f(*entries_[i].service);
    }

    // In the order of their phases. A service added during the walk is visited in it when its
    // phase comes later than the one being visited, else from the next walk on.
    template <class F>
    void forEachInFrameOrder(F&& f) {
        std::size_t i = 0;
        cursor_ = &i;
        for (; i < frameOrder_.size(); ++i) f(*frameOrder_[i]);
        cursor_ = nullptr;
    }

    void clear() {
        frameOrder_.clear();
        while (!entries_.empty()) entries_.pop_back();  // newest first, as it may use older ones
    }

private:
    void inFrameOrder(Base& s) {
        const auto phase = s.framePhase();
        std::size_t at = frameOrder_.size();
        while (at > 0 && frameOrder_[at - 1]->framePhase() > phase) --at;
        frameOrder_.insert(frameOrder_.begin() + static_cast<std::ptrdiff_t>(at), &s);
        if (cursor_ && at <= *cursor_) ++*cursor_;  // the walk stays on the service it is visiting
    }

    struct Entry {
        std::type_index type;
        std::unique_ptr<Base> service;
    };
    std::vector<Entry> entries_;
    std::vector<Base*> frameOrder_;
    std::size_t* cursor_ = nullptr;  // the index of a walk in frame order under way
};

class ProcessService;
class SceneService;
using ProcessServices = ServiceRegistry<ProcessService>;
using SceneServices = ServiceRegistry<SceneService>;

}  // namespace engine
