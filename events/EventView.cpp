/*
 * Opens and closes an event's panel by switching its game object on and off. The base Show ignores
 * the event; a derived panel calls it and then fills in its own content, for which ShowAmount
 * formats the moved amount with the balance's currency. Where the amount, label or balance manager
 * is lacking, ShowAmount logs that and leaves the label alone.
 */
#include "events/EventView.h"

#include "economy/BalanceManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "events/LocalEvent.h"
#include "events/OneTimeEvent.h"

namespace fe {

void EventView::Show(LocalEvent& /*evt*/) { GetGameObject().SetActive(true); }

void EventView::Hide() { GetGameObject().SetActive(false); }

void EventView::ShowAmount(const LocalEvent& evt, engine::Label* label) {
    auto& log = evt.GetEngine().GetLog();
    // LostBalance is read through OneTimeEvent, so an event of another type ends here with a log
    // line.
    const auto* oneTime = dynamic_cast<const OneTimeEvent*>(&evt);
    if (oneTime == nullptr) {
        log.Write("Event " + evt.Name() + " moves no amount for its panel to show");
        return;
    }
    if (label == nullptr || evt.AllManagers.BalanceManager == nullptr) {
        log.Write("The panel of event " + evt.Name() + " has no amount label or no balance manager");
        return;
    }
    label->SetText(evt.AllManagers.BalanceManager->Currency.CreatePriceString(oneTime->LostBalance, false, " ", false));
}

}  // namespace fe
