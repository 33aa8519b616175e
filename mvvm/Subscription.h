#pragma once

#include <cstdint>
#include <memory>

#include "mvvm/SubscriptionSource.h"

namespace Velloc::ComponentModel {

// Ownership of one subscribed handler: destroying or resetting the subscription removes the
// handler, so a receiver that holds its subscriptions as members can never be called after it
// is gone. If the event dies first the subscription simply expires.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriptionSource> source, std::uint64_t id) : _source(std::move(source)), _id(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    // Removes the handler now (when it is still subscribed).
    void Reset();
    // True while the handler is still in its event's list.
    bool Active() const;
    // True once the event this subscription came from no longer exists.
    bool SourceExpired() const { return _id != 0 && _source.expired(); }

private:
    std::weak_ptr<SubscriptionSource> _source;
    std::uint64_t _id = 0;
};

}  // namespace Velloc::ComponentModel
