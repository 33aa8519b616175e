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
    const double balance = BalanceManager->Balance;
    const Currency& currency = BalanceManager->Currency;
    if (!_shown.Changed(balance, currency.CurrencySign(), currency.SignPlacedOnLeft())) {
        return;
    }
    currency.WritePriceSeparated(balance, _number, _word);
    std::transform(_word.begin(), _word.end(), _word.begin(), [](unsigned char c) { return std::toupper(c); });
    // The mantissa's two decimals and the name move far less often than the balance does.
    if (NumberTextView && NumberTextView->Text() != _number) {
        NumberTextView->SetText(_number);
    }
    if (WordTextView && WordTextView->Text() != _word) {
        WordTextView->SetText(_word);
    }
}

}  // namespace fe
