/*
 * Turns the event catalog into live game objects: a manager component on its own scene object, one
 * child event per entry, and a popup panel per event. For each entry the event is made first, then
 * its panel with a view suited to the entry, and the two are joined through the event's EventView
 * pointer before the manager's list receives the event. Events and panels live in separate trees,
 * the events under the manager's object and the panels under the shared panels root. Closing a
 * panel, by its button or as a popup, goes through the view's Hide.
 */
#include "scenes/LocalEventsBuilder.h"

#include <string>

#include "engine/Label.h"
#include "events/EventView.h"
#include "events/HackEventView.h"
#include "events/IceEventView.h"
#include "events/LocalEventManager.h"
#include "events/LongTermEventEvent.h"
#include "events/NuclearEventView.h"
#include "events/OneTimeEvent.h"
#include "events/StockMarketEventView.h"
#include "events/StormEventView.h"
#include "scenes/EventCatalog.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

namespace {

using engine::GameObject;
using engine::RectTransform;
using Entry = EventCatalog::Entry;

constexpr float CardHeight = 760.0f;

// The final return covers a value outside the enumerators, which gets the same colour as Storm.
engine::Color AccentOf(EventCatalog::Panel panel) {
    switch (panel) {
        case EventCatalog::Panel::Hack:
            return Palette::BusRed;
        case EventCatalog::Panel::StockMarket:
            return Palette::TramGreen;
        case EventCatalog::Panel::Ice:
            return Palette::Sky;
        case EventCatalog::Panel::Storm:
            return Palette::Road;
        case EventCatalog::Panel::Nuclear:
            return Palette::Sun;
    }
    return Palette::Road;
}

// The entry's kind picks the component, and only the figures that kind uses are copied: a loss
// percentage for a one-time event, profit and speed reductions otherwise. The sign and duration
// are shared, so they are set through the base pointer.
LocalEvent& MakeEvent(GameObject& parent, const Entry& entry) {
    auto& object = parent.CreateChild(std::string(entry.name));
    LocalEvent* evt = nullptr;
    if (entry.kind == EventCatalog::Kind::OneTime) {
        auto& oneTime = object.AddComponent<OneTimeEvent>();
        oneTime.PercentLoss = entry.percentLoss;
        evt = &oneTime;
    } else {
        auto& longTerm = object.AddComponent<LongTermEventEvent>();
        longTerm.ProfitReduction = entry.profitReduction;
        longTerm.SpeedReduction = entry.speedReduction;
        evt = &longTerm;
    }
    evt->IsPositive = entry.isPositive;
    evt->DurationInSeconds = entry.durationInSeconds;
    return *evt;
}

// The view that fits the panel; a one-time event's panel gets the label of the amount.
EventView& MakeView(GameObject& panel, GameObject& card, const Entry& entry) {
    // The label is created only when the lambda is called, so Ice, Storm and Nuclear cards never
    // get one.
    const auto amount = [&card](engine::Color color) {
        return &UiBuilder::Text(card, "LostBalance", RectTransform::TopLeft(60, 420, 840, 110), "", 80, color);
    };
    switch (entry.panel) {
        case EventCatalog::Panel::Hack: {
            auto& view = panel.AddComponent<HackEventView>();
            view.LostBalanceView = amount(Palette::BusRed);
            return view;
        }
        case EventCatalog::Panel::StockMarket: {
            auto& view = panel.AddComponent<StockMarketEventView>();
            view.LostBalanceView = amount(Palette::TramGreen);
            return view;
        }
        case EventCatalog::Panel::Ice:
            return panel.AddComponent<IceEventView>();
        case EventCatalog::Panel::Storm:
            return panel.AddComponent<StormEventView>();
        // Leaves the switch for the return below, which also serves a value outside the
        // enumerators.
        case EventCatalog::Panel::Nuclear:
            break;
    }
    return panel.AddComponent<NuclearEventView>();
}

EventView& MakePanel(GameObject& panels, const Entry& entry) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, std::string(entry.name) + LocalEventsBuilder::PanelSuffix, CardHeight,
                                        std::string(entry.title), &card);
    UiBuilder::Panel(*card, "Stripe", RectTransform::TopLeft(40, 130, 880, 16), AccentOf(entry.panel), 8);
    auto& message = UiBuilder::Text(*card, "Message", RectTransform::TopLeft(60, 180, 840, 230),
                                    std::string(entry.message), 42, Palette::Road);
    message.SetWrap(true);
    auto& view = MakeView(panel, *card, entry);
    // The top edge is 760 - 170 = 590 and the height 120, so 50 units stay free under the button.
    auto& ok = UiBuilder::Button(*card, "OkButton", RectTransform::TopLeft(280, CardHeight - 170, 400, 120),
                                 Palette::Sun, "OK", 48, Palette::Night);
    // The handler refers to a view on this same panel, and the panel keeps the connection.
    panel.Keep(ok.OnClick().Connect([&view] { view.Hide(); }));
    UiBuilder::MakePopup(panel, [&view] { view.Hide(); });
    return view;
}

}  // namespace

LocalEventManager& LocalEventsBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems) {
    auto& object = scene.CreateObject("LocalEventManager");
    auto& manager = object.AddComponent<LocalEventManager>();
    manager.SetExecutionOrder(EventManagerOrder);
    manager.BalanceManager = systems.balance;
    manager.IAPManager = systems.iap;
    manager.UIManager = systems.ui;
    manager.GameManager = systems.game;
    auto& panels = UiBuilder::PanelsRoot(scene);
    for (const auto& entry : EventCatalog::All()) {
        auto& evt = MakeEvent(object, entry);
        evt.EventView = &MakePanel(panels, entry);
        manager.Events.push_back(&evt);
    }
    return manager;
}

}  // namespace fe
