#pragma once

#include <string>

#include "engine/GameObject.h"
#include "scenes/BusinessCatalog.h"

namespace fe {

class BalanceManager;
class GameManager;
class SimpleGeneratorView;

// Builds one business's row of the main screen: the business model, its production timer
// and its controller, with the owned, locked and research panels the controller switches.
class BusinessRowBuilder {
public:
    BusinessRowBuilder() = delete;

    static constexpr float RowHeight = 250.0f;
    static constexpr float RowSpacing = 20.0f;

    // The object name of a business ("Space shuttles" -> "SpaceShuttles"), used in paths.
    static std::string ObjectName(const BusinessConfig& config);

    static SimpleGeneratorView& Build(engine::GameObject& content, const BusinessConfig& config, int row,
                                      BalanceManager& balance, GameManager& game);
};

}  // namespace fe
