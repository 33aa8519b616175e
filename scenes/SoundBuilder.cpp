/*
 * Gives the finished scene its sounds, driven by two tables and a few signals. Build creates the
 * SoundManager first, because every later step points at it, then the mute button, the click
 * sounds, and last the game's own events. It has to run after the screens are built, since it
 * finds their objects by path. Clip names are checked against SoundCatalog while building, and a
 * table row that reaches nothing throws, so a renamed object shows up at once rather than as
 * silence.
 */
#include "scenes/SoundBuilder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/ButtonSound.h"
#include "app/MuteButton.h"
#include "app/SoundManager.h"
#include "app/SoundOnShow.h"
#include "economy/OfflineTimer.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/LogWriter.h"
#include "events/EventView.h"
#include "monetization/LootboxOpenView.h"
#include "mvvm/ListView.h"
#include "progression/AchievementTracker.h"
#include "progression/LevelTracker.h"
#include "progression/PlayerLevelManager.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/Palette.h"
#include "scenes/SoundCatalog.h"
#include "scenes/UiBuilder.h"

namespace fe {

namespace {

using engine::GameObject;

const std::vector<SoundBuilder::ControlSound> Controls{
    {"MainScreen/BottomBar/*", "tap"},
    {"MainScreen/TopBar/Coins", "tap"},
    {"MainScreen/TopBar/BuyQuantity", "tap"},
    {"MainScreen/MicromanagerButton", "tap"},
    {"MainScreen/Businesses/Content/*/Unlocked/Icon", "tap"},
    {"MainScreen/Businesses/Content/*/Unlocked/BuyButton", "buy"},
    {"MainScreen/Businesses/Content/*/Locked/UnlockButton", "buy"},
    {"MainScreen/Businesses/Content/*/Research/ResearchButton", "coins"},
    {"Panels/*/Card/Close", "tap"},
    {"Panels/*/Card/OkButton", "tap"},
    {"Panels/MainMenu/Card/*", "tap"},
    {"Panels/Managers/Card/List/Content/*/BuyButton", "manager"},
    {"Panels/Upgrades/Card/QuickBuyButton", "upgrade"},
    {"Panels/WelcomeBack/Card/*", "coins"},
    {"Panels/Investors/Card/*", "coins"},
    {"Panels/CoinStore/Card/*/BuyButton", "tap"},
};

// Entries of these lists are made from templates, so their buttons are reached by wrapping the
// template instead of searching the scene. The middle value is the button's path inside one entry.
const std::vector<SoundBuilder::ListEntrySound> ListEntries{
    {"Panels/Upgrades/Card/CashList", "Background/BuyButton", "upgrade"},
    {"Panels/Upgrades/Card/InvestorList", "Background/BuyButton", "upgrade"},
};

void AddShowSound(GameObject& object, SoundManager& sound, std::string_view clip) {
    auto& shown = object.AddComponent<SoundOnShow>();
    shown.SoundManager = &sound;
    shown.Clip = std::string(SoundCatalog::Require(clip).name);
}

// Takes the clip as it is, so callers have to pass it through SoundCatalog::Require first. It does
// not look for an earlier ButtonSound either.
void AddClickSound(GameObject& object, SoundManager& sound, std::string_view clip) {
    auto& click = object.AddComponent<ButtonSound>();
    click.SetExecutionOrder(ClickSoundOrder);
    click.SoundManager = &sound;
    click.Clip = std::string(clip);
}

// Every object below `from` that the rest of the path reaches.
void Match(GameObject& from, std::string_view rest, std::vector<GameObject*>& out) {
    const auto slash = rest.find('/');
    const auto name = rest.substr(0, slash);
    for (auto* child : from.Children()) {
        if (name != "*" && child->Name() != name) {
            continue;
        }
        if (slash == std::string_view::npos) {
            out.push_back(child);
        } else {
            Match(*child, rest.substr(slash + 1), out);
        }
    }
}

}  // namespace

const std::vector<SoundBuilder::ControlSound>& SoundBuilder::ControlSounds() { return Controls; }

const std::vector<SoundBuilder::ListEntrySound>& SoundBuilder::ListEntrySounds() { return ListEntries; }

// Wraps the build function of each template so that new entries get their click sound as they are
// made. Call it once per list: a second call would wrap the wrapper and give the same button two
// sounds.
void SoundBuilder::AttachToListEntries(engine::Scene& scene, const ListEntrySound& row, SoundManager& sound) {
    const std::string clip(SoundCatalog::Require(row.clip).name);
    auto* list = scene.Find(row.list);
    auto* view = list != nullptr ? list->GetComponent<ListView>() : nullptr;
    if (view == nullptr) {
        throw std::invalid_argument("the sound of the entries of \"" + std::string(row.list) + "\" finds no list");
    }
    auto mapping = view->TemplateMapping();
    if (mapping.empty()) {
        throw std::invalid_argument("the list \"" + std::string(row.list) + "\" has no entry template to sound");
    }
    auto* log = &scene.GetEngine().GetLog();
    for (auto& type : mapping) {
        // The lambda outlives this call, so it owns the old build function and copies of both
        // strings. The sound manager and the log are merely referred to and must live as long as
        // the list's templates.
        type.Template.Build = [inner = std::move(type.Template.Build), button = std::string(row.button), clip, &sound,
                               log](GameObject& copy) {
            // The original build has to run first, because it creates the button looked up next. A
            // missing button is logged instead of thrown, since this runs whenever an entry is
            // built.
            inner(copy);
            auto* target = copy.Find(button);
            if (target == nullptr || target->GetComponent<engine::Button>() == nullptr) {
                log->Write("An entry of a list has no button " + button + " to sound");
                return;
            }
            AddClickSound(*target, sound, clip);
        };
    }
    // The changes were made to a local mapping and take effect with this call.
    view->SetTemplateMapping(std::move(mapping));
}

// Returns how many buttons the row reaches, including those an earlier row already gave a sound.
int SoundBuilder::AttachToButtons(engine::Scene& scene, const ControlSound& row, SoundManager& sound) {
    SoundCatalog::Require(row.clip);
    const auto slash = row.path.find('/');
    std::vector<GameObject*> reached;
    for (auto* root : scene.Roots()) {
        // The first name is compared exactly with the scene's roots, so a "*" does not work there,
        // and a path without a slash reaches nothing and ends in the exception below.
        if (root->Name() == row.path.substr(0, slash) && slash != std::string_view::npos) {
            Match(*root, row.path.substr(slash + 1), reached);
        }
    }
    int count = 0;
    for (auto* object : reached) {
        // The menu's mute button sounds through its own switch, not a click sound; a button an
        // earlier row gave a clip keeps that one, so no click sounds twice.
        if (object->GetComponent<engine::Button>() == nullptr || object->GetComponent<MuteButton>() != nullptr) {
            continue;
        }
        if (object->GetComponent<ButtonSound>() != nullptr) {
            // Still counted, so that a row whose buttons were all served by earlier rows does not
            // pass for a broken path.
            ++count;
            continue;
        }
        AddClickSound(*object, sound, row.clip);
        ++count;
    }
    if (count == 0) {
        throw std::invalid_argument("the sound of \"" + std::string(row.path) + "\" reaches no button");
    }
    return count;
}

SoundManager& SoundBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                                  const std::vector<SimpleGeneratorView*>& rows,
                                  const NotificationPanelBuilder::Parts& progression) {
    auto& object = scene.CreateObject("Sound");
    auto& sound = object.AddComponent<SoundManager>();
    for (const auto& entry : SoundCatalog::All()) {
        sound.OneShots.push_back({std::string(entry.name), entry.minIntervalSeconds});
    }
    sound.SFXAudioSource = &object.CreateChild("SFX").AddComponent<engine::AudioSource>();

    auto* menuCard = scene.Find("Panels/MainMenu/Card");
    if (menuCard == nullptr) {
        throw std::invalid_argument("the mute button needs the menu's card");
    }
    auto& muteButton = UiBuilder::Button(*menuCard, "MuteButton", engine::RectTransform::TopLeft(24, 24, 96, 96),
                                         Palette::Paper, "", 10, Palette::Night);
    auto& mute = muteButton.GetGameObject().AddComponent<MuteButton>();
    mute.SoundManager = &sound;
    mute.MuteIcon = MuteIcon;
    mute.UnmuteIcon = UnmuteIcon;

    for (const auto& row : Controls) {
        AttachToButtons(scene, row, sound);
    }
    for (const auto& row : ListEntries) {
        AttachToListEntries(scene, row, sound);
    }

    // The game's own moments, each with the clip the table gives it.
    auto play = [&sound](std::string_view clip) {
        // The clip is looked up when the handler is made, so a wrong name fails the build and not
        // the first event. The handler ignores whatever arguments it gets, which lets one helper
        // fit signals of different shapes.
        return
            [&sound, name = std::string(SoundCatalog::Require(clip).name)](const auto&...) { sound.PlayOneShot(name); };
    };
    object.Keep(systems.level->LevelUp.Connect(play("levelup")));
    // Achievements and milestones are optional and skipped when null, whereas a business without a
    // timer stops the build.
    if (progression.achievements != nullptr) {
        object.Keep(progression.achievements->Proc.Connect(play("achievement")));
    }
    if (progression.milestones != nullptr) {
        object.Keep(progression.milestones->Proc.Connect(play("milestone")));
    }
    for (auto* row : rows) {
        auto* timer = row->GetGameObject().GetComponent<OfflineTimer>();
        if (timer == nullptr) {
            throw std::invalid_argument("the business " + row->GetGameObject().Name() + " has no cycle timer");
        }
        object.Keep(timer->Stopped.Connect(play("cash")));
    }
    auto* notEnoughCoins = scene.Find("Panels/NotEnoughCoins");
    if (notEnoughCoins == nullptr) {
        throw std::invalid_argument("the not-enough-coins popup is missing");
    }
    AddShowSound(*notEnoughCoins, sound, "nocoins");
    // Each lootbox item sounds as it is revealed, each random event as its panel comes up.
    for (auto* panel : scene.FindComponents<LootboxOpenView>()) {
        // The connection is kept by the sound object, not by the panel. A scene with no such
        // panels simply gets no handlers here.
        object.Keep(panel->ItemRevealed.Connect(play("lootbox")));
    }
    for (auto* panel : scene.FindComponents<EventView>()) {
        AddShowSound(panel->GetGameObject(), sound, "event");
    }
    return sound;
}

}  // namespace fe
