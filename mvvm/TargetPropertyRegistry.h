#pragma once

#include <type_traits>

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "mvvm/BindingValue.h"

namespace fe {

namespace engine {
class Component;
}

// The properties of user-interface elements that a general binding may write, by exact name:
//   Label: "Text" (any value's string form), "Color" (text "#RRGGBB" or "#RRGGBBAA"), "FontSize"
//   Image: "Picture" (a picture, a text name, or absent to clear), "Color", "FillAmount"
//   Button, Toggle: "Interactable";  Toggle: "IsOn"
//   any element: "Enabled" (the element), "Active" (the element's object)
// Other folders may add their own elements. A name is resolved once per binding, into a
// setter that is then called directly.
class TargetPropertyRegistry {
public:
    // Writes the value; returns false when the value is of a kind the property does not take.
    using Setter = bool (*)(engine::Component& target, const BindingValue& value);

    static TargetPropertyRegistry& Instance();

    // Adds a property of element type C. The latest registration that fits a target wins, so an
    // element type registered after its base keeps its own meaning of a shared name.
    template <typename C, auto Write>
    void Register(std::string name) {
        Add(
            std::move(name),
            [](engine::Component& c) {
                if constexpr (std::is_same_v<C, engine::Component>) {
                    return true;
                } else {
                    return dynamic_cast<C*>(&c) != nullptr;
                }
            },
            [](engine::Component& c, const BindingValue& v) -> bool { return Write(static_cast<C&>(c), v); });
    }

    // The setter of the named property of this target, or null when it has none.
    Setter Find(engine::Component& target, std::string_view name) const;

private:
    using Accepts = bool (*)(engine::Component& target);
    struct Entry {
        std::string name;
        Accepts accepts;
        Setter setter;
    };
    TargetPropertyRegistry();
    void Add(std::string name, Accepts accepts, Setter setter);

    std::vector<Entry> _entries;
    // The last answer: the entries of a list ask the same question of the same element type one
    // after another. Whether an entry fits depends on the target's type alone.
    mutable const std::type_info* _lastType = nullptr;
    mutable std::string _lastName;
    mutable Setter _lastSetter = nullptr;
};

}  // namespace fe
