/*
 * Pointer events start by walking the drawn objects, which finds the target and rebuilds the set
 * of reachable objects; stored pointers outside that set are dropped before they are used. The
 * target's chain of parents then decides which control is pressed, which scroll view may be
 * dragged and who hears enter, exit, down and up. Handlers and edit callbacks may change the
 * screen, so the set is rebuilt after they run and objects are checked against it again. Keyboard
 * events go through the focused field, which is checked the same way.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IBackHandler.h"
#include "engine/IPointerHandler.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "engine/ScrollView.h"
#include "engine/Toggle.h"

namespace fe::engine {

namespace {

// Passed as an int, the type the header declares for it; CallHandlers treats a value other than
// the first three as Up.
enum HandlerCall { Enter, Exit, Down, Up };

bool IsControl(const Component& c) {
    return dynamic_cast<const Button*>(&c) || dynamic_cast<const Toggle*>(&c) || dynamic_cast<const InputField*>(&c);
}

// One qualifying component is enough: an image with its raycast flag off does not stop a later
// button on the same object from making it a target.
bool IsTarget(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            if (image->RaycastTarget()) {
                return true;
            }
        } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
            if (label->RaycastTarget()) {
                return true;
            }
        } else if (IsControl(*c) || dynamic_cast<const ScrollView*>(c.get())) {
            return true;
        }
    }
    return false;
}

// The first enabled control in component order wins. Interactable is not asked here, so a
// disabled-looking button still takes the press instead of letting it through to a control on a
// parent.
Component* ControlOf(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (c->Enabled() && IsControl(*c)) {
            return c.get();
        }
    }
    return nullptr;
}

GameObject* NearestControl(const std::vector<GameObject*>& chain) {
    for (auto* o : chain) {
        if (ControlOf(*o)) {
            return o;
        }
    }
    return nullptr;
}

ScrollView* ScrollViewOf(const GameObject& object) {
    auto* sv = object.GetComponent<ScrollView>();
    return sv && sv->Enabled() ? sv : nullptr;
}

GameObject* NearestScrollView(const std::vector<GameObject*>& chain) {
    for (auto* o : chain) {
        if (ScrollViewOf(*o)) {
            return o;
        }
    }
    return nullptr;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// The walk goes in drawing order and each match overwrites the last, so the topmost object
// remains. Forget must come after the walk, because it judges stored pointers by the set the walk
// has just filled.
EventSystem::Pick EventSystem::PickAt(Vec2 position) {
    Pick pick;
    _reachable.clear();
    DrawList::Walk(_engine, [&](GameObject& object, const Rect& rect, const Rect& clip) {
        _reachable.insert(&object);
        if (rect.Contains(position) && clip.Contains(position) && IsTarget(object)) {
            pick.target = &object;
        }
    });
    for (GameObject* o = pick.target; o; o = o->Parent()) {
        pick.chain.push_back(o);
    }
    Forget();
    return pick;
}

GameObject* EventSystem::HitTest(Vec2 position) { return PickAt(position).target; }

void EventSystem::Refresh() {
    _reachable.clear();
    DrawList::Walk(_engine, [&](GameObject& object, const Rect&, const Rect&) { _reachable.insert(&object); });
    Forget();
}

// Compares addresses without following them, so a stored pointer can be dropped even when its
// object no longer exists.
void EventSystem::Forget() {
    auto gone = [&](const GameObject* o) { return !Reachable(o); };
    std::erase_if(_hovered, gone);
    std::erase_if(_pressChain, gone);
    for (GameObject** p : {&_pressed, &_scrollTarget, &_focused}) {
        if (*p && gone(*p)) {
            *p = nullptr;
        }
    }
}

void EventSystem::CallHandlers(const std::vector<GameObject*>& chain, Vec2 position, int which) {
    // A copy, because the chain passed in may be _pressChain, which the Refresh below shortens
    // while this loop runs.
    const auto targets = chain;
    for (auto* object : targets) {
        if (!Reachable(object)) {
            continue;
        }
        // Collected before the first call, so a handler that adds a component does not disturb the
        // walk over the component list.
        std::vector<IPointerHandler*> handlers;
        for (const auto& c : object->Components()) {
            if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->Enabled()) {
                handlers.push_back(h);
            }
        }
        if (handlers.empty()) {
            continue;
        }
        const std::string where = object->Path();
        for (auto* h : handlers) {
            // A failing handler is logged and the remaining ones still run.
            try {
                switch (which) {
                    case Enter:
                        h->OnPointerEnter(position);
                        break;
                    case Exit:
                        h->OnPointerExit(position);
                        break;
                    case Down:
                        h->OnPointerDown(position);
                        break;
                    default:
                        h->OnPointerUp(position);
                        break;
                }
            } catch (const std::exception& e) {
                _engine.GetLog().Write("Pointer handler on " + where + " failed: " + e.what());
            }
        }
        // A handler may have hidden or destroyed objects of the chain.
        Refresh();
    }
}

// Objects in both the old and new chain hear nothing: moving from A/B to A/C sends exit to B and
// enter to C, while A stays hovered.
void EventSystem::UpdateHover(const Pick& pick, Vec2 position) {
    std::vector<GameObject*> left;
    for (auto* o : _hovered) {
        if (std::find(pick.chain.begin(), pick.chain.end(), o) == pick.chain.end()) {
            left.push_back(o);
        }
    }
    std::vector<GameObject*> entered;
    for (auto* o : pick.chain) {
        if (std::find(_hovered.begin(), _hovered.end(), o) == _hovered.end()) {
            entered.push_back(o);
        }
    }
    // Stored before the handlers run, since their Refresh removes vanished objects from _hovered;
    // storing the chain afterwards would put those back.
    _hovered = pick.chain;
    CallHandlers(left, position, Exit);
    CallHandlers(entered, position, Enter);
}

// Only a button has a pressed look. One that is not interactable is never shown pressed, while
// clearing the look works for it too.
void EventSystem::SetPressedLook(bool pressed) {
    if (!_pressed) {
        return;
    }
    if (auto* button = _pressed->GetComponent<Button>()) {
        button->SetPressed(pressed && button->Interactable());
    }
}

void EventSystem::PointerDown(Vec2 position) {
    Pick pick = PickAt(position);
    // A second press without a release between them would otherwise leave the first button looking
    // pressed.
    if (_pressed) {
        SetPressedLook(false);
    }
    _pointerDown = true;
    _dragging = false;
    _pressPosition = _lastPosition = position;
    _pressed = NearestControl(pick.chain);
    _scrollTarget = NearestScrollView(pick.chain);
    _pressChain = pick.chain;
    // Pressing anywhere but the field being edited ends its editing.
    if (_focused && _focused != _pressed) {
        // Runs the end-of-edit handlers, which may hide what was just pressed. The press fields
        // are already set, so the Refresh inside SetFocus clears them where needed and the lines
        // below see the result.
        SetFocus(nullptr);
    }
    SetPressedLook(true);
    UpdateHover(pick, position);
    CallHandlers(_pressChain, position, Down);
}

// Hover is updated with or without a press; the rest needs the pointer down.
void EventSystem::PointerMove(Vec2 position) {
    Pick pick = PickAt(position);
    UpdateHover(pick, position);
    if (!_pointerDown) {
        return;
    }
    if (!_dragging && _scrollTarget && Distance(position, _pressPosition) > _dragThreshold) {
        _dragging = true;
        SetPressedLook(false);
        // Cancels the click for good, even if the pointer returns to the control before the
        // release.
        _pressed = nullptr;
        if (auto* sv = ScrollViewOf(*_scrollTarget)) {
            sv->BeginDrag();
            // The first step covers the whole way from the press, so the content catches up with
            // the pointer. Pressed at y = 100, a move to 110 does nothing, one to 125 drags by 25,
            // and a further one to 130 drags by 5.
            sv->Drag(position - _pressPosition);
        }
    } else if (_dragging && _scrollTarget) {
        if (auto* sv = ScrollViewOf(*_scrollTarget)) {
            sv->Drag(position - _lastPosition);
        }
    } else if (_pressed) {
        // The pressed look follows the pointer in and out of the control, as the click would.
        SetPressedLook(std::find(pick.chain.begin(), pick.chain.end(), _pressed) != pick.chain.end());
    }
    _lastPosition = position;
}

void EventSystem::PointerUp(Vec2 position) {
    Pick pick = PickAt(position);
    if (!_pointerDown) {
        return;
    }
    _pointerDown = false;
    if (_dragging && _scrollTarget) {
        if (auto* sv = ScrollViewOf(*_scrollTarget)) {
            sv->EndDrag();
        }
    }
    SetPressedLook(false);
    // The release must find the pressed control as the nearest one again; a different control now
    // lying over it gives no click.
    GameObject* clicked = !_dragging && _pressed && NearestControl(pick.chain) == _pressed ? _pressed : nullptr;
    // The press is taken out of the fields before any handler runs, so a handler that causes
    // another event finds no press in progress.
    const auto pressChain = std::move(_pressChain);
    _pressChain.clear();
    _pressed = nullptr;
    _scrollTarget = nullptr;
    _dragging = false;
    CallHandlers(pressChain, position, Up);
    // The up handlers may have hidden the control, so it is looked up in the refreshed set before
    // being used.
    if (!clicked || !Reachable(clicked)) {
        return;
    }
    // The click goes last: its handlers may change the whole screen.
    Component* control = ControlOf(*clicked);
    if (auto* button = dynamic_cast<Button*>(control)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
        toggle->Click();
    } else if (auto* field = dynamic_cast<InputField*>(control)) {
        if (field->Interactable()) {
            SetFocus(field);
        }
    }
}

void EventSystem::Wheel(Vec2 position, float notches) {
    // An infinite or NaN amount would otherwise reach the scroll position.
    if (!std::isfinite(notches)) {
        return;
    }
    Pick pick = PickAt(position);
    if (GameObject* o = NearestScrollView(pick.chain)) {
        auto* sv = ScrollViewOf(*o);
        const float d = notches * _wheelStep;
        // A view that scrolls vertically gets the movement on y, any other on x: -2 notches at a
        // step of 120 give {0, -240} or {-240, 0}.
        sv->ScrollBy(sv->Vertical() ? Vec2{0.0f, d} : Vec2{d, 0.0f});
    }
}

InputField* EventSystem::Focused() {
    Refresh();
    return _focused ? _focused->GetComponent<InputField>() : nullptr;
}

void EventSystem::SetFocus(InputField* field) {
    Refresh();
    GameObject* next = field ? &field->GetGameObject() : nullptr;
    // Clicking the field already being edited leaves its edit running.
    if (next == _focused) {
        return;
    }
    GameObject* previous = _focused;
    // Cleared before EndEdit, so a handler that asks for the focused field gets null, and one that
    // ends the focus again does not end the same edit twice.
    _focused = nullptr;
    if (previous) {
        if (auto* old = previous->GetComponent<InputField>()) {
            old->SetFocused(false);
            old->EndEdit();
        }
        // The end-of-edit handlers may have changed the screen.
        Refresh();
    }
    // Reachable is asked before the field is touched, because the old field's handlers may have
    // removed the new one.
    if (next && Reachable(next) && field->IsActiveAndEnabled()) {
        _focused = next;
        field->SetFocused(true);
    }
}

// A field that is not interactable may hold the focus but takes no text.
void EventSystem::TextInput(const std::string& text) {
    if (auto* field = Focused(); field && field->Interactable()) {
        field->AppendText(text);
    }
}

void EventSystem::Backspace() {
    if (auto* field = Focused(); field && field->Interactable()) {
        field->Backspace();
    }
}

void EventSystem::Submit() {
    if (Focused()) {
        SetFocus(nullptr);
    }
}

void EventSystem::Back() {
    if (Focused()) {
        SetFocus(nullptr);
        return;
    }
    // The topmost thing that answers the back key takes it, found in drawing order as the
    // pointer finds its target; the listeners hear it only when nothing open answers it.
    IBackHandler* top = nullptr;
    // Each match replaces the one before, so the last object walked wins and, within one object,
    // its last enabled handler.
    DrawList::Walk(_engine, [&top](GameObject& object, const Rect&, const Rect&) {
        for (const auto& c : object.Components()) {
            if (auto* handler = dynamic_cast<IBackHandler*>(c.get()); handler && c->Enabled()) {
                top = handler;
            }
        }
    });
    if (top == nullptr) {
        _onBack.Invoke(_engine.GetLog(), "Back key");
        return;
    }
    try {
        top->OnBackKey();
    } catch (const std::exception& e) {
        _engine.GetLog().Write(std::string("Back key handler failed: ") + e.what());
    }
}

}  // namespace fe::engine
