#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameRandom.h"
#include "engine/ISettings.h"
#include "engine/LateText.h"
#include "monetization/FlashSaleItem.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe {

// The one persistent record of a player's progress. Every system reads and writes the
// fields in memory; the record reaches the device only through Save(), which stores it
// whole as one JSON document (member order = field order below) and flushes.
// Maps are keyed by business id unless said otherwise.
class PlayerData {
    // Stands for the record in the store while its save waits there (a save during a frame is
    // written once the frame ends). Declared before the fields, so that a copy or an assignment
    // lets the waiting save take the record as it was before any field changes.
    class LateSave final : public engine::LateText {
    public:
        LateSave() = default;
        LateSave(const LateSave& other);
        LateSave& operator=(const LateSave& other);
        ~LateSave() = default;

        void Wait(const PlayerData& owner, engine::ISettings& store);
        // Has the store take the waiting save now.
        void Settle() { SettleNow(); }
        const std::string& Text() const override;

    private:
        const PlayerData* _owner = nullptr;
    };
    LateSave _lateSave;

public:
    static constexpr const char* KEY = "playerData";
    // Where an unreadable stored document is kept (then ".1", ".2", ...) instead of being lost.
    static constexpr const char* DAMAGED_KEY = "playerData.damaged";

    std::map<int, bool> ResearchedGenerators = NewResearchedGenerators();
    std::map<int, int> OwnedGenerators;
    std::vector<int> EnhancedGenerators;
    std::map<int, double> TimeMultipliers;
    std::map<int, double> ProfitMultipliers;
    std::map<int, double> PermanentTimeMultipliers;
    std::map<int, double> PermanentProfitMultipliers;
    std::map<int, bool> HiredManagers;
    std::map<int, int> HiredManagerType;
    std::map<int, float> Efficiencies;
    std::map<int, float> Speeds;
    std::vector<int> CompletedAchievements;
    std::vector<int> EarnedBadges;
    std::vector<int> BoughtUpgrades;
    std::map<int, int> ProfitUpgradeLevel;
    std::map<int, int> SpeedUpgradeLevel;
    int AchiPoints = 0;
    double Investors = 0.0;
    double GlobalProfitMultiplier = 1.0;
    double GlobalSpeedMultiplier = 1.0;
    double PermanentProfitMultiplier = 1.0;
    double PermanentSpeedMultiplier = 1.0;
    int Level = 1;
    int CurrentXP = 0;
    int XPLevelLimit = 2000;
    bool IsQuickBuyResearched = false;
    int ConsecutiveDaysEntered = 0;
    engine::DateTime CurrentOfferExpires;
    bool DailyBonusGathered = false;
    engine::DateTime DateOfferClicked;
    engine::DateTime WatchAdStarted;
    float InvestorEffectiveness = 0.01f;
    int AvailableRewards = 0;
    int MaxTries = 3;
    bool HasMicromanager = false;
    int SessionCount = 0;
    bool UserRated = false;
    int CurrentPromotionIndex = 0;
    std::optional<FlashSaleItem> CurrentFlashSale;
    bool FreeCoinsFB = false;
    bool FreeCoinsTW = false;
    double LifetimeEarnings = 0.0;
    double StoredBalance = 4.0;
    double LastPauseBalance = 0.0;
    bool LocalDataPorted = false;
    // Written to the document but never read back: a restart always starts at 1.
    double TempMultiplier = 1.0;
    int GameFinished = 0;
    // The game's one generator: every draw takes it, and it is saved with the rest, so a
    // reload replays a draw that was lost before its result was saved.
    engine::GameRandom Random;
    // When the balance in this record was last written: a start after a kill pays the absence
    // from here, since everything earned before it is already in the stored balance.
    engine::DateTime BalanceSavedAt;

    // A new state that is bound to no store: Load() and Save() do nothing on it.
    PlayerData() = default;
    // A new state that loads from and saves to the given store.
    PlayerData(engine::ISettings& settings, engine::LogWriter& log);
    PlayerData(const PlayerData&) = default;
    PlayerData(PlayerData&&) = default;
    PlayerData& operator=(const PlayerData&) = default;
    PlayerData& operator=(PlayerData&&) = default;
    // A save still waiting in the store takes the record before it goes.
    ~PlayerData();

    // Overlays the stored document onto this state. A missing document takes the money
    // fields from the older single keys. A document that cannot be read whole is kept under
    // a backup key (see DAMAGED_KEY), logged, and treated like a missing one. A member that
    // cannot be read keeps its new-state value alone (a date counts as never set), with one
    // line each and the document kept the same way. Values out of range (below-zero money or
    // unit counts, multipliers that are not positive and finite) are mended, one line each.
    void Load();
    // Writes the whole state under KEY and flushes the store. Does nothing when unbound.
    // With a save clock set, the save is stamped into BalanceSavedAt first. While the store
    // holds its flushes (during a frame), the document is worked out and written once they end,
    // or sooner when anyone reads it; it then holds the record as it stands at that moment.
    void Save();
    // The clock that stamps each save; the balance manager sets it at its start.
    void SetSaveClock(std::function<engine::DateTime()> clock) { _saveClock = std::move(clock); }
    // Clears the run (businesses, managers, run multipliers, achievements, badges, bought
    // upgrades) back to what a new run starts with, keeping everything that outlives a run
    // (investors, lifetime earnings, permanent multipliers, level, shop and daily state); then saves.
    void Reset();

    std::string ToJson() const;
    // Reads a document: members by name, unknown members ignored, missing ones left at
    // the new-state values. nullopt, with error naming the fault, for text that is not one
    // whole JSON object. A member (or an entry of a map or list) that cannot be read is left
    // at its new-state value (a date as never set), with one entry in faults naming it.
    // hasRandomState tells whether the document holds a generator state at all, so a caller
    // can tell an older document (none) from a new record's default one.
    static std::optional<PlayerData> FromJson(std::string_view text, std::string& error,
                                              std::vector<std::string>* faults = nullptr,
                                              bool* hasRandomState = nullptr);

    static std::map<int, bool> NewResearchedGenerators();

private:
    // What each field's text was at the last ToJson(), so that a save formats only the fields
    // that changed since; a copy of the record starts without it.
    class SavedTexts;
    struct SavedTextsSlot {
        SavedTextsSlot();
        SavedTextsSlot(const SavedTextsSlot&);
        SavedTextsSlot& operator=(const SavedTextsSlot&);
        ~SavedTextsSlot();
        std::unique_ptr<SavedTexts> texts;
    };

    // The document of the record as it is now, kept until the next one is written.
    const std::string& WriteDocument() const;
    void TakeLegacyMoney();
    void MendOutOfRange();

    engine::ISettings* _settings = nullptr;
    engine::LogWriter* _log = nullptr;
    std::function<engine::DateTime()> _saveClock;
    mutable SavedTextsSlot _saved;
};

}  // namespace fe
