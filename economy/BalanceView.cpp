#include "economy/BalanceView.h"

#include <algorithm>
#include <cctype>

#include "economy/BalanceManager.h"
#include "engine/Label.h"

namespace fe {

void BalanceView::Update() {
    if (!BalanceManager) {
        return;
    }
    const auto parts = BalanceManager->Currency.CreatePriceStringSeparated(BalanceManager->Balance);
    if (NumberTextView) {
        NumberTextView->SetText(parts.empty() ? "" : parts[0]);
    }
    if (WordTextView) {
        std::string word = parts.size() > 1 ? parts[1] : "";
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
        WordTextView->SetText(std::move(word));
    }
}

}  // namespace fe
