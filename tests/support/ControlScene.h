#pragma once

#include "engine/Engine.h"
#include "engine/SqliteSettings.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::test {

// An engine with one loaded scene holding a full-screen "Root", for tests that build a few
// controls and drive them between frames.
class ControlScene {
public:
    ControlScene() {
        engine.Scenes().Register(0, "Controls", [this](engine::Scene& s) -> engine::SceneBuild {
            root = &s.CreateObject("Root");
            root->Rect() = engine::RectTransform::Stretch();
            co_return;
        });
        engine.Scenes().LoadScene(0);
    }

    void Frame() { engine.Frame(1.0 / 60); }

    TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    TestDevice device;
    engine::Engine engine{settings, log, device};
    engine::GameObject* root = nullptr;
};

}  // namespace fe::test
