#pragma once

#include <functional>
#include <vector>

#include "engine/RectTransform.h"

namespace fe::engine {

class Engine;
class GameObject;
class Image;
class InputField;
class Label;
class ParticleEffect;
struct LineSegment;

enum class DrawKind { Image, Label, Input, Particle, Line };

// One thing for the front end to draw, in reference units. `clip` is the area it may paint into
// (the screen, narrowed by every scroll view it sits in). Exactly the pointer of its kind is set;
// lines have no object.
struct DrawCommand {
    DrawKind kind = DrawKind::Image;
    Rect rect;
    Rect clip;
    const GameObject* object = nullptr;
    const Image* image = nullptr;
    const Label* label = nullptr;
    const InputField* input = nullptr;
    const ParticleEffect* particle = nullptr;
    const LineSegment* line = nullptr;
};

// What the loaded scenes show, flattened in drawing order: each scene's roots in sibling order,
// depth first, parents before children, later scenes over earlier ones; within an object its
// components in the order they were added; the frame's lines last, over everything. Popups
// (GameObject::Popup) of a scene come after the rest of that scene, in the order they are met. Inactive
// objects and disabled components are left out, and so is what its clip hides entirely.
// Hit testing walks the same order, so what is drawn on top is what the pointer reaches.
class DrawList {
public:
    // Visits every active object in drawing order with its rectangle and clip. The visitor must
    // not add, move or destroy objects.
    using Visitor = std::function<void(GameObject& object, const Rect& rect, const Rect& clip)>;
    static void Walk(Engine& engine, const Visitor& visit);

    // The commands stay valid until objects are destroyed or the next frame starts.
    static std::vector<DrawCommand> Build(Engine& engine);

    static Rect Intersect(const Rect& a, const Rect& b);
    static bool IsEmpty(const Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }
};

}  // namespace fe::engine
