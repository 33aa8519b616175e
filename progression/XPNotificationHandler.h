#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"

namespace fe {
namespace engine {
class GameObject;
class Label;
}  // namespace engine

// The short "+XP" flash of the main screen: it appears one frame after an award, rises and
// fades out within FlashSeconds, and the next award starts it over. It must not sit on Notif
// itself: hiding Notif would pause the routine that shows it again.
class XPNotificationHandler : public engine::Component {
public:
    static constexpr float FlashSeconds = 1.5f;
    // How far the flash rises over its time, in reference units.
    static constexpr float RiseDistance = 40.0f;

    XPNotificationHandler() = default;
    // The flash goes first: while it waits, it marks that on this handler.
    ~XPNotificationHandler() override { StopAllRoutines(); }
    XPNotificationHandler(const XPNotificationHandler&) = delete;
    XPNotificationHandler& operator=(const XPNotificationHandler&) = delete;

    void Start() override;

    // A listener of the level manager's award event.
    void ProcNotification(int xp);

    // Set in the scene.
    engine::GameObject* Notif = nullptr;
    engine::Label* DisplayText = nullptr;

private:
    // Shows the last award, _flashXp.
    engine::Routine Show();
    // Puts the flash at its resting place and colour, at `progress` 0..1 of its rise and fade.
    void Place(float progress);

    // Marks the flash as waiting for the frame after its award for as long as it lives.
    class WaitingMark {
    public:
        WaitingMark(XPNotificationHandler& owner, std::int64_t frame) : _owner(owner) {
            _owner._flashWaiting = true;
            _owner._flashFrame = frame;
        }
        ~WaitingMark() { _owner._flashWaiting = false; }
        WaitingMark(const WaitingMark&) = delete;
        WaitingMark& operator=(const WaitingMark&) = delete;

    private:
        XPNotificationHandler& _owner;
    };

    std::size_t _flash = 0;
    int _flashXp = 0;
    bool _flashWaiting = false;
    std::int64_t _flashFrame = 0;
    engine::Vec2 _rest{};
    engine::Color _color{};
};

}  // namespace fe
