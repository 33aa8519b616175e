#pragma once

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Signal.h"
#include "engine/Vec2.h"

namespace fe::engine {

// A scrolling area: its own rectangle is the viewport, and it moves a content object (a
// descendant) inside it. The content stays within reach: it never scrolls past its top-left
// corner nor further than its size minus the viewport's. Children are clipped to the viewport.
//
// The normalized position is the scrollbar value: vertically 1 at the top and 0 at the bottom,
// horizontally 0 at the left and 1 at the right. With content no larger than the viewport it is
// 1 vertically and 0 horizontally.
class ScrollView : public Component {
public:
    GameObject* Content() const;
    void SetContent(GameObject* content);

    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }

    // With inertia the content keeps gliding after a drag and slows down by the
    // deceleration rate (the share of speed kept after one second).
    void SetInertia(bool inertia) { _inertia = inertia; }

    // How far the content has moved up and left from its resting place, in reference units.
    Vec2 ScrollOffset() const;
    // The largest offset on each axis: the content's size minus the viewport's, at least 0.
    Vec2 MaxScrollOffset() const;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }

    // Moves the content by delta, as dragging the pointer by delta would: a positive y moves the
    // content down, towards its top. Axes that are switched off do not move.
    void ScrollBy(Vec2 delta);

    // A drag of the pointer, driven by the event system.
    void BeginDrag();
    void Drag(Vec2 delta);
    void EndDrag();
    Vec2 Velocity() const { return _velocity; }

    // Raised with the new normalized position whenever the content moved.
    Signal<Vec2>& OnValueChanged() { return _onValueChanged; }

    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    struct Frame {
        Rect viewport;
        Rect content;

        Vec2 Offset() const { return {viewport.x - content.x, viewport.y - content.y}; }
        Vec2 MaxOffset() const;
    };
    bool Measure(Frame& frame) const;
    // Places the content at the given offset (clamped); returns whether it moved.
    bool MoveTo(Vec2 offset, bool notify);

    GameObject* _content = nullptr;
    bool _vertical = true;
    bool _horizontal = false;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    bool _dragging = false;
    Vec2 _dragThisFrame{};
    Vec2 _velocity{};
    Signal<Vec2> _onValueChanged;
};

}  // namespace fe::engine
