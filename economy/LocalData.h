#pragma once

#include <set>
#include <string>

#include "engine/DateTime.h"
#include "engine/ISettings.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe {

class Currency;
class PlayerData;

// Single stored-settings keys (time stamps, tutorial flags, counters) and three money
// fields of the current player record. Booleans are stored as the int 1 or 0 (any
// non-zero int reads as true); dates as settings text, whole seconds.
class LocalData {
public:
    static constexpr const char* BalancePrefKey = "BIGINT_BALANCE";
    static constexpr const char* CurrencyPrefKey = "STRING_CURRENCY";
    static constexpr const char* LastUpdateTimeKey = "DATE_LAST_UPDATE_BALLANCE";
    static constexpr const char* LifetimeSavingsKey = "LIFETIME_SAVINGS";
    static constexpr const char* LastPauseKey = "LAST_PAUSE";
    static constexpr const char* FirstTimeRunKey = "FirstTimeRun";
    static constexpr const char* ResetsKey = "resets";
    static constexpr const char* CurrentTutorialStepKey = "CurrentTutorialStep";
    static constexpr const char* TutorialIntroCompleteKey = "TutorialIntroComplete";
    static constexpr const char* TutorialManagersCompleteKey = "TutorialManagersComplete";
    static constexpr const char* TutorialUpgradesCompleteKey = "TutorialUpgradesComplete";
    static constexpr const char* TutorialInvestorsCompleteKey = "TutorialInvestorsComplete";
    static constexpr const char* FreeGameTriesKey = "FreeGameTries";
    static constexpr const char* TriesRefundDateKey = "TriesRefundDate";
    static constexpr const char* NextEventTimeKey = "NextEventTime";
    static constexpr const char* AdvertisementMultiplierKey = "AdvertisementMultiplier";
    static constexpr const char* GenderKey = "Gender";
    // The stored default of every date: read back, it counts as never set.
    static constexpr const char* NeverSetText = "1337/3/3";

    // pdata backs the three money properties; without a record they read the new-state
    // values and their setters do nothing. log, if given, receives one line per key that
    // holds a value of the wrong type or a date that cannot be read.
    LocalData(engine::ISettings& settings, PlayerData* pdata, engine::LogWriter* log = nullptr);

    // 3 March 1337, what every date reads as before it is first stored.
    static engine::DateTime NeverSet();
    // A stored time in the year 1337 means that the time was never stored.
    static bool IsNeverSet(const engine::DateTime& value);

    std::string StoredBalanceString() const;
    void SetStoredBalanceString(const std::string& value);
    double StoredBalance() const;
    void SetStoredBalance(double value);
    std::string StoredCurrencyString() const;
    void SetStoredCurrencyString(const std::string& value);
    // The currency whose sign is stored; the dollar for any other sign.
    const Currency& StoredCurrency() const;
    void SetStoredCurrency(const Currency& currency);
    engine::DateTime LastUpdateBalance() const;
    void SetLastUpdateBalance(const engine::DateTime& value);
    engine::DateTime LastPauseTime() const;
    void SetLastPauseTime(const engine::DateTime& value);
    double LifetimeSavings() const;
    void SetLifetimeSavings(double value);
    bool IsFirstTimeLaunch() const;
    void SetIsFirstTimeLaunch(bool value);
    int Resets() const;
    void SetResets(int value);
    int CurrentTutorialStep() const;
    void SetCurrentTutorialStep(int value);
    bool TutorialIntroComplete() const;
    void SetTutorialIntroComplete(bool value);
    bool TutorialManagersComplete() const;
    void SetTutorialManagersComplete(bool value);
    bool TutorialUpgradesComplete() const;
    void SetTutorialUpgradesComplete(bool value);
    bool TutorialInvestorsComplete() const;
    void SetTutorialInvestorsComplete(bool value);
    double LastPauseBalance() const;
    void SetLastPauseBalance(double value);
    int FreeGameTries() const;
    void SetFreeGameTries(int value);
    engine::DateTime TriesRefundDate() const;
    void SetTriesRefundDate(const engine::DateTime& value);
    engine::DateTime NextEventTime() const;
    void SetNextEventTime(const engine::DateTime& value);
    int AdvertisementMultiplier() const;
    void SetAdvertisementMultiplier(int value);
    int Gender() const;
    void SetGender(int value);

private:
    int ReadInt(const char* key, int defaultValue) const;
    bool ReadBool(const char* key, bool defaultValue) const;
    std::string ReadString(const char* key, const std::string& defaultValue) const;
    engine::DateTime ReadDate(const char* key) const;
    void WriteDate(const char* key, const engine::DateTime& value);
    // Keeps a value of another type than expected under a backup key and logs it.
    void KeepWrongType(const char* key, engine::ISettings::ValueType type, const char* expected,
                       const std::string& outcome) const;
    // Logs a fault once per key, as several systems poll these properties every frame.
    void Report(const char* key, const std::string& what) const;

    engine::ISettings& _settings;
    PlayerData* _pdata;
    engine::LogWriter* _log;
    mutable std::set<std::string> _reported;
};

}  // namespace fe
