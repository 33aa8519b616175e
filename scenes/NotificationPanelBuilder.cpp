/*
 * Sets up progress tracking and the card that announces it. Two trackers share one new scene
 * object and work from the same balance manager, while the card is built under the panels root.
 * Both trackers, and the player level manager if there is one, send their events to a single
 * handler on the card's holder, so every announcement wired here takes the same path. The business
 * rows are only checked against the balance manager, with a log line for each mismatch.
 */
#include "scenes/NotificationPanelBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/BalanceManager.h"
#include "economy/Generator.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "progression/AchievementCatalog.h"
#include "progression/AchievementNotificationHandler.h"
#include "progression/AchievementTracker.h"
#include "progression/LevelTracker.h"
#include "progression/PlayerLevelManager.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

namespace {

// The positions inside the card are plain numbers fitted to this size: the points column ends at
// 600 + 140 = 740 of 750, and the 130-unit icon is centred by a margin of 25 above and below.
// Changing the size means moving them too.
constexpr float CardWidth = 750.0f;
constexpr float CardHeight = 180.0f;

// The rows are what the milestone tracker drives through the balance manager's businesses;
// a row the balance manager does not know would keep its milestone bar still.
void CheckRows(engine::Scene& scene, const BalanceManager& balance, const std::vector<SimpleGeneratorView*>& rows) {
    // A null row, a row without a Generator and a Generator unknown to the balance manager all end
    // in the same log line. The null test comes first so the search is skipped for the first two.
    // Nothing is repaired or stopped, and an empty list logs nothing.
    for (const auto* row : rows) {
        const auto* gen = row != nullptr ? row->GetGameObject().GetComponent<Generator>() : nullptr;
        const auto& known = balance.Generators;
        if (gen == nullptr || std::find(known.begin(), known.end(), gen) == known.end()) {
            scene.GetEngine().GetLog().Write(fmt::format(
                "Business row \"{}\" is not among the balance manager's businesses; its milestones are not tracked.",
                row != nullptr ? row->GetGameObject().Name() : std::string("(none)")));
        }
    }
}

AchievementNotificationHandler& BuildCard(GameObject& panels) {
    // The handler sits on the holder, not on the card it hides. The card waits for a tap, so it
    // sits over the balance, left of the coin badge, where no panel has a button (each keeps its
    // top for a title) and far from the bottom bar; it draws above the panels, where it is seen.
    auto& holder = UiBuilder::Object(panels, "Notification", RectTransform::TopLeft(20, 16, CardWidth, CardHeight));
    holder.SetPopup(true);
    auto& handler = holder.AddComponent<AchievementNotificationHandler>();
    handler.QueueAnnouncements = true;

    auto& card = UiBuilder::Button(holder, "Card", RectTransform::Stretch(), Palette::Paper, "", 0, Palette::Night);
    handler.GetGameObject().Keep(card.OnClick().Connect([&handler] { handler.NotificationTap(); }));
    auto& cardObject = card.GetGameObject();
    auto& stripe = UiBuilder::Panel(cardObject, "Stripe", RectTransform::TopLeft(0, 0, 24, CardHeight), Palette::Sun,
                                    12);
    // The stripe lies over the card's button; without this it could catch a tap meant for the
    // button. The icon and the main labels are switched off for the same reason.
    stripe.SetRaycastTarget(false);
    auto& icon = UiBuilder::Panel(cardObject, "Icon", RectTransform::TopLeft(40, 25, 130, 130), engine::Color::White());
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    handler.Image = &icon;
    handler.Name = &UiBuilder::Text(cardObject, "Name", RectTransform::TopLeft(190, 14, 400, 60), "", 46,
                                    Palette::Night, HorizontalAlign::Left);
    handler.Name->SetBold(true);
    handler.RewardText = &UiBuilder::Text(cardObject, "RewardText", RectTransform::TopLeft(190, 76, 400, 50), "", 36,
                                          Palette::TramGreen, HorizontalAlign::Left);
    UiBuilder::Text(cardObject, "Hint", RectTransform::TopLeft(190, 130, 400, 40), "Tap to close", 26, Palette::Muted,
                    HorizontalAlign::Left);
    handler.Points = &UiBuilder::Text(cardObject, "Points", RectTransform::TopLeft(600, 20, 140, 90), "", 64,
                                      Palette::Sun);
    handler.Points->SetBold(true);
    UiBuilder::Text(cardObject, "PointsCaption", RectTransform::TopLeft(600, 110, 140, 44), "points", 30,
                    Palette::Road);
    for (auto* label : {handler.Name, handler.RewardText, handler.Points}) {
        label->SetRaycastTarget(false);
    }
    handler.NotificationContainer = &cardObject;
    // Only the card is hidden; the holder stays active, so its handler is there to receive the
    // first announcement.
    cardObject.SetActive(false);
    return handler;
}

}  // namespace

NotificationPanelBuilder::Parts NotificationPanelBuilder::Build(engine::Scene& scene,
                                                                const MainScreenBuilder::Systems& systems,
                                                                const std::vector<SimpleGeneratorView*>& rows) {
    Parts parts;
    // The balance manager is dereferenced here, so it must already exist, with its list of
    // businesses filled, or good rows would be reported as unknown.
    CheckRows(scene, *systems.balance, rows);

    auto& progression = scene.CreateObject("Progression");
    auto& achievements = progression.AddComponent<AchievementTracker>();
    achievements.SetExecutionOrder(DefaultOrder);
    achievements.BalanceManager = systems.balance;
    achievements.Achievements = AchievementCatalog::All();
    // Taken by reference so the icon is written into the tracker's own list. A goal whose target
    // id matches no business keeps the icon it came with.
    for (auto& goal : achievements.Achievements) {
        if (const auto* business = BusinessCatalog::Find(goal.TargetGeneratorId)) {
            goal.Info.Icon = std::string(business->icon);
        }
    }
    auto& milestones = progression.AddComponent<LevelTracker>();
    milestones.SetExecutionOrder(DefaultOrder);
    milestones.BalanceManager = systems.balance;
    milestones.LevelUpIcon = LEVEL_UP_ICON;
    // The milestone tracker points at the achievement tracker, which is why that one is created
    // first.
    milestones.AchiTracker = &achievements;

    auto& notification = BuildCard(UiBuilder::PanelsRoot(scene));

    // One callable serves all the signals, since each passes an Achievement. The connections are
    // kept by the object that carries the handler they call.
    const auto announce = [&notification](const Achievement& achi) { notification.ProcNotification(achi); };
    auto& heard = notification.GetGameObject();
    heard.Keep(achievements.Proc.Connect(announce));
    heard.Keep(milestones.Proc.Connect(announce));
    // The level manager is optional: without it the card still announces achievements and
    // milestones, just not player levels.
    if (systems.level != nullptr) {
        heard.Keep(systems.level->LevelUp.Connect(announce));
    }

    parts.achievements = &achievements;
    parts.milestones = &milestones;
    parts.notification = &notification;
    return parts;
}

}  // namespace fe
