#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "frontend/desktop/DamageTracker.h"
#include "frontend/desktop/FramePacer.h"

namespace fe {
namespace {

using Area = DamageTracker::Area;
using Item = DamageTracker::Item;

constexpr int Width = 540;
constexpr int Height = 960;
constexpr Area Screen{0, 0, Width, Height};

// Three things far apart, as a frame of the main screen might hold.
std::vector<Item> Frame() {
    return {{1, 10, {0, 0, 100, 50}}, {2, 20, {200, 300, 300, 340}}, {3, 30, {20, 800, 120, 900}}};
}

class DamageTrackerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(tracker.Update(Frame(), Width, Height, false), std::vector<Area>{Screen}); }

    DamageTracker tracker;
};

TEST_F(DamageTrackerTest, AnUnchangedFrameDamagesNothing) {
    EXPECT_TRUE(tracker.Update(Frame(), Width, Height, false).empty());
}

TEST_F(DamageTrackerTest, WhatChangedDamagesWhereItWasAndWhereItIs) {
    auto items = Frame();
    items[1].look = 21;
    EXPECT_EQ(tracker.Update(items, Width, Height, false), (std::vector<Area>{{200, 300, 300, 340}}));

    // Moved far: both places, apart.
    items[1].bounds = {200, 600, 300, 640};
    EXPECT_EQ(tracker.Update(items, Width, Height, false),
              (std::vector<Area>{{200, 300, 300, 340}, {200, 600, 300, 640}}));

    // Moved a little: one box around both.
    items[1].bounds = {210, 600, 310, 640};
    EXPECT_EQ(tracker.Update(items, Width, Height, false), (std::vector<Area>{{200, 600, 310, 640}}));
}

TEST_F(DamageTrackerTest, ThingsThatComeOrGoDamageTheirPlace) {
    auto items = Frame();
    items.insert(items.begin() + 1, Item{4, 40, {400, 100, 450, 150}});
    EXPECT_EQ(tracker.Update(items, Width, Height, false), (std::vector<Area>{{400, 100, 450, 150}}));

    items.erase(items.begin());
    EXPECT_EQ(tracker.Update(items, Width, Height, false), (std::vector<Area>{{0, 0, 100, 50}}));
}

TEST_F(DamageTrackerTest, ANewDrawingOrderASizeOrAForcedFrameDamagesEverything) {
    auto swapped = Frame();
    std::swap(swapped[0], swapped[2]);
    EXPECT_EQ(tracker.Update(swapped, Width, Height, false), std::vector<Area>{Screen});

    EXPECT_EQ(tracker.Update(swapped, Width, Height, true), std::vector<Area>{Screen});

    EXPECT_EQ(tracker.Update(swapped, 600, Height, false), (std::vector<Area>{{0, 0, 600, Height}}));
    // A minimised window has nothing to draw.
    EXPECT_TRUE(tracker.Update(swapped, 0, 0, false).empty());
}

TEST_F(DamageTrackerTest, DamageIsKeptInsideTheWindow) {
    auto items = Frame();
    items[2].look = 31;
    items[2].bounds = {500, 900, 700, 1100};
    EXPECT_EQ(tracker.Update(items, Width, Height, false),
              (std::vector<Area>{{20, 800, 120, 900}, {500, 900, Width, Height}}));
}

TEST_F(DamageTrackerTest, DamageOverMostOfTheWindowDrawsItWhole) {
    auto items = Frame();
    items[0].look = 11;
    items[0].bounds = {0, 0, Width, 700};
    EXPECT_EQ(tracker.Update(items, Width, Height, false), std::vector<Area>{Screen});
}

// However scattered the changes, a few boxes come back and together they cover every one.
TEST_F(DamageTrackerTest, ScatteredChangesComeBackAsFewBoxesCoveringThemAll) {
    std::vector<Item> items;
    for (int i = 0; i < 40; ++i) {
        const int x = (i * 137) % 520;
        const int y = (i * 331) % 940;
        items.push_back({static_cast<std::uintptr_t>(100 + i), 0, {x, y, x + 8, y + 8}});
    }
    tracker.Update(items, Width, Height, false);
    for (auto& item : items) {
        item.look = 1;
    }
    const auto damage = tracker.Update(items, Width, Height, false);
    EXPECT_LE(damage.size(), DamageTracker::MaxAreas);
    for (const auto& item : items) {
        const bool covered = std::any_of(damage.begin(), damage.end(),
                                         [&](const Area& a) { return a.Intersect(item.bounds) == item.bounds; });
        EXPECT_TRUE(covered) << item.bounds.x0 << "," << item.bounds.y0;
    }
}

// A bar grows or shrinks by its cut: only the strip its edge crossed is drawn again, a little
// wider for the rounding of the edges; anything else about it changing damages it all.
TEST_F(DamageTrackerTest, AMovingCutDamagesOnlyTheStripItCrossed) {
    auto items = Frame();
    items[1] = {2, 20, {200, 300, 240, 340}, true};
    tracker.Update(items, Width, Height, false);

    items[1].bounds = {200, 300, 246, 340};
    EXPECT_EQ(tracker.Update(items, Width, Height, false), (std::vector<Area>{{238, 300, 246, 340}}));

    // A vertical bar grows upwards from its bottom.
    items[1].bounds = {200, 320, 246, 340};
    tracker.Update(items, Width, Height, false);
    items[1].bounds = {200, 310, 246, 340};
    EXPECT_EQ(tracker.Update(items, Width, Height, false), (std::vector<Area>{{200, 310, 246, 322}}));

    items[1].look = 21;
    EXPECT_EQ(tracker.Update(items, Width, Height, false), (std::vector<Area>{{200, 310, 246, 340}}));

    // Not a cut: where it was and where it is.
    items[1].cut = false;
    items[1].bounds = {200, 300, 246, 340};
    EXPECT_EQ(tracker.Update(items, Width, Height, false), (std::vector<Area>{{200, 300, 246, 340}}));
}

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

constexpr auto FullPeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
constexpr auto IdlePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30));

TEST(FramePacerTest, HalvesTheRateAfterAFewQuietSecondsAndRestoresItOnInput) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    auto now = start;
    // Frames run on the pacer's schedule, each exactly when it is due.
    auto runUntil = [&](Clock::time_point end) {
        int frames = 0;
        while (pacer.Due() < end) {
            now = pacer.Due();
            pacer.BeginFrame(now);
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(pacer.Rate(start), FramePacer::FullRate);
    EXPECT_NEAR(runUntil(start + std::chrono::seconds(3)), 180, 1);
    EXPECT_NEAR(runUntil(start + std::chrono::seconds(5)), 60, 1);
    EXPECT_EQ(pacer.Rate(now), FramePacer::IdleRate);
    EXPECT_EQ(pacer.Due() - now, IdlePeriod);

    // Input halfway to an idle frame brings the next frame forward to a full-rate period.
    const auto input = now + milliseconds(10);
    pacer.Input(input);
    EXPECT_FALSE(pacer.Idle(input));
    EXPECT_EQ(pacer.Due(), now + FullPeriod);
    pacer.BeginFrame(input);
    EXPECT_EQ(pacer.Due(), input + FullPeriod);
}

TEST(FramePacerTest, KeepsTheCadenceAndStartsAfreshAfterAStall) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(start), 0.0);

    // A frame that starts a little late keeps the schedule: the next one is due on time.
    const auto late = start + FullPeriod + milliseconds(5);
    EXPECT_NEAR(pacer.BeginFrame(late), 1.0 / 60 + 0.005, 1e-6);
    EXPECT_EQ(pacer.Due(), start + 2 * FullPeriod);

    // After a stall the frame is passed on capped, and the count starts from it.
    const auto stalled = late + std::chrono::seconds(2);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(stalled), FramePacer::MaxFrameSeconds);
    EXPECT_EQ(pacer.Due(), stalled + FullPeriod);

    // Time spent minimised is no frame at all.
    const auto back = stalled + std::chrono::seconds(60);
    pacer.Restart(back);
    EXPECT_EQ(pacer.Due(), back);
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(back), 0.0);
}

}  // namespace
}  // namespace fe
