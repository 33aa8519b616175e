#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

namespace fe {

namespace engine {
class Component;
}
class Binding;

// Which component types are bindings, learnt once per type: telling it by a cast walks the
// class tree of every component of an entry, and an entry is bound again each time it enters
// its list's window.
class BindingTypes {
public:
    // The component as a binding, or null when it is none.
    Binding* AsBinding(engine::Component& component);

private:
    std::vector<std::pair<const std::type_info*, bool>> _known;
};

}  // namespace fe
