#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class GameObject;
class Label;
}  // namespace engine

// The short "+XP" flash of the main screen, shown again for every award. It must not sit on
// Notif itself: hiding Notif would pause the routine that shows it again.
class XPNotificationHandler : public engine::Component {
public:
    void Start() override;

    // A listener of the level manager's award event.
    void ProcNotification(int xp);

    // Set in the scene.
    engine::GameObject* Notif = nullptr;
    engine::Label* DisplayText = nullptr;

private:
    engine::Routine Show(int xp);
};

}  // namespace fe
