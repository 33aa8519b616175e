/*
 * Checks how LeaderboardView shows answers that come late, short or failed. The fixture registers
 * HeldAnswers as the leaderboard manager and builds the panel by hand. Requests from the view get
 * no reply by themselves; a test raises each answer when it wants, which lets it choose the order
 * of arrival. The fake has to be registered before the view is created, so that the view finds it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "progression/LeaderboardView.h"
#include "progression/RankItem.h"
#include "support/ControlScene.h"

namespace fe::test {
namespace {

// A manager whose answers the test raises when it likes, in any order.
class HeldAnswers final : public ILeaderboardManager {
public:
    explicit HeldAnswers(engine::LogWriter& log) : _log(log) {}
    void SubmitLevel() override {}
    void SubmitTimeSpent(engine::TimeSpan) override {}
    // Only records the request. The answer comes when the test calls Top3, which makes a late
    // reply possible without threads or waiting.
    void GetTop3(const std::string& id) override { asked.push_back(id); }
    void Get5AroundPlayer(const std::string&) override {}
    void Top3(const LeaderboardScoreEventArgs& args) { RaiseTop3(_log, args); }
    void Get5(const LeaderboardScoreEventArgs& args) { RaiseGet5(_log, args); }
    std::vector<std::string> asked;

private:
    engine::LogWriter& _log;
};

// Builds a successful answer with ranks counted from 1 in the order given. The value text is the
// name with a "v" in front, so a label that shows the wrong field is noticed.
LeaderboardScoreEventArgs Answer(const std::string& board, std::vector<std::string> names) {
    LeaderboardScoreEventArgs args;
    args.Success = true;
    args.LeaderboardId = board;
    int rank = 1;
    for (auto& name : names) {
        args.Data.push_back({"v" + name, {}, name, rank++});
    }
    return args;
}

class LeaderboardViewTest : public ::testing::Test {
protected:
    LeaderboardViewTest() {
        // The service locator is shared by the whole process, so it is cleared before this fixture
        // registers its manager and again in the destructor, to keep tests from seeing each
        // other's services.
        ProcessStateGuard::Reset();
        manager = std::make_shared<HeldAnswers>(scene.log);
        ServiceLocator::Instance().Register<ILeaderboardManager>(ServiceLocator::NoFactory(), manager);
        auto& panel = scene.root->CreateChild("Board");
        view = &panel.AddComponent<LeaderboardView>();
        view->Top3Container = &panel.CreateChild("Top3");
        view->Top3ErrorLabel = &panel.CreateChild("Top3Error");
        view->Top3ErrorLabel->AddComponent<engine::Label>();
        view->PlayerAreaError = &panel.CreateChild("PlayerAreaError");
        // Holds the addresses of the view's own label pointers, so the loop below fills those
        // fields through them.
        engine::Label** names[] = {&view->FirstPlaceName, &view->SecondPlaceName, &view->ThirdPlaceName};
        for (int k = 0; k < 3; ++k) {
            *names[k] = &view->Top3Container->CreateChild("Name" + std::to_string(k)).AddComponent<engine::Label>();
        }
        view->ListContainer = &panel.CreateChild("List");
        for (int k = 0; k < 5; ++k) {
            auto& row = view->ListContainer->CreateChild("Row" + std::to_string(k));
            auto& item = row.AddComponent<RankItem>();
            item.NameLabel = &row.CreateChild("Name").AddComponent<engine::Label>();
        }
        // Runs only after the references are set, so that whatever the view does in its first
        // frame finds its labels and rows.
        scene.Frame();
    }
    ~LeaderboardViewTest() override { ProcessStateGuard::Reset(); }

    // Declared first and so destroyed last, because the manager keeps a reference to this scene's
    // log.
    ControlScene scene;
    std::shared_ptr<HeldAnswers> manager;
    LeaderboardView* view = nullptr;
};

// The "level" answers come after the "time" ones on purpose: a view that took whatever arrived
// last would show l1. The late list also has two rows against one, so a visible second row would
// give it away.
TEST_F(LeaderboardViewTest, ALateAnswerForTheOtherTabIsDropped) {
    view->LoadLeaderboard("level");
    view->LoadLeaderboard("time");
    manager->Top3(Answer("time", {"t1", "t2", "t3"}));
    manager->Top3(Answer("level", {"l1", "l2", "l3"}));
    EXPECT_EQ(view->FirstPlaceName->Text(), "t1");
    manager->Get5(Answer("time", {"t1"}));
    manager->Get5(Answer("level", {"l1", "l2"}));
    EXPECT_EQ(view->ListContainer->Children()[0]->GetComponent<RankItem>()->NameLabel->Text(), "t1");
    EXPECT_FALSE(view->ListContainer->Children()[1]->ActiveSelf());
}

TEST_F(LeaderboardViewTest, PlacesAndRowsWithoutAnEntryAreHidden) {
    view->LoadLeaderboard("level");
    manager->Top3(Answer("level", {"only"}));
    // Two entries for five rows: rows 0 and 1 are shown, rows 2 to 4 hidden.
    manager->Get5(Answer("level", {"a", "b"}));
    EXPECT_TRUE(view->Top3Container->ActiveSelf());
    EXPECT_TRUE(view->FirstPlaceName->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->SecondPlaceName->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->ThirdPlaceName->GetGameObject().ActiveSelf());
    const auto& rows = view->ListContainer->Children();
    EXPECT_TRUE(rows[1]->ActiveSelf());
    EXPECT_FALSE(rows[2]->ActiveSelf());
    EXPECT_FALSE(rows[4]->ActiveSelf());

    // Carries the id of the loaded board, since an answer for another board would be dropped and
    // its error never shown. It follows a success, so the view must also hide what it was already
    // showing.
    LeaderboardScoreEventArgs failed{false, {}, "Returned score len is 0. Maybe not authenticated", "level"};
    manager->Top3(failed);
    manager->Get5(failed);
    EXPECT_FALSE(view->Top3Container->ActiveSelf());
    EXPECT_TRUE(view->Top3ErrorLabel->ActiveSelf());
    EXPECT_EQ(view->Top3ErrorLabel->GetComponent<engine::Label>()->Text(), failed.Reason);
    EXPECT_TRUE(view->PlayerAreaError->ActiveSelf());
    EXPECT_FALSE(view->ListContainer->ActiveSelf());
}

}  // namespace
}  // namespace fe::test
