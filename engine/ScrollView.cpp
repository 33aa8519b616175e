#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe::engine {

namespace {

// The content may have been destroyed since it was set; a destroyed object is no longer in the
// tree, so it is looked up below the scroll view instead of being trusted.
bool IsBelow(const GameObject& root, const GameObject* wanted) {
    for (const GameObject* child : root.Children()) {
        if (child == wanted || IsBelow(*child, wanted)) {
            return true;
        }
    }
    return false;
}

constexpr float StopSpeed = 1.0f;

}  // namespace

GameObject* ScrollView::Content() const {
    if (_content && !IsBelow(GetGameObject(), _content)) {
        return nullptr;
    }
    return _content;
}

void ScrollView::SetContent(GameObject* content) { _content = content; }

bool ScrollView::Measure(Frame& frame) const {
    GameObject* content = Content();
    if (!content) {
        return false;
    }
    frame.viewport = GetGameObject().WorldRect();
    // Content placed right inside the view, as the screens build it, is placed from the view's
    // rectangle instead of walking up to the root a second time.
    frame.content = content->Parent() == &GetGameObject() ? content->Rect().Resolve(frame.viewport)
                                                          : content->WorldRect();
    return true;
}

Vec2 ScrollView::Frame::MaxOffset() const {
    return {std::max(0.0f, content.width - viewport.width), std::max(0.0f, content.height - viewport.height)};
}

Vec2 ScrollView::ScrollOffset() const {
    Frame f;
    if (!Measure(f)) {
        return {};
    }
    return f.Offset();
}

Vec2 ScrollView::MaxScrollOffset() const {
    Frame f;
    if (!Measure(f)) {
        return {};
    }
    return f.MaxOffset();
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 offset = ScrollOffset();
    const Vec2 max = MaxScrollOffset();
    const float x = max.x > 0.0f ? std::clamp(offset.x / max.x, 0.0f, 1.0f) : 0.0f;
    const float y = max.y > 0.0f ? 1.0f - std::clamp(offset.y / max.y, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    const Vec2 max = MaxScrollOffset();
    const float x = std::isfinite(position.x) ? std::clamp(position.x, 0.0f, 1.0f) : 0.0f;
    const float y = std::isfinite(position.y) ? std::clamp(position.y, 0.0f, 1.0f) : 1.0f;
    MoveTo({x * max.x, (1.0f - y) * max.y}, true);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({HorizontalNormalizedPosition(), value});
}

bool ScrollView::MoveTo(Vec2 offset, bool notify) {
    GameObject* content = Content();
    if (!content) {
        return false;
    }
    const Vec2 current = ScrollOffset();
    const Vec2 max = MaxScrollOffset();
    const Vec2 target{std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
    const Vec2 move = current - target;
    if (move.x == 0.0f && move.y == 0.0f) {
        return false;
    }
    // Reference units equal anchored-position units, since scale applies only to an object's own size.
    content->Rect().anchoredPosition = content->Rect().anchoredPosition + move;
    if (notify) {
        _onValueChanged.Invoke(GetEngine().GetLog(), "ScrollView on " + GetGameObject().Path(), NormalizedPosition());
    }
    return true;
}

void ScrollView::ScrollBy(Vec2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        return;
    }
    const Vec2 offset = ScrollOffset();
    Vec2 target = offset;
    if (_horizontal) {
        target.x -= delta.x;
    }
    if (_vertical) {
        target.y -= delta.y;
    }
    MoveTo(target, true);
}

void ScrollView::BeginDrag() {
    _dragging = true;
    _dragThisFrame = {};
    _velocity = {};
}

void ScrollView::Drag(Vec2 delta) {
    if (!_dragging) {
        BeginDrag();
    }
    _dragThisFrame = _dragThisFrame + delta;
    ScrollBy(delta);
}

void ScrollView::EndDrag() {
    _dragging = false;
    _dragThisFrame = {};
    if (!_inertia) {
        _velocity = {};
    }
}

void ScrollView::Update() {
    // Scrolling follows the finger, not game time, so it uses the real frame length.
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    if (_dragging) {
        if (dt > 0.0f) {
            _velocity = _dragThisFrame * (1.0f / dt);
        }
        _dragThisFrame = {};
    } else if (_inertia && (_velocity.x != 0.0f || _velocity.y != 0.0f) && dt > 0.0f) {
        const Vec2 before = ScrollOffset();
        ScrollBy(_velocity * dt);
        const Vec2 after = ScrollOffset();
        // Reaching an edge stops the glide on that axis.
        if (after.x == before.x) {
            _velocity.x = 0.0f;
        }
        if (after.y == before.y) {
            _velocity.y = 0.0f;
        }
        _velocity = _velocity * std::pow(_decelerationRate, dt);
        if (std::abs(_velocity.x) < StopSpeed) {
            _velocity.x = 0.0f;
        }
        if (std::abs(_velocity.y) < StopSpeed) {
            _velocity.y = 0.0f;
        }
    }
    // Content that shrank (entries removed) is pulled back within reach. Measured once here,
    // since most frames find it in reach and nothing to move.
    Frame f;
    if (!Measure(f)) {
        return;
    }
    const Vec2 offset = f.Offset();
    const Vec2 max = f.MaxOffset();
    const Vec2 move = offset - Vec2{std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
    if (move.x != 0.0f || move.y != 0.0f) {
        MoveTo(offset, true);
    }
}

void ScrollView::Describe(nlohmann::json& out) const {
    const Vec2 p = NormalizedPosition();
    out["scroll"] = _vertical || !_horizontal ? p.y : p.x;
}

}  // namespace fe::engine
