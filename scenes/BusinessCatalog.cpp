/*
 * Holds the business table as constant data and gives access to it as a whole or by id. Both ways
 * lead to the same static array, so references and pointers to it stay valid for the whole run.
 */
#include "scenes/BusinessCatalog.h"

namespace fe {

namespace {

// First payback is baseCost / baseGeneration * timeToGenerate: for the trams 8,775 / 5,005 * 12 is
// about 21 seconds, so changing one of the three shifts the curve. Ids must stay unique, as Find
// stops at the first match. Only the last row has a coin price and isDependent set.
constexpr std::array<BusinessConfig, BusinessCatalog::Count> Businesses{{
    {0, "Rickshaws", "biz_rickshaw", 4.0, 1.13, 1.0, 0.6f, 0, false, 0, "Pedal Pat",
     "Keeps the rickshaws rolling while you nap.", 1'000.0},
    {1, "Taxis", "biz_taxi", 60.0, 1.13, 60.0, 3.0f, 0, false, 0, "Meter Maud", "Never lets a fare get away.",
     15'000.0},
    {2, "Buses", "biz_bus", 720.0, 1.13, 540.0, 6.0f, 0, false, 0, "Timetable Ted", "Every bus on time, every time.",
     100'000.0},
    {3, "Trams", "biz_tram", 8'775.0, 1.12, 5'005.0, 12.0f, 0, false, 0, "Overhead Olga",
     "Keeps the wires humming and the cars full.", 500'000.0},
    {4, "Limousines", "biz_limousine", 212'100.0, 1.11, 65'180.0, 24.0f, 0, false, 0, "Velvet Vic",
     "Red carpet service, around the clock.", 1'200'000.0},
    {5, "Planes", "biz_plane", 2'976'000.0, 1.111, 1'043'000.0, 96.0f, 0, false, 0, "Captain Cumulus",
     "Fills every seat on every flight.", 13'900'000.0},
    {6, "Submarines", "biz_submarine", 89'900'000.0, 1.113, 60'300'000.0, 384.0f, 0, false, 0, "Admiral Depth",
     "Runs the deep-sea ferries without surfacing.", 55'530'000.0},
    {7, "Space shuttles", "biz_shuttle", 2'809'000'000.0, 1.102, 3'609'000'000.0, 1'536.0f, 0, false, 0,
     "Commander Orbit", "Counts down, lifts off, cashes in.", 100'700'000.0},
    {8, "Teleporters", "biz_teleporter", 70'000'000'000.0, 1.103, 178'900'000'000.0, 6'144.0f, 0, false, 0,
     "Doctor Blink", "Sends passengers across town in an instant.", 55'590'000'000.0},
    {9, "Zeppelin line", "biz_zeppelin", 5'046'324'350'793.0, 1.07, 26'171'887'157'164.0, 36'864.0f, 100, true, 8,
     "Baroness Breeze", "Floats the grandest line of all.", 100'000'000'000.0},
}};

}  // namespace

const std::array<BusinessConfig, BusinessCatalog::Count>& BusinessCatalog::All() { return Businesses; }

// Searches by the id field, so it does not rely on the order of the rows. An unknown id gives
// null, which the caller has to test for.
const BusinessConfig* BusinessCatalog::Find(int id) {
    for (const auto& b : Businesses) {
        if (b.id == id) {
            return &b;
        }
    }
    return nullptr;
}

}  // namespace fe
