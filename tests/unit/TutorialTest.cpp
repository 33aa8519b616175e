/*
 * Plays the tutorial through the running game: settings are written to disk first, Boot starts a
 * session over them, and clicks and frames then drive the guide. Results are read from which
 * overlays show, from ActiveGuide and from the keys stored in the settings. Table tests repeat
 * Wipe, Preset, Boot and Kill for each case, in that order, so that each case starts from its own
 * store. The last test does without the game and wires a TutorialManager by hand in a bare control
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/TutorialManager.h"
#include "economy/LocalData.h"
#include "engine/ScrollView.h"
#include "support/ControlScene.h"
#include "support/GameScreensSession.h"
#include "support/TestLog.h"

namespace fe::test {
namespace {

// The game's own scene over a store the game never used, with stored keys set before the start.
class TutorialTest : public GameScreensSession {
protected:
    TutorialTest() { guidesSeen = false; }

    // Forgets the store between the cases of a table.
    void Wipe() {
        // Empties the directory but leaves it in place. Call it only while no session runs, as the
        // table tests do by ending each case with Kill.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::filesystem::remove_all(entry.path());
        }
    }
    // Writes through a store object of its own on the session's settings file, so it must come
    // before Boot. The values are flushed and the store is closed on return, and the separate log
    // keeps its lines out of what the tests look for in log.
    void Preset(const std::map<std::string, int>& keys) {
        TestLog otherLog;
        engine::SqliteSettings disk((dir.Path() / GameSession::SettingsFileName).string(), otherLog);
        for (const auto& [key, value] : keys) {
            disk.SetInt(key, value);
        }
        disk.Flush();
    }
    // The introduction done, so the phases are free to start.
    void BootIntroduced(std::map<std::string, int> more = {}) {
        // more is the caller's map by value, so adding the key changes only this copy. It also
        // overrides any value the caller gave for the same key.
        more[LocalData::TutorialIntroCompleteKey] = 1;
        Preset(more);
        Boot();
    }
    TutorialManager& Guide() { return *Game().FindComponent<TutorialManager>(); }
    // True only if the object exists, is not marked destroyed, and is active together with its
    // parents.
    bool Shown(const std::string& path) {
        engine::GameObject* o = Game().Find(path);
        return o != nullptr && !o->IsDestroyed() && o->ActiveInHierarchy();
    }
    // Stricter than not being Shown: an overlay that is merely hidden is still found and so is not
    // gone.
    bool Gone(const std::string& path) { return Game().Find(path) == nullptr; }
    // The fallback of -99 tells a key that was never stored from a stored 0 or -1.
    int Stored(const char* key) { return session->Settings().GetInt(key, -99); }
    // Calls Frame once for each sixtieth of a second asked for, so Run(0.1) is about six frames
    // and Run(0.6) about 36.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame();
        }
    }
};

// What the introduction shows at start for each stored step.
struct StepCase {
    // shown lists names below Tutorial/, and every other introduction overlay must be hidden. With
    // removed set, all of them must be absent instead.
    int stored;
    std::vector<std::string> shown;
    bool removed;
};

TEST_F(TutorialTest, TheIntroductionResumesAtItsStoredStep) {
    // Steps 0 and 1 look the same, and 4 is what finishing the third note stores. Values outside
    // the range, such as 7 and -1, count as finished too, so an odd stored number can't leave the
    // player stuck in the introduction.
    const StepCase cases[] = {
        {0, {"Step1", "Step2_Arrow"}, false},
        {1, {"Step1", "Step2_Arrow"}, false},
        {2, {"Step2", "Step2_Arrow"}, false},
        {3, {"Step3", "Step3_Arrow"}, false},
        {4, {}, true},
        {7, {}, true},
        {-1, {}, true},
    };
    const std::vector<std::string> all = {"Step1", "Step2", "Step3", "Step2_Arrow", "Step3_Arrow"};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored step " + std::to_string(c.stored));
        Wipe();
        Preset({{LocalData::CurrentTutorialStepKey, c.stored}});
        Boot();
        for (const auto& name : all) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
            if (c.removed) {
                EXPECT_TRUE(Gone("Tutorial/" + name)) << name;
            } else {
                EXPECT_EQ(Shown("Tutorial/" + name), expected) << name;
            }
        }
        EXPECT_EQ(Guide().IntroductionRemoved(), c.removed);
        // The list of businesses is held still during the introduction and scrolls only once that
        // is removed, so the expected value is the same flag.
        EXPECT_EQ(Find("MainScreen/Businesses").GetComponent<engine::ScrollView>()->Vertical(), c.removed);
        Kill();
    }
}

TEST_F(TutorialTest, TheThreeNotesWalkThroughAndStoreEachStep) {
    Boot();
    EXPECT_FALSE(log.Contains("TutorialBuilder:")) << "every arrow has its control";
    EXPECT_TRUE(Shown("Panels/FirstTimeScreen"));
    ASSERT_TRUE(Click("Panels/FirstTimeScreen/Card/Close"));
    EXPECT_FALSE(Shown("Panels/FirstTimeScreen"));

    ASSERT_TRUE(Click("Tutorial/Step1"));
    EXPECT_TRUE(Shown("Tutorial/Step2"));
    // The second note is up at once, but the first leaves and the step is stored only over the
    // following frames.
    Frame();
    Frame();
    EXPECT_FALSE(Shown("Tutorial/Step1"));
    EXPECT_EQ(Stored(LocalData::CurrentTutorialStepKey), 2);

    ASSERT_TRUE(Click("Tutorial/Step2"));
    // Half of the wait used for this step: 0.3 seconds must still leave 2 stored, and 0.6 in all
    // must have moved on to 3. The step is thus stored after the note's exit and not at the tap.
    Run(0.3);
    EXPECT_EQ(Stored(LocalData::CurrentTutorialStepKey), 2) << "the note's exit still plays";
    Run(0.3);
    EXPECT_TRUE(Shown("Tutorial/Step3"));
    EXPECT_TRUE(Shown("Tutorial/Step3_Arrow"));
    EXPECT_FALSE(Shown("Tutorial/Step2_Arrow"));
    EXPECT_EQ(Stored(LocalData::CurrentTutorialStepKey), 3);

    ASSERT_TRUE(Click("Tutorial/Step3"));
    Run(0.6);
    EXPECT_EQ(Stored(LocalData::CurrentTutorialStepKey), 4);
    // The end of the introduction is stored twice, as step 4 and as its own completion key; the
    // phases that follow depend on the latter.
    EXPECT_EQ(Stored(LocalData::TutorialIntroCompleteKey), 1);
    EXPECT_TRUE(Gone("Tutorial/Step3"));
    EXPECT_TRUE(Find("MainScreen/Businesses").GetComponent<engine::ScrollView>()->Vertical());
}

// A second tap while a note's exit plays used to start a second routine on overlays the
// first one was about to destroy; taps wait until the running step is over.
TEST_F(TutorialTest, TapsWhileAStepRunsAreIgnored) {
    Boot();
    ASSERT_TRUE(Click("Panels/FirstTimeScreen/Card/Close"));
    ASSERT_TRUE(Click("Tutorial/Step1"));
    // The second note is already up while the first one leaves; tapping it now does nothing.
    ASSERT_TRUE(Shown("Tutorial/Step2"));
    // The result of this click is left unchecked, since what matters is that the step does not
    // move. An accepted tap would have stored 3 within the 0.6 seconds that follow.
    Click("Tutorial/Step2");
    Run(0.6);
    EXPECT_EQ(Stored(LocalData::CurrentTutorialStepKey), 2);
    EXPECT_TRUE(Shown("Tutorial/Step2"));
    EXPECT_FALSE(Shown("Tutorial/Step3"));

    ASSERT_TRUE(Click("Tutorial/Step2"));
    Run(0.6);
    ASSERT_TRUE(Click("Tutorial/Step3"));
    Run(0.2);
    // Lands 0.2 seconds into the third note's exit. The long run afterwards gives a second
    // routine, if one had started, time to show itself.
    Click("Tutorial/Step3");
    Run(1.0);
    EXPECT_EQ(Stored(LocalData::CurrentTutorialStepKey), 4);
    EXPECT_EQ(Stored(LocalData::TutorialIntroCompleteKey), 1);
    EXPECT_TRUE(Guide().IntroductionRemoved());
}

// When each phase starts: the balance for the managers, lifetime savings for the investors,
// never under a covering panel, never while another guide shows.
struct TriggerCase {
    // One row of state and the guide expected from it. openPanel is the path of a panel to open
    // over the main screen, or null for none.
    const char* name;
    double balance;
    double savings;
    bool managersDone;
    bool introDone;
    const char* openPanel;
    TutorialManager::Guide expected;
};

TEST_F(TutorialTest, PhasesStartOnTheirThresholdOnlyOnAnOpenMainScreen) {
    using G = TutorialManager::Guide;
    // The balance threshold is 750 and the savings threshold 1333333333333333, and both are met by
    // an equal value. Doubles of this size lie 0.25 apart, so the value half a unit short is exact
    // and tests the edge properly. The last row meets both thresholds and expects the managers.
    const TriggerCase cases[] = {
        {"balance 749", 749, 0, false, true, nullptr, G::None},
        {"balance 750", 750, 0, false, true, nullptr, G::Managers},
        {"balance 750 under the boost panel", 750, 0, false, true, "Panels/Boost", G::None},
        {"balance 750 during the introduction", 750, 0, false, false, nullptr, G::Introduction},
        {"savings just short", 100, 1333333333333332.5, true, true, nullptr, G::None},
        {"savings reached", 100, 1333333333333333.0, true, true, nullptr, G::Investors},
        {"savings reached under the menu", 100, 1.4e15, true, true, "Panels/MainMenu", G::None},
        {"both reached: the managers first", 800, 1.4e15, false, true, nullptr, G::Managers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wipe();
        // A first-run value of 0 keeps the welcome screen away, so the only panel that can cover
        // the main screen is the one named in the row.
        Preset({{LocalData::TutorialIntroCompleteKey, c.introDone ? 1 : 0},
                {LocalData::TutorialManagersCompleteKey, c.managersDone ? 1 : 0},
                {LocalData::FirstTimeRunKey, 0}});
        Boot();
        if (c.openPanel != nullptr) {
            // Opened before the balance and savings are set, so that no frame sees a threshold met
            // on an open main screen.
            Find(c.openPanel).SetActive(true);
        }
        Balance().SetBalance(c.balance);
        LocalData(session->Settings(), &Record()).SetLifetimeSavings(c.savings);
        Run(0.1);
        EXPECT_EQ(Guide().ActiveGuide(), c.expected);
        if (c.openPanel != nullptr) {
            // Closing the panel lets the waiting phase start.
            Find(c.openPanel).SetActive(false);
            Run(0.1);
            // Any guide will do here, because the rows with a panel cover both the managers and
            // the investors.
            EXPECT_NE(Guide().ActiveGuide(), G::None);
        }
        Kill();
    }
}

TEST_F(TutorialTest, TheManagersPhaseLeadsThroughTheMenuToTheManagers) {
    BootIntroduced({{LocalData::FirstTimeRunKey, 0}});
    Balance().SetBalance(1000);
    Run(0.1);
    ASSERT_EQ(Guide().ActiveGuide(), TutorialManager::Guide::Managers);
    EXPECT_TRUE(Shown("Tutorial/ManagerStep1"));
    // Click returns false for a locked button, which is how this test checks what the guide holds
    // back.
    EXPECT_FALSE(Click("MainScreen/BottomBar/BoostButton")) << "the boost leads away";

    ASSERT_TRUE(Click("MainScreen/BottomBar/MenuButton"));
    Run(0.1);
    EXPECT_TRUE(Shown("Panels/MainMenu"));
    EXPECT_TRUE(Shown("Tutorial/ManagerStep2"));
    // The lock moves along with the guide: the boost button is free again once the menu is open,
    // while the menu's Close and Upgrades buttons are now held.
    EXPECT_TRUE(Find("MainScreen/BottomBar/BoostButton").GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(Click("Panels/MainMenu/Card/Close")) << "the menu stays open until the managers are chosen";
    EXPECT_FALSE(Click("Panels/MainMenu/Card/UpgradesButton"));

    ASSERT_TRUE(Click("Panels/MainMenu/Card/ManagersButton"));
    Run(0.1);
    EXPECT_TRUE(Shown("Panels/Managers"));
    EXPECT_FALSE(Shown("Tutorial/ManagerStep2"));
    // The phase counts as complete when the managers panel opens; no manager has to be hired
    // first.
    EXPECT_EQ(Stored(LocalData::TutorialManagersCompleteKey), 1);
    EXPECT_EQ(Guide().ActiveGuide(), TutorialManager::Guide::None);
    // Ending the phase must hand back the buttons it locked, or the player would be left without
    // the menu.
    EXPECT_TRUE(Guide().MenuButton->Interactable());
    EXPECT_TRUE(Guide().WatchAdButton->Interactable());
}

// The back key closes the menu as well; the guide then points at the menu button again
// instead of into a closed menu with the menu button locked.
TEST_F(TutorialTest, ClosingTheMenuMidPhaseReturnsToThePhasesFirstNote) {
    BootIntroduced({{LocalData::FirstTimeRunKey, 0}});
    Balance().SetBalance(1000);
    Run(0.1);
    ASSERT_TRUE(Click("MainScreen/BottomBar/MenuButton"));
    Run(0.1);
    ASSERT_TRUE(Shown("Tutorial/ManagerStep2"));
    // The back key gets round the locked Close button, so the guide has to notice the closed menu
    // by itself.
    session->Engine().Events().Back();
    Run(1.0);
    ASSERT_FALSE(Shown("Panels/MainMenu"));
    EXPECT_TRUE(Shown("Tutorial/ManagerStep1"));
    EXPECT_FALSE(Shown("Tutorial/ManagerStep2"));
    // The button must take clicks again, and following it must bring up the second note as on the
    // first pass.
    EXPECT_TRUE(Click("MainScreen/BottomBar/MenuButton"));
    Run(0.1);
    EXPECT_TRUE(Shown("Tutorial/ManagerStep2"));
}

TEST_F(TutorialTest, TheInvestorsPhaseLeadsToTheInvestorsOnce) {
    // The managers phase is stored as done, since it would go first if both were due. The 2e15
    // savings set next lie above the 1333333333333333 threshold.
    BootIntroduced({{LocalData::TutorialManagersCompleteKey, 1}, {LocalData::FirstTimeRunKey, 0}});
    LocalData(session->Settings(), &Record()).SetLifetimeSavings(2e15);
    Run(0.1);
    ASSERT_EQ(Guide().ActiveGuide(), TutorialManager::Guide::Investors);
    ASSERT_TRUE(Click("MainScreen/BottomBar/MenuButton"));
    Run(0.1);
    EXPECT_TRUE(Shown("Tutorial/InvestorsStep2"));
    ASSERT_TRUE(Click("Panels/MainMenu/Card/InvestorsButton"));
    Run(0.1);
    EXPECT_TRUE(Shown("Panels/Investors"));
    EXPECT_EQ(Stored(LocalData::TutorialInvestorsCompleteKey), 1);
    EXPECT_EQ(Guide().ActiveGuide(), TutorialManager::Guide::None);
}

// Start used to write whether business 0 has a manager over the stored completion, so a
// finished phase ran again at every start until the first manager was hired.
TEST_F(TutorialTest, AStoredCompletionIsNeverCleared) {
    BootIntroduced({{LocalData::TutorialManagersCompleteKey, 1}, {LocalData::FirstTimeRunKey, 0}});
    EXPECT_EQ(Stored(LocalData::TutorialManagersCompleteKey), 1);
    // 1000 is above the 750 that starts the managers phase, so only the stored completion can hold
    // it back.
    Balance().SetBalance(1000);
    Run(0.1);
    EXPECT_EQ(Guide().ActiveGuide(), TutorialManager::Guide::None);
    EXPECT_TRUE(Gone("Tutorial/ManagerStep1"));
    // This key was not preset; the value 1 has to come from the running game itself.
    EXPECT_EQ(Stored(LocalData::TutorialUpgradesCompleteKey), 1);
}

TEST_F(TutorialTest, AHiredFirstManagerMarksThePhaseCompleteAtTheNextStart) {
    BootIntroduced({{LocalData::FirstTimeRunKey, 0}});
    Record().HiredManagers[0] = true;
    Record().Save();
    // The record is saved and the session ended before the second Boot. There is no Wipe between,
    // so the new session reads the hired manager from the same store.
    session->Quit();
    Kill();
    Boot();
    EXPECT_EQ(Stored(LocalData::TutorialManagersCompleteKey), 1);
}

// A guided player meets no welcome; the welcome shows on a first run only.
TEST_F(TutorialTest, TheWelcomeShowsOnAFirstRunNotYetGuided) {
    // Of these combinations only a first run with the introduction still open shows the welcome;
    // either flag alone is enough to suppress it.
    const struct {
        int firstRun;
        int introDone;
        bool shown;
    } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstRun) + "/" + std::to_string(c.introDone));
        Wipe();
        Preset({{LocalData::FirstTimeRunKey, c.firstRun}, {LocalData::TutorialIntroCompleteKey, c.introDone}});
        Boot();
        EXPECT_EQ(Shown("Panels/FirstTimeScreen"), c.shown);
        Kill();
    }
}

}  // namespace
}  // namespace fe::test

namespace fe::test {
namespace {

// The switch a scene sets to ship without the guide: nothing shows, everything counts as seen.
TEST(TutorialSwitch, ForceTutorialSeenShowsNothingAndStoresEveryGuideComplete) {
    ControlScene controls;
    controls.Frame();
    auto& object = controls.root->CreateChild("Tutorial");
    auto& guide = object.AddComponent<TutorialManager>();
    // Walks over the addresses of the guide's overlay fields and points each at a new child. All
    // five children share one name, so the search for "Overlay" at the end finds nothing only if
    // every one is gone.
    for (auto* overlay : {&guide.Step1, &guide.Step2, &guide.Step3, &guide.ManagerStep1, &guide.InvestorsStep1}) {
        *overlay = &object.CreateChild("Overlay");
    }
    auto& first = object.CreateChild("FirstTimeScreen");
    // Hidden at first, so that finding it active at the end proves the guide switched it on.
    first.SetActive(false);
    guide.FirstTimeScreen = &first;
    // The switch is on by default in a TutorialManager made by hand; the rest of the test means
    // nothing without it.
    ASSERT_TRUE(guide.ForceTutorialSeen);
    // The fields were filled in before this first frame with the guide, so its start already finds
    // them set. The second frame leaves time for the removals to take effect.
    controls.Frame();
    controls.Frame();
    EXPECT_EQ(controls.settings.GetInt(LocalData::TutorialIntroCompleteKey), 1);
    EXPECT_EQ(controls.settings.GetInt(LocalData::TutorialManagersCompleteKey), 1);
    EXPECT_EQ(controls.settings.GetInt(LocalData::TutorialInvestorsCompleteKey), 1);
    EXPECT_EQ(object.FindChild("Overlay"), nullptr) << "every overlay is removed";
    EXPECT_TRUE(first.ActiveSelf()) << "the welcome still greets a first run";
    EXPECT_EQ(guide.ActiveGuide(), TutorialManager::Guide::None);
}

}  // namespace
}  // namespace fe::test
