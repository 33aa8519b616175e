/*
 * Opens the panel, then has ShowAmount fill its label from the event.
 */
#include "events/HackEventView.h"

namespace fe {

void HackEventView::Show(LocalEvent& evt) {
    EventView::Show(evt);
    ShowAmount(evt, LostBalanceView);
}

}  // namespace fe
