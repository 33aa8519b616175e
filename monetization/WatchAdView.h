#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace fe {
namespace engine {
class Button;
class Label;
}  // namespace engine

class AdManager;

// The boost panel's readout: the boost ads still free, the time left in the boost window,
// and a watch button that only works while an ad is free.
class WatchAdView : public engine::Component {
public:
    void Update() override;

    // "hh:mm:ss" of a span, whole seconds, "00:00:00" for a span that is over.
    static std::string FormatRemaining(engine::TimeSpan left);

    // Set in the scene.
    engine::Label* RemainingAdsLabel = nullptr;
    engine::Label* RemainingTime = nullptr;
    engine::Button* WatchAddButon = nullptr;
    fe::AdManager* AdManager = nullptr;
};

}  // namespace fe
