#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/LastSeen.h"

namespace fe {
namespace engine {
class Label;
}
class BalanceManager;

// The cash balance on the main screen: number and number name, every frame.
class BalanceView : public engine::Component {
public:
    void Update() override;

    fe::BalanceManager* BalanceManager = nullptr;
    engine::Label* NumberTextView = nullptr;
    engine::Label* WordTextView = nullptr;

private:
    engine::LastSeen<double, std::string, bool> _shown;
    // The texts of the last write, kept so that the next one reuses their room.
    std::string _number;
    std::string _word;
    // The name as the currency wrote it, and the one _word was put in capitals from.
    std::string _name;
    std::string _nameSeen;
    bool _nameKnown = false;
};

}  // namespace fe
