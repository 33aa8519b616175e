/*
 * Creates the badge tracker, the badges panel with its details overlay, and the notification card,
 * and connects them. The tracker comes first because the other parts point to it or are registered
 * with it: each grid cell gets a BadgeReference that is handed to the tracker, and the tracker's
 * Proc event drives the notification. A tap on a cell goes through its reference, which holds a
 * pointer to the one details view shared by all cells. These links are plain pointers between
 * scene objects, so the objects have to live and go together.
 */
#include "scenes/BadgesScreenBuilder.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/GameUI.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "progression/BadgeDb.h"
#include "progression/BadgeDetailView.h"
#include "progression/BadgeNotificationHandler.h"
#include "progression/BadgeReference.h"
#include "progression/BadgeTracker.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

namespace {

// The order here is the order of the cells on the screen. PictureCount has to match the number of
// rows: one row too many does not compile, while one too few leaves a last entry with badge id 0
// and an empty sprite name.
constexpr std::array<BadgesScreenBuilder::Picture, BadgesScreenBuilder::PictureCount> PICTURES{{
    {0, "badge_business_afficionado", false},
    {1, "badge_entrepreneur", false},
    {2, "badge_mr_worldwide", false},
    {3, "badge_managers_inc", false},
    {4, "badge_treasurer", false},
    {5, "badge_ad_dict", false},
    {6, "badge_chicken_dinner", false},
    {7, "badge_the_capitalist", false},
    {8, "badge_upgrade_complete", false},
    {9, "badge_speed_x2", false},
    {10, "badge_speed_x4", false},
    {11, "badge_speed_x6", false},
    {12, "badge_speed_x8", false},
    {13, "badge_tycoon_level_1", false},
    {Badge::FirstTycoonId, "badge_tycoon", true},
}};

constexpr float CardHeight = 1800.0f;
// The cell sizes are the distance from one cell to the next; the button itself is 20 smaller each
// way, which makes the gap. Three columns fill 900 units, and five rows take 1500 of the 1620 that
// the grid has.
constexpr float CellWidth = 300.0f;
constexpr float CellHeight = 300.0f;
constexpr int Columns = 3;
constexpr float GridLeft = 30.0f;
constexpr float GridTop = 150.0f;
// Unearned badges show as a dim silhouette of their art.
constexpr engine::Color UnearnedTint{0.35f, 0.38f, 0.45f, 0.55f};
constexpr float NotificationWidth = 750.0f;
constexpr float NotificationHeight = 180.0f;

// The holder is a button stretched over the whole panel, so it shades the screen and also takes
// the tap that closes the details. It starts hidden, and the view on it is shared by every badge
// of the grid.
BadgeDetailView& BuildDetails(GameObject& panel, BadgeTracker& tracker) {
    auto& details = UiBuilder::Button(panel, "Details", RectTransform::Stretch(), Palette::Shade, "", 0,
                                      Palette::Night);
    auto& holder = details.GetGameObject();
    auto& view = holder.AddComponent<BadgeDetailView>();
    view.Tracker = &tracker;
    panel.Keep(details.OnClick().Connect([&view] { view.Hide(); }));
    UiBuilder::MakePopup(holder, [&view] { view.Hide(); });
    auto& card = UiBuilder::Panel(holder, "Card", RectTransform::Centered(0, 0, 860, 900), Palette::Paper, 40)
                     .GetGameObject();
    view.Icon = &UiBuilder::Panel(card, "Icon", RectTransform::TopLeft(280, 40, 300, 300), engine::Color::White());
    view.Icon->SetPreserveAspect(true);
    view.Name = &UiBuilder::Text(card, "Name", RectTransform::TopLeft(40, 360, 780, 80), "", 54, Palette::Night);
    view.Name->SetBold(true);
    view.Details = &UiBuilder::Text(card, "Details", RectTransform::TopLeft(40, 450, 780, 110), "", 38, Palette::Road);
    view.Details->SetWrap(true);
    view.Objective = &UiBuilder::Text(card, "Objective", RectTransform::TopLeft(40, 570, 780, 90), "", 38,
                                      Palette::Sky);
    view.Objective->SetWrap(true);
    // Caption and amount share one parent, so the view can hide the whole reward line through
    // RewardLabel.
    auto& reward = UiBuilder::Object(card, "RewardLabel", RectTransform::TopLeft(40, 680, 780, 90));
    UiBuilder::Text(reward, "Caption", RectTransform::TopLeft(0, 0, 300, 90), "Reward", 38, Palette::Muted,
                    HorizontalAlign::Left);
    view.RewardText = &UiBuilder::Text(reward, "RewardText", RectTransform::TopLeft(300, 0, 480, 90), "", 46,
                                       Palette::TramGreen, HorizontalAlign::Right);
    view.RewardLabel = &reward;
    UiBuilder::Text(card, "Hint", RectTransform::TopLeft(40, 800, 780, 60), "Tap to close", 28, Palette::Muted);
    holder.SetActive(false);
    return view;
}

// Built directly under the panels root and not inside the badges panel, so that it does not depend
// on that panel being open. The handler sits on the outer holder, while only the card inside
// starts hidden and is given to the handler as its container.
BadgeNotificationHandler& BuildNotification(GameObject& panels) {
    // Below the achievements' card, so a badge and an achievement earned together both show.
    auto& holder = UiBuilder::Object(panels, "BadgeNotification",
                                     RectTransform::TopLeft(20, 210, NotificationWidth, NotificationHeight));
    holder.SetPopup(true);
    auto& handler = holder.AddComponent<BadgeNotificationHandler>();
    auto& card = UiBuilder::Button(holder, "Card", RectTransform::Stretch(), Palette::Paper, "", 0, Palette::Night);
    handler.GetGameObject().Keep(card.OnClick().Connect([&handler] { handler.NotificationTap(); }));
    auto& box = card.GetGameObject();
    // Stripe, icon and texts all let taps through, so a tap anywhere on the card reaches the
    // button and its NotificationTap.
    UiBuilder::Panel(box, "Stripe", RectTransform::TopLeft(0, 0, 24, NotificationHeight), Palette::Sky, 12)
        .SetRaycastTarget(false);
    handler.Image = &UiBuilder::Panel(box, "Icon", RectTransform::TopLeft(40, 20, 140, 140), engine::Color::White());
    handler.Image->SetPreserveAspect(true);
    handler.Image->SetRaycastTarget(false);
    UiBuilder::Text(box, "Caption", RectTransform::TopLeft(200, 10, 520, 44), "Badge earned", 28, Palette::Muted,
                    HorizontalAlign::Left)
        .SetRaycastTarget(false);
    handler.Name = &UiBuilder::Text(box, "Name", RectTransform::TopLeft(200, 52, 520, 60), "", 46, Palette::Night,
                                    HorizontalAlign::Left);
    handler.Name->SetBold(true);
    handler.Name->SetRaycastTarget(false);
    auto& reward = UiBuilder::Object(box, "RewardLabel", RectTransform::TopLeft(200, 116, 520, 50));
    handler.RewardText = &UiBuilder::Text(reward, "RewardText", RectTransform::Stretch(), "", 36, Palette::TramGreen,
                                          HorizontalAlign::Left);
    handler.RewardText->SetRaycastTarget(false);
    handler.RewardLabel = &reward;
    handler.NotificationContainer = &box;
    box.SetActive(false);
    return handler;
}

}  // namespace

const std::array<BadgesScreenBuilder::Picture, BadgesScreenBuilder::PictureCount>& BadgesScreenBuilder::Pictures() {
    return PICTURES;
}

BadgesScreenBuilder::Parts BadgesScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems) {
    Parts parts;
    auto& log = scene.GetEngine().GetLog();
    auto* holder = scene.Find("Progression");
    // The "Progression" object is reused when it exists and created when it does not, so this
    // builder does not depend on another one having made it.
    if (holder == nullptr) {
        holder = &scene.CreateObject("Progression");
    }
    auto& tracker = holder->AddComponent<BadgeTracker>();
    tracker.SetExecutionOrder(DefaultOrder);
    tracker.BalanceManager = systems.balance;

    auto& panels = UiBuilder::PanelsRoot(scene);
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "Badges", CardHeight, "Badges", &card, true);
    auto* ui = systems.ui;
    // Works with or without a GameUI: if there is none, closing just deactivates the panel. The
    // lambda refers to the panel object itself and not to the local name, so it stays usable after
    // Build returns. The close button and the back action each receive it.
    const auto close = [ui, &panel] {
        if (ui != nullptr) {
            ui->CloseBadges();
        } else {
            panel.SetActive(false);
        }
    };
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect(close));
    UiBuilder::CloseOnBack(panel, close);
    // Made before the grid, because every reference below takes a pointer to it.
    auto& details = BuildDetails(panel, tracker);

    auto& grid = UiBuilder::Object(
        *card, "Grid", RectTransform::TopLeft(GridLeft, GridTop, CellWidth * Columns, CardHeight - GridTop - 30));
    // Counts the cells placed, not the rows of the table, so a picture that is left out leaves no
    // hole in the grid.
    int cell = 0;
    for (const auto& picture : PICTURES) {
        // An unknown id costs only its own cell: it is logged and the loop goes on with the next
        // picture.
        if (!BadgeDb::IsTableId(picture.badgeId)) {
            log.Write(fmt::format("Badge picture \"{}\" names badge {}, which the badge table lacks; it is left out.",
                                  picture.sprite, picture.badgeId));
            continue;
        }
        // Cells fill from left to right and then downwards: cell 7 is in column 7 % 3 = 1 and row
        // 7 / 3 = 2, so it starts at x 300, y 600.
        const float x = static_cast<float>(cell % Columns) * CellWidth;
        const float y = static_cast<float>(cell / Columns) * CellHeight;
        ++cell;
        // The tycoon picture stands for many steps, so its object is called "Badge_Tycoon" and not
        // after the single id in its row.
        auto& button = UiBuilder::Button(
            grid, "Badge_" + std::string(picture.tycoonSteps ? "Tycoon" : std::to_string(picture.badgeId)),
            RectTransform::TopLeft(x, y, CellWidth - 20, CellHeight - 20), Palette::Card, "", 0, Palette::Night);
        auto& object = button.GetGameObject();
        auto& reference = object.AddComponent<BadgeReference>();
        reference.BadgeId = picture.badgeId;
        reference.StandsForTycoonSteps = picture.tycoonSteps;
        reference.Sprite = std::string(picture.sprite);
        reference.DetailView = &details;
        auto& border = UiBuilder::Panel(object, "EarnedBorder", RectTransform::Stretch(), Palette::Sun, 24);
        border.SetRaycastTarget(false);
        // Lies 10 units inside the 280 by 280 button and is 260 by 260, so it covers the gold
        // panel except for a rim of 10. Like the border, icon and name, it lets taps through to
        // the button.
        auto& inner = UiBuilder::Panel(object, "Inner", RectTransform::TopLeft(10, 10, CellWidth - 40, CellHeight - 40),
                                       Palette::Card, 20);
        inner.SetRaycastTarget(false);
        reference.EarnedBorder = &border.GetGameObject();
        // Starts with the unearned tint; the reference holds the pointer through which the picture
        // can be changed later.
        reference.Icon = &UiBuilder::Panel(object, "Icon", RectTransform::TopLeft(40, 24, 200, 200), UnearnedTint);
        reference.Icon->SetPreserveAspect(true);
        reference.Icon->SetRaycastTarget(false);
        auto& name = UiBuilder::Text(object, "Name", RectTransform::TopLeft(10, 226, CellWidth - 40, 50), std::string(),
                                     26, Palette::Night);
        name.SetRaycastTarget(false);
        reference.NameLabel = &name;
        panel.Keep(button.OnClick().Connect([&reference] { reference.Click(); }));
        // The tracker keeps the tycoon cell in a field of its own, so References holds only cells
        // that stand for exactly one badge.
        if (picture.tycoonSteps) {
            tracker.TychoonReference = &reference;
        } else {
            tracker.References.push_back(&reference);
        }
    }

    auto& notification = BuildNotification(panels);
    // The connection is kept by the notification's own object, so it is tied to the component that
    // the handler refers to.
    notification.GetGameObject().Keep(
        tracker.Proc.Connect([&notification](const BadgeEventArgs& e) { notification.ProcNotification(e); }));

    if (ui != nullptr) {
        ui->BadgesScreen = &panel;
    }
    // The pointers do not hand over ownership; the objects belong to the scene. All three are set
    // whenever Build returns.
    parts.tracker = &tracker;
    parts.screen = &panel;
    parts.notification = &notification.GetGameObject();
    return parts;
}

}  // namespace fe
