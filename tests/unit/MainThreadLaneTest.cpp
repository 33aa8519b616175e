/*
 * Checks how work posted through a lane shares the main thread queue with plain work and how it is
 * tied to the lane's lifetime: it runs in posting order while the lane exists and is discarded
 * once the lane is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/MainThreadLane.h"
#include "engine/MainThreadQueue.h"

namespace fe::engine {
namespace {

TEST(MainThreadLaneTest, LaneWorkRunsInPostingOrderUntilTheLaneGoes) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    auto lane = std::make_unique<MainThreadLane>(queue);
    queue.Post([&] { ran.push_back("plain"); });
    lane->Post([&] { ran.push_back("lane"); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"plain", "lane"}));

    lane->Post([&] { ran.push_back("dropped"); });
    lane.reset();
    EXPECT_EQ(queue.Pending(), 0u) << "the waiting work went with its lane";
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran.size(), 2u);
}

TEST(MainThreadLaneTest, WorkThatEndsAnOwnerStopsTheOwnersLaterWorkOfTheSameBatch) {
    MainThreadQueue queue;
    std::optional<MainThreadLane> owner(std::in_place, queue);
    int ownerRuns = 0;
    owner->Post([&] { ++ownerRuns; });
    // The lane ends in the middle of the drain. Its first task has already run and its second is
    // skipped, so Drain counts two tasks and ownerRuns stays at 1.
    queue.Post([&] { owner.reset(); });
    owner->Post([&] { ++ownerRuns; });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ownerRuns, 1);
}

TEST(MainThreadLaneTest, LaneOutlivingItsQueueDoesNothing) {
    // Declared outside the block so that the queue is destroyed first; both the Post and the reset
    // below then act on a lane without a queue.
    std::optional<MainThreadLane> lane;
    {
        MainThreadQueue queue;
        lane.emplace(queue);
    }
    int runs = 0;
    lane->Post([&] { ++runs; });
    lane.reset();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace fe::engine
