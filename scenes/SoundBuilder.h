#pragma once

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"
#include "scenes/NotificationPanelBuilder.h"

namespace fe {

class SoundManager;
class SimpleGeneratorView;

// The game scene's sound: the sound manager with its effects source and every clip of the sound
// table, the mute button in the menu, and which control or game event asks for which clip.
class SoundBuilder {
public:
    // One control's clip: a path from the scene's roots, where "*" stands for any one name, and
    // the clip its button plays when clicked.
    struct ControlSound {
        std::string_view path;
        std::string_view clip;
    };
    static const std::vector<ControlSound>& ControlSounds();
    // The same for the entries a list view makes at run time: the list's path, the button's path
    // inside each entry, and its clip.
    struct ListEntrySound {
        std::string_view list;
        std::string_view button;
        std::string_view clip;
    };
    static const std::vector<ListEntrySound>& ListEntrySounds();

    static constexpr const char* MuteIcon = "ui_sound_off";
    static constexpr const char* UnmuteIcon = "ui_sound_on";

    // Throws std::invalid_argument, failing the build, for a clip the sound table lacks or a
    // path that reaches no button.
    static SoundManager& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                               const std::vector<SimpleGeneratorView*>& rows,
                               const NotificationPanelBuilder::Parts& progression);
    // Gives every button the path reaches the clip, unless an earlier row gave it one; returns how
    // many buttons it reached.
    static int AttachToButtons(engine::Scene& scene, const ControlSound& row, SoundManager& sound);
    // Makes every entry the list builds from now on sound its button.
    static void AttachToListEntries(engine::Scene& scene, const ListEntrySound& row, SoundManager& sound);
};

}  // namespace fe
