#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Signal.h"
#include "engine/Vec2.h"

namespace fe::engine {

class Engine;
class GameObject;
class InputField;
class ScrollView;

// Turns pointer and keyboard input (in reference-layout units) into control actions.
//
// The pointer reaches the topmost target under it in drawing order (see DrawList): the last
// drawn object that has an enabled raycast-target image or label, or an enabled control
// (button, toggle, input field, scroll view). Objects outside a scroll view's rectangle cannot
// be reached through it. From the target, the nearest button, toggle or input field on it or a
// parent takes the click, and the nearest scroll view takes drags and the wheel.
//
// A press and a release on the same control is a click. Moving further than the drag threshold
// while pressed over a scroll view turns the press into a drag of that scroll view, and the
// click is off. A click on an input field focuses it; typing goes to the focused field; a click
// anywhere else, or submit, ends its editing.
//
// Objects may be destroyed or hidden between events; the system forgets them rather than
// trusting old pointers.
class EventSystem {
public:
    explicit EventSystem(Engine& engine) : _engine(engine) {}

    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    // Wheel notches, positive away from the user (towards the top of a list).
    void Wheel(Vec2 position, float notches);

    void TextInput(const std::string& text);
    void Backspace();
    void Submit();

    // The device's back key (Escape on the desktop). While a field is being edited it only ends
    // the edit, as a phone's back key first closes the keyboard. Otherwise the topmost object in
    // drawing order with an enabled IBackHandler takes it; with none, the OnBack listeners run.
    void Back();
    Signal<>& OnBack() { return _onBack; }

    // The object that the pointer would reach at this position, or null.
    GameObject* HitTest(Vec2 position);

    // The focused input field, or null; focusing null ends the current edit.
    InputField* Focused();
    void SetFocus(InputField* field);

private:
    struct Pick {
        GameObject* target = nullptr;
        std::vector<GameObject*> chain;  // target first, then its parents
    };
    Pick PickAt(Vec2 position);
    // Refreshes the set of reachable objects; a stored pointer outside it is forgotten.
    void Refresh();
    bool Reachable(const GameObject* object) const { return object && _reachable.count(object) > 0; }
    void Forget();
    void UpdateHover(const Pick& pick, Vec2 position);
    void CallHandlers(const std::vector<GameObject*>& chain, Vec2 position, int which);
    void SetPressedLook(bool pressed);

    Engine& _engine;
    std::unordered_set<const GameObject*> _reachable;
    std::vector<GameObject*> _hovered;
    std::vector<GameObject*> _pressChain;
    GameObject* _pressed = nullptr;       // the object that will take the click
    GameObject* _scrollTarget = nullptr;  // the object of the scroll view a drag would move
    GameObject* _focused = nullptr;       // the object of the focused input field
    Vec2 _pressPosition{};
    Vec2 _lastPosition{};
    bool _pointerDown = false;
    bool _dragging = false;
    float _dragThreshold = 20.0f;
    float _wheelStep = 120.0f;
    Signal<> _onBack;
};

}  // namespace fe::engine
