/*
 * Draws random events and keeps one long-running event on record across sessions. Start hands the
 * managers to the events, reads the next event time and resumes or ends the recorded event. Update
 * then compares the clock with that time and, once it has passed, draws an index, stores the next
 * time and starts the event. The active flag, index and start time live in the settings, while
 * _nextEventTime is the copy in memory that Update checks.
 */
#include "events/LocalEventManager.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "app/IGameService.h"
#include "app/ServiceLocator.h"
#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogText.h"
#include "engine/LogWriter.h"
#include "engine/SettingsBackup.h"
#include "events/LocalEvent.h"
#include "events/LongTermEventEvent.h"

namespace fe {

namespace {

// Casts to the tick of TimeSpan, dropping any smaller fraction: 52.5 minutes become 3150 seconds.
engine::TimeSpan Minutes(double minutes) {
    return std::chrono::duration_cast<engine::TimeSpan>(std::chrono::duration<double, std::ratio<60>>(minutes));
}

double Seconds(engine::TimeSpan span) { return std::chrono::duration<double>(span).count(); }

}  // namespace

void LocalEventManager::Start() {
    _allManRef = AllManagers{BalanceManager, IAPManager, UIManager, GameManager};
    for (LocalEvent* evt : Events) {
        if (evt != nullptr) {
            // Each event gets its own copy of the bundle, so a manager pointer changed after this
            // does not reach it.
            evt->AllManagers = _allManRef;
            evt->Manager = this;
        }
    }
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<IGameService>()) {
        _gameSvc = locator.Resolve<IGameService>();
    } else {
        Log("LocalEventManager has no game clock; no event will come.");
    }
    PlayerData* pdata = BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
    LocalData local(GetEngine().GetSettings(), pdata, &GetEngine().GetLog());
    // Read once here: every frame compares against it, and only this component moves it.
    _nextEventTime = local.NextEventTime();
    if (local.IsFirstTimeLaunch()) {
        return;
    }
    ResumeRecordedEvent(Now());
}

// Settles an event left on record: an unusable index clears the record, an event still within its
// duration gets EventStay, and one past it gets EventExit.
void LocalEventManager::ResumeRecordedEvent(const engine::DateTime& now) {
    if (!IsEventActive()) {
        return;
    }
    const int index = ActiveEventIndex();
    // The range is tested before the slot is read; the stored index may be -1 from ClearRecord or
    // come from a longer list.
    if (index < 0 || index >= static_cast<int>(Events.size()) || Events[static_cast<std::size_t>(index)] == nullptr) {
        Log("LocalEventManager: the recorded event " + std::to_string(index) + " is none of the " +
            std::to_string(Events.size()) + " events; the record is cleared and every factor set to 1.");
        ClearRecord();
        if (BalanceManager != nullptr && BalanceManager->PlayerData) {
            // There is no event to call EventExit on, so the factors are reset here and saved.
            LongTermEventEvent::SetFactors(*BalanceManager, 1.0f, 1.0f);
            BalanceManager->PlayerData->Save();
        }
        return;
    }
    LocalEvent& evt = *Events[static_cast<std::size_t>(index)];
    // With the default 18000 seconds, an event recorded at 10:00 stays at 14:59 (17940 seconds)
    // and is over at exactly 15:00, since the test is strict.
    if (Seconds(now - LastEventUpdate()) < evt.DurationInSeconds) {
        evt.EventStay();
        return;
    }
    // Cleared before EventExit, so the exit code already finds no active event.
    ClearRecord();
    evt.EventExit();
}

void LocalEventManager::ClearRecord() {
    SetIsEventActive(false);
    SetActiveEventIndex(-1);
}

void LocalEventManager::Update() {
    // Savings must exceed the threshold; with the default, exactly 1000000 is not enough.
    _eventsCanOccur = BalanceManager != nullptr && BalanceManager->LifeTimeSavings > EventTriggerThreshold;
    if (!_eventsCanOccur || !_gameSvc) {
        return;
    }
    const engine::DateTime now = Now();
    if (now <= _nextEventTime) {
        return;
    }
    // The index is drawn before the next time, as a trigger does; the time is stored before
    // the event starts, so a long-running event's save carries it and a reload does not
    // start a second one at once.
    const int index = DrawIndex();
    // Runs even when the draw gave -1, so a failed draw waits for the next slot instead of
    // repeating every frame.
    ScheduleNext(now);
    StartEvent(index);
}

// Skips the threshold and the clock, and leaves the next event time as it is.
void LocalEventManager::TriggerEvent() { StartEvent(DrawIndex()); }

// Returns an index into Events, or -1 when nothing can be drawn, which StartEvent ignores.
int LocalEventManager::DrawIndex() {
    if (Events.empty()) {
        if (!_reportedNoEvents) {
            _reportedNoEvents = true;
            Log("LocalEventManager has no events to draw from; none will come.");
        }
        return -1;
    }
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        Log("LocalEventManager has no player record to draw with; no event this time.");
        return -1;
    }
    return BalanceManager->PlayerData->Random.Index(static_cast<int>(Events.size()));
}

void LocalEventManager::StartEvent(int index) {
    if (index < 0 || index >= static_cast<int>(Events.size())) {
        return;
    }
    LocalEvent* evt = Events[static_cast<std::size_t>(index)];
    if (evt == nullptr) {
        Log("LocalEventManager: event " + std::to_string(index) + " is missing from the scene.");
        return;
    }
    // The mark may stand anywhere in the name. A draw from Update still uses up its slot, because
    // the next time is already stored by then.
    if (evt->Name().find(NuclearMark) != std::string::npos) {
        return;
    }
    // Set before EventEnter, so LastEvent already names this event while its own code runs.
    _lastEvent = evt;
    evt->EventEnter();
    EventStarted.Invoke(GetEngine().GetLog(), "LocalEventManager.EventStarted", *evt);
}

void LocalEventManager::ScheduleNext(const engine::DateTime& now) {
    // Without a player record x stays 0 and the wait is the bare 45 minutes; a draw of 0.5 gives
    // 0.5 * 15 + 45 = 52.5.
    double x = 0.0;
    if (BalanceManager != nullptr && BalanceManager->PlayerData) {
        x = BalanceManager->PlayerData->Random.Uniform01();
    }
    // Counted from now and not from the time that was missed, so a long break brings one event
    // instead of a series.
    _nextEventTime = now + Minutes(x * SpreadMinutes + BaseMinutes);
    PlayerData* pdata = BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
    LocalData(GetEngine().GetSettings(), pdata, &GetEngine().GetLog()).SetNextEventTime(_nextEventTime);
}

// The event is found by address and stored as its position in Events, so reordering that list
// makes an old record point at another event.
void LocalEventManager::RecordActive(const LocalEvent& evt) {
    for (std::size_t i = 0; i < Events.size(); ++i) {
        if (Events[i] == &evt) {
            SetIsEventActive(true);
            SetActiveEventIndex(static_cast<int>(i));
            SetLastEventUpdate(Now());
            return;
        }
    }
    Log("LocalEventManager: event " + evt.Name() + " is not among its events and cannot be recorded.");
}

bool LocalEventManager::IsEventActive() const { return ReadInt(IS_EVENT_ACTIVE_KEY, 0) != 0; }
void LocalEventManager::SetIsEventActive(bool value) {
    GetEngine().GetSettings().SetInt(IS_EVENT_ACTIVE_KEY, value ? 1 : 0);
}
// An absent index reads as 0, which is a valid position, so it means something only while
// IsEventActive is true.
int LocalEventManager::ActiveEventIndex() const { return ReadInt(ACTIVE_EVENT_INDEX_KEY, 0); }
void LocalEventManager::SetActiveEventIndex(int value) {
    GetEngine().GetSettings().SetInt(ACTIVE_EVENT_INDEX_KEY, value);
}

// A value of the wrong type is backed up before it is given up, while text that is no date is only
// quoted in the log. An absent key goes through the parser as NeverSetText.
engine::DateTime LocalEventManager::LastEventUpdate() const {
    auto& settings = GetEngine().GetSettings();
    if (const auto type = settings.TypeOf(LAST_EVENT_UPDATE_KEY);
        type && *type != engine::ISettings::ValueType::String) {
        const auto backup = engine::SettingsBackup::KeepIfNot(settings, LAST_EVENT_UPDATE_KEY,
                                                              engine::ISettings::ValueType::String);
        Log(std::string("LocalEventManager: ") + LAST_EVENT_UPDATE_KEY +
            " holds no date text; the event counts as long over and the value is kept under \"" + backup.value_or("") +
            "\".");
        return LocalData::NeverSet();
    }
    const std::string text = settings.GetString(LAST_EVENT_UPDATE_KEY, LocalData::NeverSetText);
    if (const auto parsed = engine::DateTime::ParseSettingsText(text)) {
        return *parsed;
    }
    Log(std::string("LocalEventManager: ") + LAST_EVENT_UPDATE_KEY + " holds " + engine::LogText::Quote(text) +
        ", which is not a date; the event counts as long over.");
    return LocalData::NeverSet();
}

void LocalEventManager::SetLastEventUpdate(const engine::DateTime& value) {
    GetEngine().GetSettings().SetString(LAST_EVENT_UPDATE_KEY, value.ToSettingsText());
}

// An absent key has no type and falls through to GetInt with the default; a value of another type
// is backed up and logged first.
int LocalEventManager::ReadInt(const char* key, int defaultValue) const {
    auto& settings = GetEngine().GetSettings();
    if (const auto type = settings.TypeOf(key); type && *type != engine::ISettings::ValueType::Int) {
        const auto backup = engine::SettingsBackup::KeepIfNot(settings, key, engine::ISettings::ValueType::Int);
        Log(std::string("LocalEventManager: ") + key + " holds no whole number; it reads as " +
            std::to_string(defaultValue) + " and the value is kept under \"" + backup.value_or("") + "\".");
        return defaultValue;
    }
    return settings.GetInt(key, defaultValue);
}

// Without a clock this gives a default DateTime; Update returns before it would schedule by one.
engine::DateTime LocalEventManager::Now() const {
    return _gameSvc ? _gameSvc->GetServerDateTime() : engine::DateTime{};
}

void LocalEventManager::Describe(nlohmann::json& out) const {
    out["eventsCanOccur"] = _eventsCanOccur;
    out["nextEventTime"] = _nextEventTime.ToSettingsText();
    out["lastEvent"] = _lastEvent != nullptr ? _lastEvent->Name() : std::string();
}

void LocalEventManager::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

}  // namespace fe
