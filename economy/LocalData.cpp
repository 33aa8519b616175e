/*
 * Reads and writes single entries of the settings store through typed helpers, while three money
 * values go to the player record instead. A read first asks the store for the entry's type: an
 * absent entry gives the default silently, and one of another type is moved to a backup key,
 * logged and answered with the default. Reads are const for the caller, yet they can change the
 * store and the set of keys already reported. Setters other than the money ones write straight to
 * the store, and nothing here flushes it.
 */
#include "economy/LocalData.h"

#include "economy/Currencies.h"
#include "economy/Currency.h"

#include "economy/PlayerData.h"
#include "engine/LogText.h"
#include "engine/LogWriter.h"
#include "engine/SettingsBackup.h"

namespace fe {

namespace {

// The phrases carry their own article because KeepWrongType() puts them right after "holds ", as
// in "holds a text where a whole number belongs".
const char* TypeName(engine::ISettings::ValueType type) {
    switch (type) {
        case engine::ISettings::ValueType::Int:
            return "a whole number";
        case engine::ISettings::ValueType::Float:
            return "a fraction";
        case engine::ISettings::ValueType::String:
            return "a text";
    }
    // Reached only by a value outside the three cases; the switch has no default, so the function
    // needs a return here.
    return "a value";
}

}  // namespace

// Nothing is read yet and nothing is owned: the settings, the record and the log are kept by
// reference or bare pointer and must outlive this object.
LocalData::LocalData(engine::ISettings& settings, PlayerData* pdata, engine::LogWriter* log)
    : _settings(settings), _pdata(pdata), _log(log) {}

engine::DateTime LocalData::NeverSet() { return engine::DateTime::FromCivil(1337, 3, 3); }

// Only the year is compared, so 31 December 1337 counts as never set just as NeverSet() itself
// does.
bool LocalData::IsNeverSet(const engine::DateTime& value) { return value.Year() == 1337; }

// This text has its own settings key and is separate from StoredBalance(), which lives in the
// player record; setting one leaves the other as it was.
std::string LocalData::StoredBalanceString() const { return ReadString(BalancePrefKey, "4"); }
void LocalData::SetStoredBalanceString(const std::string& value) { _settings.SetString(BalancePrefKey, value); }

// Without a record, a temporary PlayerData supplies the value, so the starting amount is defined
// in that class alone and not repeated here. LifetimeSavings() and LastPauseBalance() work the
// same way.
double LocalData::StoredBalance() const {
    return _pdata != nullptr ? _pdata->StoredBalance : PlayerData().StoredBalance;
}
void LocalData::SetStoredBalance(double value) {
    if (_pdata != nullptr) {
        _pdata->StoredBalance = value;
    }
}

std::string LocalData::StoredCurrencyString() const { return ReadString(CurrencyPrefKey, "$"); }
void LocalData::SetStoredCurrencyString(const std::string& value) { _settings.SetString(CurrencyPrefKey, value); }
// Only the sign is stored, so the currency is looked up from it again at each call.
const Currency& LocalData::StoredCurrency() const { return Currencies::GetFromString(StoredCurrencyString()); }
void LocalData::SetStoredCurrency(const Currency& currency) { SetStoredCurrencyString(currency.CurrencySign()); }

engine::DateTime LocalData::LastUpdateBalance() const { return ReadDate(LastUpdateTimeKey); }
void LocalData::SetLastUpdateBalance(const engine::DateTime& value) { WriteDate(LastUpdateTimeKey, value); }

engine::DateTime LocalData::LastPauseTime() const { return ReadDate(LastPauseKey); }
void LocalData::SetLastPauseTime(const engine::DateTime& value) { WriteDate(LastPauseKey, value); }

double LocalData::LifetimeSavings() const {
    return _pdata != nullptr ? _pdata->LifetimeEarnings : PlayerData().LifetimeEarnings;
}
void LocalData::SetLifetimeSavings(double value) {
    if (_pdata != nullptr) {
        _pdata->LifetimeEarnings = value;
    }
}

// The default is true, so a missing entry means a first launch; it reads false only once a 0 has
// been stored.
bool LocalData::IsFirstTimeLaunch() const { return ReadBool(FirstTimeRunKey, true); }
void LocalData::SetIsFirstTimeLaunch(bool value) { _settings.SetInt(FirstTimeRunKey, value ? 1 : 0); }

int LocalData::Resets() const { return ReadInt(ResetsKey, 0); }
void LocalData::SetResets(int value) { _settings.SetInt(ResetsKey, value); }

int LocalData::CurrentTutorialStep() const { return ReadInt(CurrentTutorialStepKey, 0); }
void LocalData::SetCurrentTutorialStep(int value) { _settings.SetInt(CurrentTutorialStepKey, value); }

bool LocalData::TutorialIntroComplete() const { return ReadBool(TutorialIntroCompleteKey, false); }
void LocalData::SetTutorialIntroComplete(bool value) { _settings.SetInt(TutorialIntroCompleteKey, value ? 1 : 0); }

bool LocalData::TutorialManagersComplete() const { return ReadBool(TutorialManagersCompleteKey, false); }
void LocalData::SetTutorialManagersComplete(bool value) {
    _settings.SetInt(TutorialManagersCompleteKey, value ? 1 : 0);
}

bool LocalData::TutorialUpgradesComplete() const { return ReadBool(TutorialUpgradesCompleteKey, false); }
void LocalData::SetTutorialUpgradesComplete(bool value) {
    _settings.SetInt(TutorialUpgradesCompleteKey, value ? 1 : 0);
}

bool LocalData::TutorialInvestorsComplete() const { return ReadBool(TutorialInvestorsCompleteKey, false); }
void LocalData::SetTutorialInvestorsComplete(bool value) {
    _settings.SetInt(TutorialInvestorsCompleteKey, value ? 1 : 0);
}

double LocalData::LastPauseBalance() const {
    return _pdata != nullptr ? _pdata->LastPauseBalance : PlayerData().LastPauseBalance;
}
void LocalData::SetLastPauseBalance(double value) {
    if (_pdata != nullptr) {
        _pdata->LastPauseBalance = value;
    }
}

int LocalData::FreeGameTries() const { return ReadInt(FreeGameTriesKey, 0); }
void LocalData::SetFreeGameTries(int value) { _settings.SetInt(FreeGameTriesKey, value); }

engine::DateTime LocalData::TriesRefundDate() const { return ReadDate(TriesRefundDateKey); }
void LocalData::SetTriesRefundDate(const engine::DateTime& value) { WriteDate(TriesRefundDateKey, value); }

engine::DateTime LocalData::NextEventTime() const { return ReadDate(NextEventTimeKey); }
void LocalData::SetNextEventTime(const engine::DateTime& value) { WriteDate(NextEventTimeKey, value); }

int LocalData::AdvertisementMultiplier() const { return ReadInt(AdvertisementMultiplierKey, 2); }
void LocalData::SetAdvertisementMultiplier(int value) { _settings.SetInt(AdvertisementMultiplierKey, value); }

int LocalData::Gender() const { return ReadInt(GenderKey, 1); }
void LocalData::SetGender(int value) { _settings.SetInt(GenderKey, value); }

// The type is checked before the value is fetched, so an entry of another type never reaches
// GetInt(). Such an entry is gone after the first read, and later reads take the silent path for
// an absent key.
int LocalData::ReadInt(const char* key, int defaultValue) const {
    const auto type = _settings.TypeOf(key);
    if (!type) {
        return defaultValue;
    }
    if (*type != engine::ISettings::ValueType::Int) {
        KeepWrongType(key, *type, "a whole number", "the default " + std::to_string(defaultValue) + " is used");
        return defaultValue;
    }
    return _settings.GetInt(key, defaultValue);
}

// Flags share the path of whole numbers, so a flag stored as text is logged as a misplaced whole
// number: with a default of true, the line says that the default 1 is used.
bool LocalData::ReadBool(const char* key, bool defaultValue) const { return ReadInt(key, defaultValue ? 1 : 0) != 0; }

std::string LocalData::ReadString(const char* key, const std::string& defaultValue) const {
    const auto type = _settings.TypeOf(key);
    if (!type) {
        return defaultValue;
    }
    if (*type != engine::ISettings::ValueType::String) {
        KeepWrongType(key, *type, "a text", "the default " + engine::LogText::Quote(defaultValue) + " is used");
        return defaultValue;
    }
    return _settings.GetString(key, defaultValue);
}

// Three cases end in NeverSet(): no entry, an entry that is not text, and text that does not
// parse. Callers tell them from a real time with IsNeverSet().
engine::DateTime LocalData::ReadDate(const char* key) const {
    const auto type = _settings.TypeOf(key);
    if (!type) {
        return NeverSet();
    }
    if (*type != engine::ISettings::ValueType::String) {
        KeepWrongType(key, *type, "a date", "it counts as never set");
        return NeverSet();
    }
    const std::string text = _settings.GetString(key);
    const auto parsed = engine::DateTime::ParseSettingsText(text);
    // Unlike a value of the wrong type, unreadable text stays under its key. It is parsed and
    // refused again at each read until WriteDate() replaces it, and only the first refusal is
    // logged.
    if (!parsed) {
        Report(key, "holds " + engine::LogText::Quote(text) + ", which is not a date; it counts as never set.");
        return NeverSet();
    }
    return *parsed;
}

void LocalData::WriteDate(const char* key, const engine::DateTime& value) {
    _settings.SetString(key, value.ToSettingsText());
}

void LocalData::KeepWrongType(const char* key, engine::ISettings::ValueType type, const char* expected,
                              const std::string& outcome) const {
    // The value is moved under a backup key, so the next write of this key cannot lose it.
    const auto backup = engine::SettingsBackup::Keep(_settings, key,
                                                     engine::SettingsBackup::StoredText(_settings, key));
    // The key is deleted only after its value has been copied; the other order would leave nothing
    // to back up. From here on the key counts as absent.
    _settings.DeleteKey(key);
    Report(key, std::string("holds ") + TypeName(type) + " where " + expected + " belongs; " + outcome +
                    " and the value is kept under \"" + backup + "\".");
}

// The set remembers keys, not faults: once a wrong type has been reported for a key, unreadable
// date text found later under the same key is not logged by this object. Without a log the test
// stops early and the key is not marked.
void LocalData::Report(const char* key, const std::string& what) const {
    if (_log == nullptr || !_reported.insert(key).second) {
        return;
    }
    _log->Write("LocalData: \"" + std::string(key) + "\" " + what);
}

}  // namespace fe
