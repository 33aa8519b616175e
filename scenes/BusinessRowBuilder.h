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
// Wiring and layout are apart so the unit tests run the game's own wiring without its looks.
class BusinessRowBuilder {
public:
    BusinessRowBuilder() = delete;

    static constexpr float RowHeight = 250.0f;
    static constexpr float RowSpacing = 20.0f;

    // The object name of a business ("Space shuttles" -> "SpaceShuttles"), used in paths.
    static std::string ObjectName(const BusinessConfig& config);

    // Wiring and layout: the row as the game shows it, in its place in the list.
    static SimpleGeneratorView& Build(engine::GameObject& content, const BusinessConfig& config, int row,
                                      BalanceManager& balance, GameManager& game);

    // The row's objects under content, with their names, components, texts and connections:
    // everything the controller, the taps and the driver reach, without sizes or looks.
    static SimpleGeneratorView& Wire(engine::GameObject& content, const BusinessConfig& config, BalanceManager& balance,
                                     GameManager& game);
    // Places and paints a wired row and adds what only shows: the card and the pictures.
    static void Layout(SimpleGeneratorView& view, const BusinessConfig& config, int row);
};

}  // namespace fe
