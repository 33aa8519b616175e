/*
 * Lays out the achievements panel once and then leaves it to its components: Build makes the
 * progress bar, the scrolling list and the tip, and BuildRow fills in one list entry. Name,
 * requirement and points texts start empty and go by pointer to view components, which also get a
 * pointer to the tracker. The tracker must therefore outlive the panel, and must already hold its
 * achievements when Build runs, because rows are made from the list as it stands then. Taps run
 * the other way, from the buttons through connections kept by the panel to the GameUI or the
 * popup.
 */
#include "scenes/AchievementScreenBuilder.h"

#include <memory>
#include <random>
#include <string>

#include "app/GameUI.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "progression/AchievementPopup.h"
#include "progression/AchievementProgressView.h"
#include "progression/AchievementTracker.h"
#include "progression/AchievementView.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

namespace {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

// The list takes what the card leaves below ListTop: 1800 - 250 - 30 gives 1520 units, a little
// under nine rows of 170.
constexpr float CardHeight = 1800.0f;
constexpr float ListTop = 250.0f;
constexpr float RowWidth = 900.0f;

// The view stores only the id of the goal, so nothing refers to `goal` after the row is built. Row
// 2, for example, starts at 2 * 170 = 340 and is 154 high, which leaves a gap of 16 before row 3
// at 510.
void BuildRow(GameObject& content, const AchievementGoal& goal, int index, AchievementTracker& tracker) {
    auto& row = UiBuilder::Object(content, "Achievement_" + std::to_string(goal.Info.Id),
                                  RectTransform::TopLeft(0, index * AchievementScreenBuilder::RowHeight, RowWidth,
                                                         AchievementScreenBuilder::RowHeight - 16));
    auto& view = row.AddComponent<AchievementView>();
    view.Tracker = &tracker;
    view.AchievementId = goal.Info.Id;
    view.NameUncompletedColor = Palette::Muted;
    view.NameCompletedColor = Palette::Night;
    view.RequirementUncompletedColor = Palette::Road;
    view.RequirementCompletedColor = Palette::TramGreen;
    // The border is a golden frame drawn behind the row's card, shown once the goal is reached.
    auto& border = UiBuilder::Panel(row, "CompletionBorder", RectTransform::Stretch(), Palette::Sun, 30);
    border.GetGameObject().SetActive(false);
    view.CompletionBorder = &border.GetGameObject();
    // Inset by 6 on every side of the 900 by 154 row, so it is 888 by 142 and leaves a 6 unit rim
    // of the border uncovered.
    auto& card = UiBuilder::Panel(row, "Background",
                                  RectTransform::TopLeft(6, 6, RowWidth - 12, AchievementScreenBuilder::RowHeight - 28),
                                  Palette::Card, 26)
                     .GetGameObject();
    view.Icon = &UiBuilder::Panel(card, "Icon", RectTransform::TopLeft(16, 13, 116, 116), engine::Color::White());
    view.Icon->SetPreserveAspect(true);
    view.Name = &UiBuilder::Text(card, "Name", RectTransform::TopLeft(150, 10, 520, 56), "", 40, Palette::Muted,
                                 HorizontalAlign::Left);
    view.Name->SetBold(true);
    // The reward is read once here and no pointer to its text is handed to the view, so it keeps
    // the wording the goal gave at build time.
    UiBuilder::Text(card, "Reward", RectTransform::TopLeft(150, 70, 520, 56), goal.RewardText(), 32, Palette::Sky,
                    HorizontalAlign::Left);
    view.Requirement = &UiBuilder::Text(card, "Requirement", RectTransform::TopLeft(680, 70, 190, 56), "", 34,
                                        Palette::Road, HorizontalAlign::Right);
    view.AchiPoints = &UiBuilder::Text(card, "Points", RectTransform::TopLeft(680, 10, 190, 56), "", 40, Palette::Muted,
                                       HorizontalAlign::Right);
}

}  // namespace

// Needs systems.ui to be set, because the finished panel is stored in it at the end and both ways
// of closing go through it.
GameObject& AchievementScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                                            AchievementTracker& tracker) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(UiBuilder::PanelsRoot(scene), "Achievements", CardHeight, "Achievements", &card,
                                        true);
    // The handlers copy this pointer instead of capturing `systems`, which is only a reference
    // argument of this call.
    auto* ui = systems.ui;
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([ui] { ui->CloseAchievements(); }));
    UiBuilder::CloseOnBack(panel, [ui] { ui->CloseAchievements(); });

    // Points of the run against all there are: every achievement and every milestone rung.
    auto& progress = UiBuilder::Object(*card, "Progress", RectTransform::TopLeft(40, 140, 880, 90));
    auto& fill = UiBuilder::Bar(progress, "Bar", RectTransform::TopLeft(0, 0, 760, 70), Palette::Road, Palette::Sun,
                                35);
    auto& progressView = progress.AddComponent<AchievementProgressView>();
    progressView.Tracker = &tracker;
    progressView.ProgressBar = &fill;
    // The text is placed on the fill's parent, beside the fill, so that it spans the whole bar and
    // does not change with the size of the fill.
    progressView.ProgressText = &UiBuilder::Text(*fill.GetGameObject().Parent(), "Text", RectTransform::Stretch(), "",
                                                 36, Palette::Paper);
    // At 80 high next to a bar of 70, the button starts at -5 so that both share the same middle.
    auto& tipButton = UiBuilder::Button(progress, "TipButton", RectTransform::TopLeft(790, -5, 80, 80), Palette::Sky,
                                        "?", 48, Palette::Paper);

    // The list: every achievement of the tracker, in the order it tests them.
    auto& list = UiBuilder::Object(*card, "List",
                                   RectTransform::TopLeft(30, ListTop, RowWidth, CardHeight - ListTop - 30));
    // As tall as all rows together: 20 achievements would make 3400 units, which the scroll view
    // moves within the 1520 of the list.
    auto& content = UiBuilder::Object(
        list, "Content",
        RectTransform::TopLeft(0, 0, RowWidth, static_cast<float>(tracker.Achievements.size()) * RowHeight));
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    int index = 0;
    for (const auto& goal : tracker.Achievements) {
        BuildRow(content, goal, index++, tracker);
    }

    // The tip comes and goes with a tap on "?" or on itself, and now and then when the screen opens.
    auto& tip = UiBuilder::Object(*card, "Tip", RectTransform::TopLeft(100, 240, 820, 160));
    tip.AddComponent<engine::Animator>();
    // The popup component sits on the outer object and not on the bubble, since the bubble is what
    // gets hidden and shown.
    auto& popup = tip.AddComponent<AchievementPopup>();
    auto& bubble = UiBuilder::Button(tip, "Bubble", RectTransform::Stretch(), Palette::Night, "", 0, Palette::Paper);
    auto& tipText = UiBuilder::Text(bubble.GetGameObject(), "Text", RectTransform::TopLeft(30, 10, 760, 140),
                                    "Every achievement and every milestone of a business (25, 50, 100 units and "
                                    "on) earns points. A new run starts them over.",
                                    32, Palette::Paper);
    tipText.SetWrap(true);
    // The text lies over the bubble, so it must let taps through to the button beneath it.
    tipText.SetRaycastTarget(false);
    bubble.GetGameObject().SetActive(false);
    UiBuilder::MakePopup(bubble.GetGameObject(), [&popup] { popup.Hide(); });
    popup.Content = &bubble.GetGameObject();
    panel.Keep(tipButton.OnClick().Connect([&popup] { popup.Tap(); }));
    panel.Keep(bubble.OnClick().Connect([&popup] { popup.Tap(); }));
    // The button belongs to the main menu, but the connection is kept by this panel, under which
    // the popup lives. If the menu is not in the scene yet, the lookup gives null and the tip is
    // merely not offered on opening; the "?" button works all the same.
    if (auto* door = scene.Find("Panels/MainMenu/Card/AchievementsButton")) {
        panel.Keep(door->GetComponent<engine::Button>()->OnClick().Connect([&popup] { popup.MaybeShow(); }));
    }

    ui->AchievementScreen = &panel;
    return panel;
}

}  // namespace fe
