#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace fe {
namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// Tab buttons over pages: one page and its marker show at a time.
class TabHeader : public engine::Component {
public:
    void Start() override;
    void Proc(int i);

    std::vector<engine::Button*> Tabs;
    std::vector<engine::GameObject*> TabContent;
    std::vector<engine::Image*> SelectedBackgrounds;
    engine::Signal<int> TabChanged;
};

}  // namespace fe
