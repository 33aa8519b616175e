#pragma once

#include "upgrades/UpgradeViewModel.h"

namespace fe {

// The view model of a cash upgrade: the type under which the cash list is shared with the
// store achievements (GlobalRefs::CashUVMs). It binds and behaves exactly as its base.
class CashUpgradeViewModel final : public UpgradeViewModel {};

}  // namespace fe
