/*
 * Adds the moved amount to the panel once the base view has shown the event.
 */
#include "events/StockMarketEventView.h"

namespace fe {

void StockMarketEventView::Show(LocalEvent& evt) {
    EventView::Show(evt);
    ShowAmount(evt, LostBalanceView);
}

}  // namespace fe
