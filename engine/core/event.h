#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A class-wide multicast list of (instance, method) handlers.
//
// The handler list is copy-on-write, but lazily: a raise only pins the current
// list, and the list is copied only when it changes while a raise still holds
// it. So a raise never allocates, and add/remove are amortised O(1) while no
// raise runs (remove searches from the back, where the latest add sits).
template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Thunk = R (*)(void*, Args...);

    struct Handler {
        void* instance;
        Thunk thunk;
        const void* method;  // identity of the method; thunks alone might be folded by the linker
        bool operator==(const Handler& o) const { return instance == o.instance && method == o.method; }
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        release(list_);
        release(spare_);
    }

    template <auto Method, class T>
    void add(T* instance) { addHandler(makeHandler<Method>(instance)); }

    template <auto Method, class T>
    void remove(T* instance) { removeHandler(makeHandler<Method>(instance)); }

    void addHandler(const Handler& h) {
        List* l = writable(1);
        l->items[l->size++] = h;
    }

    void removeHandler(const Handler& h) {
        if (!list_) return;
        std::size_t i = list_->size;
        while (i > 0 && !(list_->items[i - 1] == h)) --i;
        if (i == 0) return;
        List* l = writable(0);
        std::memmove(l->items + (i - 1), l->items + i, (l->size - i) * sizeof(Handler));
        --l->size;
    }

    // Calls the list as it stood when the raise began; returns the last handler's
    // result, or a value-initialised R (no audio source, say) when the list is empty.
    R raise(Args... args) {
        List* l = list_;
        if (!l || l->size == 0) {
            if constexpr (!std::is_void_v<R>) return R{};
            else return;
        }
        ++l->pins;
        struct Unpin {
            Event* e; List* l;
            ~Unpin() { if (--l->pins == 0 && l != e->list_) e->recycle(l); }
        } unpin{this, l};
        const std::size_t n = l->size;
        if constexpr (std::is_void_v<R>) {
            for (std::size_t i = 0; i < n; ++i) l->items[i].thunk(l->items[i].instance, args...);
        } else {
            R result{};
            for (std::size_t i = 0; i < n; ++i) result = l->items[i].thunk(l->items[i].instance, args...);
            return result;
        }
    }

    std::size_t size() const { return list_ ? list_->size : 0; }
    bool empty() const { return size() == 0; }

    // Only for tests and tools; the game never clears an event.
    void clearForTests() {
        if (!list_) return;
        if (list_->pins == 0) list_->size = 0;
        else list_ = nullptr;  // the raise holding it frees it
    }

private:
    // Mutable, so that no linker folds the keys of two methods into one address.
    template <auto Method>
    static inline char methodKey = 0;

    template <auto Method, class T>
    static Handler makeHandler(T* instance) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>);
        return Handler{static_cast<void*>(instance),
                       [](void* self, Args... a) -> R { return (static_cast<T*>(self)->*Method)(a...); },
                       &methodKey<Method>};
    }

    struct List {
        std::size_t size;
        std::size_t capacity;
        int pins;
        Handler* items;
    };

    static List* allocate(std::size_t capacity) {
        auto* l = static_cast<List*>(std::malloc(sizeof(List)));
        if (!l) throw std::bad_alloc();
        l->items = static_cast<Handler*>(std::malloc(capacity * sizeof(Handler)));
        if (!l->items) { std::free(l); throw std::bad_alloc(); }
        l->size = 0;
        l->capacity = capacity;
        l->pins = 0;
        return l;
    }

    static void release(List* l) {
        if (!l) return;
        std::free(l->items);
        std::free(l);
    }

    // A list given up by its last raise is kept for the next copy, so that handlers leaving
    // during every raise (items that finish a flight) do not allocate each time.
    void recycle(List* l) {
        if (!spare_ || spare_->capacity < l->capacity) std::swap(spare_, l);
        release(l);
    }

    // The current list, ready to be changed in place with room for `extra` more items.
    List* writable(std::size_t extra) {
        const std::size_t need = (list_ ? list_->size : 0) + extra;
        if (list_ && list_->pins == 0 && need <= list_->capacity) return list_;
        std::size_t cap = list_ ? list_->capacity : 4;
        while (cap < need) cap *= 2;
        List* fresh = nullptr;
        if (spare_ && spare_->capacity >= cap) {
            fresh = std::exchange(spare_, nullptr);
            fresh->size = 0;
        } else {
            fresh = allocate(cap);
        }
        if (list_) {
            std::memcpy(fresh->items, list_->items, list_->size * sizeof(Handler));
            fresh->size = list_->size;
            if (list_->pins == 0) release(list_);  // a pinned list is freed by its last raise
        }
        list_ = fresh;
        return fresh;
    }

    List* list_ = nullptr;
    List* spare_ = nullptr;
};

}  // namespace engine
