/*
 * Flattens the object trees of the loaded scenes into one list in drawing order. Walk goes through
 * each scene depth first, handing every visible object to a visitor with its resolved rectangle
 * and clip, and sets popups aside for a second pass over that scene. Build is such a visitor: it
 * turns enabled components into commands, then appends the frame's lines.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LineDrawer.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollView.h"

namespace fe::engine {

namespace {

// A popup met on the way, kept with where it sits so it can be walked later in the same place.
struct Deferred {
    GameObject* object;
    Rect parentRect;
    // The clip in force at the popup's parent. Walking the popup later does not free it from a
    // scroll view it sits in.
    Rect clip;
};

// Popups met while walking are put aside in `popups` when it is given; a popup inside a popup
// is already above everything and is walked in place.
void WalkObject(GameObject& object, const Rect& parentRect, const Rect& clip, const DrawList::Visitor& visit,
                std::vector<Deferred>* popups) {
    // Returning here leaves out the children too, so a hidden parent hides its whole subtree.
    if (object.IsDestroyed() || !object.ActiveSelf() || !object.Drawn()) {
        return;
    }
    if (popups != nullptr && object.Popup()) {
        popups->push_back({&object, parentRect, clip});
        return;
    }
    const Rect rect = object.Rect().Resolve(parentRect);
    visit(object, rect, clip);
    // A scroll view shows its content only inside its own rectangle.
    const Rect childClip = object.GetComponent<ScrollView>() ? DrawList::Intersect(clip, rect) : clip;
    // Children are placed relative to this object's rectangle. Only they get the narrowed clip;
    // the scroll view itself was visited with the clip it received. Nested scroll views narrow it
    // step by step.
    for (auto* child : object.Children()) {
        WalkObject(*child, rect, childClip, visit, popups);
    }
}

}  // namespace

// The overlap of {0, 0, 100, 100} and {80, 90, 50, 50} is {80, 90, 20, 10}. Rectangles that are
// apart would give a negative size, which is raised to 0 so that IsEmpty recognises it.
Rect DrawList::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawList::Walk(Engine& engine, const Visitor& visit) {
    const Vec2 size = engine.ReferenceResolution();
    const Rect screen{0.0f, 0.0f, size.x, size.y};
    for (const auto& scene : engine.Scenes().LoadedScenes()) {
        // A fresh list for each scene keeps its popups below everything in later scenes.
        std::vector<Deferred> popups;
        for (auto* root : scene->Roots()) {
            WalkObject(*root, screen, screen, visit, &popups);
        }
        for (const auto& popup : popups) {
            // Passing no list makes nested popups draw in place, and also keeps the vector from
            // growing while this loop runs over it.
            WalkObject(*popup.object, popup.parentRect, popup.clip, visit, nullptr);
        }
    }
}

std::vector<DrawCommand> DrawList::Build(Engine& engine) {
    std::vector<DrawCommand> out;
    Walk(engine, [&](GameObject& object, const Rect& rect, const Rect& clip) {
        // Skips only this object's commands. Walk still goes on to its children, which may reach
        // outside their parent's rectangle and be visible.
        if (IsEmpty(Intersect(rect, clip))) {
            return;
        }
        // An object with several drawable components yields several commands, all with the same
        // rectangle and clip.
        for (const auto& component : object.Components()) {
            if (!component->Enabled()) {
                continue;
            }
            DrawCommand cmd;
            cmd.rect = rect;
            cmd.clip = clip;
            cmd.object = &object;
            if (auto* image = dynamic_cast<const Image*>(component.get())) {
                cmd.kind = DrawKind::Image;
                cmd.image = image;
            } else if (auto* label = dynamic_cast<const Label*>(component.get())) {
                cmd.kind = DrawKind::Label;
                cmd.label = label;
            } else if (auto* input = dynamic_cast<const InputField*>(component.get())) {
                cmd.kind = DrawKind::Input;
                cmd.input = input;
            } else if (auto* particle = dynamic_cast<const ParticleEffect*>(component.get())) {
                if (!particle->IsPlaying()) {
                    continue;
                }
                cmd.kind = DrawKind::Particle;
                cmd.particle = particle;
            } else {
                continue;
            }
            out.push_back(cmd);
        }
    });
    const Vec2 size = engine.ReferenceResolution();
    const Rect screen{0.0f, 0.0f, size.x, size.y};
    for (const auto& segment : engine.Lines().Segments()) {
        DrawCommand cmd;
        cmd.kind = DrawKind::Line;
        // The box around both ends, whichever way the line runs: from (10, 50) to (30, 20) gives
        // {10, 20, 20, 30}. A level or upright line has a box with no height or width, so an
        // IsEmpty test here would drop it.
        cmd.rect = {std::min(segment.from.x, segment.to.x), std::min(segment.from.y, segment.to.y),
                    std::abs(segment.to.x - segment.from.x), std::abs(segment.to.y - segment.from.y)};
        cmd.clip = screen;
        cmd.line = &segment;
        out.push_back(cmd);
    }
    return out;
}

}  // namespace fe::engine
