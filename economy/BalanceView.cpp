#include "economy/BalanceView.h"

#include "economy/BalanceManager.h"
#include "economy/Capitals.h"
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
    currency.WritePriceSeparated(balance, _number, _name);
    // The name moves only when the balance passes a thousandfold: it is put in capitals then.
    if (!_nameKnown || _name != _nameSeen) {
        _nameSeen = _name;
        _nameKnown = true;
        _word = _name;
        ToCapitals(_word);
    }
    // The mantissa's two decimals and the name move far less often than the balance does.
    if (NumberTextView && NumberTextView->Text() != _number) {
        NumberTextView->SetText(_number);
    }
    if (WordTextView && WordTextView->Text() != _word) {
        WordTextView->SetText(_word);
    }
}

}  // namespace fe
