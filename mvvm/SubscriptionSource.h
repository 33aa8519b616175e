#pragma once

#include <cstdint>

namespace Velloc::ComponentModel {

// What a Subscription talks back to: the handler list of one event. Kept behind a weak
// reference, so a subscription that outlives its event finds nothing and does nothing.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};

}  // namespace Velloc::ComponentModel
