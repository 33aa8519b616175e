/*
 * Checks that saves of the player record made during a FlushHold reach the device as one write
 * when the outermost hold ends. MemorySettings is the store the game works with, and its Image is
 * what the device has after a flush, so the tests compare the two to see what is still waiting.
 * The later tests cover writes that fall between a save and the end of its hold, a flush asked for
 * outright, and the hold the engine keeps around a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/FlushHold.h"
#include "engine/MemorySettings.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe {
namespace {

using engine::FlushHold;
using engine::MemorySettings;

// The level of the record a store or an image holds, or -1 without one.
int StoredLevel(const engine::ISettings& settings) {
    if (!settings.HasKey(PlayerData::KEY)) {
        return -1;
    }
    // A stored text that does not parse gives -2, so a broken record fails a test differently from
    // a missing one, which gives -1.
    std::string error;
    const auto stored = PlayerData::FromJson(settings.GetString(PlayerData::KEY), error);
    return stored ? stored->Level : -2;
}

int FlushedLevel(MemorySettings::Image& image) {
    // A fresh store opened on the same image sees what was flushed, and nothing of what the
    // working store still holds back.
    MemorySettings reader(image);
    return StoredLevel(reader);
}

TEST(FlushHold, ABurstOfSavesIsWrittenOnceWhenTheHoldEnds) {
    test::TestLog log;
    MemorySettings::Image image;
    MemorySettings settings(image);
    PlayerData record(settings, log);
    // Without a hold the save is written at once. This puts level 1 on the device as the value the
    // held saves must leave alone.
    record.Save();
    ASSERT_EQ(FlushedLevel(image), 1);
    const auto flushes = settings.FlushCount();
    {
        const FlushHold hold(settings);
        for (int level = 2; level <= 5; ++level) {
            record.Level = level;
            record.Save();
        }
        EXPECT_EQ(FlushedLevel(image), 1) << "nothing is written while the hold lasts";
        EXPECT_EQ(StoredLevel(settings), 5) << "a read finds the record as it stands";
        {
            // Holds nest: ending this one writes nothing because the outer one still stands. Level
            // 6 therefore reaches the device with the outer hold, in the same single flush as the
            // four saves before it.
            const FlushHold inner(settings);
            record.Level = 6;
            record.Save();
        }
        EXPECT_EQ(FlushedLevel(image), 1) << "only the outermost hold writes";
    }
    EXPECT_EQ(FlushedLevel(image), 6);
    EXPECT_EQ(settings.FlushCount(), flushes + 1);
}

struct AfterTheSave {
    std::string name;
    std::function<void(engine::ISettings&, std::optional<PlayerData>&)> act;
    int stored;
};

// A save waiting in a hold stands where a write at the save would have: what follows it wins,
// and a record that changes or goes leaves the save it asked for.
TEST(FlushHold, AWaitingSaveKeepsItsPlaceAmongTheWritesAroundIt) {
    // Level 5 is saved in each case before the act runs. A plain change afterwards gives 7,
    // because the waiting save takes the record as it stands when the hold ends. Copying,
    // assigning or destroying the record settles the save at 5 first, so a later change is not
    // picked up.
    const std::vector<AfterTheSave> cases = {
        {"the key written", [](auto& s, auto&) { s.SetString(PlayerData::KEY, R"({"Level":9})"); }, 9},
        {"the key deleted", [](auto& s, auto&) { s.DeleteKey(PlayerData::KEY); }, -1},
        {"everything deleted", [](auto& s, auto&) { s.DeleteAll(); }, -1},
        {"the record assigned a new state", [](auto&, auto& r) { *r = PlayerData(); }, 5},
        {"the record copied, then changed",
         [](auto&, auto& r) {
             const PlayerData copy = *r;
             r->Level = copy.Level + 1;
         },
         5},
        {"the record gone", [](auto&, auto& r) { r.reset(); }, 5},
        {"the record changed after its save", [](auto&, auto& r) { r->Level = 7; }, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestLog log;
        MemorySettings::Image image;
        MemorySettings settings(image);
        // The optional lets a case destroy the record while the hold is still open. The store is
        // declared before it and so outlives it.
        std::optional<PlayerData> record(std::in_place, settings, log);
        {
            const FlushHold hold(settings);
            record->Level = 5;
            record->Save();
            c.act(settings, record);
        }
        EXPECT_EQ(StoredLevel(settings), c.stored);
        EXPECT_EQ(FlushedLevel(image), c.stored);
    }
}

TEST(FlushHold, AFlushThatMustReportWritesAtOnce) {
    test::TestLog log;
    MemorySettings::Image image;
    MemorySettings settings(image);
    PlayerData record(settings, log);
    const FlushHold hold(settings);
    record.Level = 3;
    record.Save();
    EXPECT_EQ(FlushedLevel(image), -1);
    // An explicit Flush must return whether the write worked, so it cannot wait for the hold. It
    // also brings in the save still waiting, which is why the image goes from no record to level
    // 3.
    ASSERT_TRUE(settings.Flush());
    EXPECT_EQ(FlushedLevel(image), 3);
}

// Saves a changed record twice on every update, noting what the device held meanwhile.
class Saver : public engine::Component {
public:
    // Both references must outlive the component. The test declares the engine after the record
    // and the image, so the engine is destroyed first.
    Saver(PlayerData& record, MemorySettings::Image& image) : _record(record), _image(image) {}
    void Update() override {
        for (int i = 0; i < 2; ++i) {
            ++_record.Level;
            _record.Save();
        }
        flushedDuringFrame.push_back(FlushedLevel(_image));
    }
    std::vector<int> flushedDuringFrame;

private:
    PlayerData& _record;
    MemorySettings::Image& _image;
};

TEST(FlushHold, AFrameWritesItsSavesTogetherWhenItEnds) {
    test::TestLog log;
    test::TestDevice device;
    MemorySettings::Image image;
    MemorySettings settings(image);
    PlayerData record(settings, log);
    engine::Engine engine(settings, log, device);
    Saver* saver = nullptr;
    engine.Scenes().Register(0, "Saves", [&](engine::Scene& s) -> engine::SceneBuild {
        saver = &s.CreateObject("Saver").AddComponent<Saver>(record, image);
        co_return;
    });
    engine.Scenes().LoadScene(0);
    // Loading the scene may take some frames, so the loop runs until the first Update has been
    // noted and gives up after ten.
    for (int frame = 0; frame < 10 && (saver == nullptr || saver->flushedDuringFrame.empty()); ++frame) {
        engine.Frame(1.0 / 60);
    }
    ASSERT_NE(saver, nullptr);
    ASSERT_EQ(saver->flushedDuringFrame, std::vector<int>{-1});
    const auto flushes = settings.FlushCount();
    engine.Frame(1.0 / 60);
    // The record starts at level 1 and gains two levels a frame, ending the frames at 3, 5 and 7.
    // Each Update notes the level before its own saves are written, hence -1, 3 and 5, and two
    // frames cost two flushes for four saves.
    engine.Frame(1.0 / 60);
    // Each frame saw the device hold what the frame before it ended with.
    EXPECT_EQ(saver->flushedDuringFrame, (std::vector<int>{-1, 3, 5}));
    EXPECT_EQ(FlushedLevel(image), 7);
    EXPECT_EQ(settings.FlushCount(), flushes + 2);
}

}  // namespace
}  // namespace fe
