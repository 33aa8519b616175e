#pragma once

#include "engine/Component.h"
#include "engine/LastSeen.h"

namespace fe {
namespace engine {
class Label;
}
class BalanceManager;

// "x{0}" with the run's profit multiplier of every business.
class ProfitMultipliersView : public engine::Component {
public:
    void Start() override;
    void Update() override;

    fe::BalanceManager* BalanaceMan = nullptr;

private:
    engine::Label* _profitMulView = nullptr;
    engine::LastSeen<double> _shown;
};

}  // namespace fe
