#include "engine/core/subscriptions.h"

#include "engine/core/component.h"

namespace engine {

Subscriptions::Subscriptions(Component* owner, Until until) : owner_(owner), until_(until) {
    // Appended, so that the owner's sets are let go in the order it declares them.
    Subscriptions** link = &owner->subscriptions_;
    while (*link) link = &(*link)->next_;
    *link = this;
}

Subscriptions::~Subscriptions() {
    removeAll();
    for (Subscriptions** link = &owner_->subscriptions_; *link; link = &(*link)->next_)
        if (*link == this) {
            *link = next_;
            break;
        }
}

void Subscriptions::push(Entry e) {
    if (count_ < kInline) inline_[count_] = std::move(e);
    else more_.push_back(std::move(e));
    ++count_;
}

void Subscriptions::removeAll() {
    // Taken by count first: a handler removed here cannot add to this set again.
    const std::size_t n = count_;
    count_ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = at(i);
        if (!e.eventGone()) e.remove(e.event, e.instance);
        e.eventLife.reset();
    }
    more_.clear();
}

}  // namespace engine
