#pragma once

#include "engine/core/event.h"
#include "engine/core/lifetime.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Component;

// A component's event handlers, removed for it: those added while it is enabled go when it is
// disabled (and so before it is destroyed, which disables it first); a set made to last until
// destruction keeps them until then. A member of the component:
//
//   engine::Subscriptions handlers_{this};
//   void onEnable() override { handlers_.add<&Door::Open>(Switch::pressed); }
//
// The event's own rules hold unchanged: the handler goes to the end of the list when added and
// is taken out as remove() would (the last equal pair), right after the component's onDisable
// (or onDestroy) hook has run.
//
// An event that is a member of another component or object (an instance event) goes with its
// owner; added with its owner, a handler whose event is gone is let go without touching it:
//
//   handlers_.add<&Hud::ShowLevel>(levels->levelCreated, *levels);
class Subscriptions {
public:
    enum class Until { Disabled, Destroyed };

    explicit Subscriptions(Component* owner, Until until = Until::Disabled);
    ~Subscriptions();
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    // Subscribes the owner's `Method` to `event` now.
    template <auto Method, class R, class... Args>
    void add(Event<R(Args...)>& event) {
        addEntry<Method>(event, nullptr);
    }
    // The same for an event that is a member of `eventOwner` (a component or a scene object).
    template <auto Method, class R, class... Args, class EventOwner>
    void add(Event<R(Args...)>& event, const EventOwner& eventOwner) {
        addEntry<Method>(event, &eventOwner.lifetime());
    }

    // Removes every handler added here, in the order they were added.
    void removeAll();
    std::size_t size() const { return count_; }

private:
    friend class Component;

    template <auto Method, class R, class... Args>
    void addEntry(Event<R(Args...)>& event, const Lifetime* eventOwner) {
        using Owner = typename MethodOwner<decltype(Method)>::type;
        auto* instance = static_cast<Owner*>(owner_);
        event.template add<Method>(instance);
        push({&event, instance,
              [](void* e, void* i) {
                  static_cast<Event<R(Args...)>*>(e)->template remove<Method>(static_cast<Owner*>(i));
              },
              eventOwner ? eventOwner->token() : std::weak_ptr<const void>{}, eventOwner != nullptr});
    }

    template <class>
    struct MethodOwner;
    template <class C, class R, class... A>
    struct MethodOwner<R (C::*)(A...)> {
        using type = C;
    };
    template <class C, class R, class... A>
    struct MethodOwner<R (C::*)(A...) const> {
        using type = C;
    };

    struct Entry {
        void* event;
        void* instance;
        void (*remove)(void* event, void* instance);
        std::weak_ptr<const void> eventLife;  // of an instance event's owner
        bool instanceEvent = false;           // a class-wide event never goes
        bool eventGone() const { return instanceEvent && eventLife.expired(); }
    };
    void push(Entry e);
    Entry& at(std::size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }

    // Most components hold a handful, so enabling one never allocates.
    static constexpr std::size_t kInline = 8;
    Component* owner_;
    Until until_;
    Subscriptions* next_ = nullptr;  // the owner's next set
    std::array<Entry, kInline> inline_{};
    std::vector<Entry> more_;
    std::size_t count_ = 0;
};

}  // namespace engine
