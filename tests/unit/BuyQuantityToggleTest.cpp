/*
 * Builds a small scene in which clicks on a real button step the toggle, the toggle raises its new
 * state, and the controller turns that label into the game manager's buy multiplier. Load has to
 * run before the fixture's component pointers are used, since the scene build fills them in. The
 * last test checks the conversion from label to quantity without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "economy/MultiplierController.h"
#include "economy/NStateToggleButton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SqliteSettings.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe {
namespace {

// The buy-quantity toggle as the main screen has it: a button with a label, the toggle and
// the controller on one object, the game manager elsewhere.
class BuyQuantityToggleTest : public ::testing::Test {
protected:
    void Load(std::vector<std::string> states, bool controllerFirst = false) {
        engine.Scenes().Register(0, "Toggle", [this, states, controllerFirst](engine::Scene& s) -> engine::SceneBuild {
            gameManager = &s.CreateObject("Systems").AddComponent<GameManager>();
            auto& object = s.CreateObject("Quantity");
            button = &object.AddComponent<engine::Button>();
            if (controllerFirst) {
                controller = &object.AddComponent<MultiplierController>();
            }
            toggle = &object.AddComponent<NStateToggleButton>();
            if (!controllerFirst) {
                controller = &object.AddComponent<MultiplierController>();
            }
            controller->GameManager = gameManager;
            toggle->States = states;
            toggle->Content = &object.CreateChild("Label").AddComponent<engine::Label>();
            // Connected while the scene is being built, so the state raised at start is recorded
            // too; that is why the press test expects a leading "1".
            toggle->GetGameObject().Keep(
                toggle->StateChanged.Connect([this](const std::string& state) { raised.push_back(state); }));
            co_return;
        });
        engine.Scenes().LoadScene(0);
        engine.Frame(1.0 / 60);
    }

    // The engine is constructed from settings, log and device, and settings from log, so this
    // declaration order has to stay: members are initialised from top to bottom.
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    GameManager* gameManager = nullptr;
    engine::Button* button = nullptr;
    NStateToggleButton* toggle = nullptr;
    MultiplierController* controller = nullptr;
    std::vector<std::string> raised;
};

TEST_F(BuyQuantityToggleTest, PressesStepThroughTheStatesAndWrapAround) {
    Load({"1", "10", "100", "MAX"});
    EXPECT_EQ(toggle->Content->Text(), "1");
    EXPECT_EQ(gameManager->BuyMultiplier, 1);
    // The fourth press wraps from "MAX" to "1", and the fifth shows that stepping goes on from
    // there.
    const std::vector<std::pair<std::string, int>> expected{{"10", 10}, {"100", 100}, {"MAX", 0}, {"1", 1}, {"10", 10}};
    for (const auto& [label, quantity] : expected) {
        ASSERT_TRUE(button->Click());
        EXPECT_EQ(toggle->CurrentState(), label);
        EXPECT_EQ(toggle->Content->Text(), label);
        EXPECT_EQ(gameManager->BuyMultiplier, quantity) << label;
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"1", "10", "100", "MAX", "1", "10"}));
}

TEST_F(BuyQuantityToggleTest, TheFirstStateReachesTheGameManagerWhicheverComponentStartsFirst) {
    for (bool controllerFirst : {false, true}) {
        // 25 differs from the 1 that the manager holds when no state arrives, so a first state
        // missed by the controller would show up here.
        Load({"25", "MAX"}, controllerFirst);
        EXPECT_EQ(gameManager->BuyMultiplier, 25) << "controller first: " << controllerFirst;
        engine.Scenes().UnloadAll();
    }
}

TEST_F(BuyQuantityToggleTest, AToggleWithoutStatesSaysSoAndIgnoresPresses) {
    Load({});
    EXPECT_TRUE(log.Contains("NStateToggleButton on \"Quantity\" has no states to show."));
    button->Click();
    EXPECT_EQ(toggle->CurrentState(), "");
    EXPECT_EQ(gameManager->BuyMultiplier, 1);
    EXPECT_TRUE(raised.empty());
}

struct LabelCase {
    const char* label;
    int quantity;
};

class QuantityOfLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(QuantityOfLabelTest, AWholeNumberIsTheQuantityAnythingElseMeansAsManyAsPossible) {
    EXPECT_EQ(MultiplierController::QuantityOf(GetParam().label), GetParam().quantity) << GetParam().label;
}

// The whole label has to be digits that fit an int: "10x" and " 10" give 0 although they contain a
// number, 2147483647 is the largest 32-bit value and still counts, and 99999999999 is too large
// and gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, QuantityOfLabelTest,
                         ::testing::Values(LabelCase{"1", 1}, LabelCase{"10", 10}, LabelCase{"100", 100},
                                           LabelCase{"MAX", 0}, LabelCase{"", 0}, LabelCase{"10x", 0},
                                           LabelCase{" 10", 0}, LabelCase{"-5", 0}, LabelCase{"2147483647", 2147483647},
                                           LabelCase{"99999999999", 0}));

}  // namespace
}  // namespace fe
