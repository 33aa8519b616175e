#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Signal.h"
#include "events/AllManagers.h"

namespace fe {

class BalanceManager;
class GameManager;
class GameUI;
class IAPManager;
class IGameService;
class LocalEvent;

// Breaks random events into an established game: once lifetime savings pass the threshold,
// one event is drawn 45 to 60 minutes after the previous one. At start it lifts a recorded
// long-running event whose time is up; it starts before the balance manager, which applies
// the factors, so a lifted event slows no further session.
class LocalEventManager : public engine::Component {
public:
    static constexpr const char* IS_EVENT_ACTIVE_KEY = "IsEventActive";
    static constexpr const char* ACTIVE_EVENT_INDEX_KEY = "ActiveEventIndex";
    static constexpr const char* LAST_EVENT_UPDATE_KEY = "LastEventUpdate";
    // The name that marks the event which never starts when drawn.
    static constexpr const char* NuclearMark = "Nuclear";
    // The next event comes this many minutes after the previous one, plus up to SpreadMinutes.
    static constexpr double BaseMinutes = 45.0;
    static constexpr double SpreadMinutes = 15.0;

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    // Draws one event uniformly among Events and starts it.
    void TriggerEvent();
    // Records a long-running event as the active one, counted from now.
    void RecordActive(const LocalEvent& evt);

    bool IsEventActive() const;
    void SetIsEventActive(bool value);
    int ActiveEventIndex() const;
    void SetActiveEventIndex(int value);
    engine::DateTime LastEventUpdate() const;
    void SetLastEventUpdate(const engine::DateTime& value);
    // The earliest moment of the next event, read from the stored settings once at start.
    const engine::DateTime& NextEventTime() const { return _nextEventTime; }
    bool EventsCanOccur() const { return _eventsCanOccur; }
    // The event started last in this session, or none.
    const LocalEvent* LastEvent() const { return _lastEvent; }

    // Raised once an event has started (not for a draw that starts nothing), for the trackers
    // and tools that follow the game.
    engine::Signal<const LocalEvent&> EventStarted;

    double EventTriggerThreshold = 1'000'000.0;
    // Set in the scene.
    std::vector<LocalEvent*> Events;
    fe::BalanceManager* BalanceManager = nullptr;
    fe::IAPManager* IAPManager = nullptr;
    GameUI* UIManager = nullptr;
    fe::GameManager* GameManager = nullptr;

private:
    engine::DateTime Now() const;
    int DrawIndex();
    void StartEvent(int index);
    void ScheduleNext(const engine::DateTime& now);
    // Lifts or keeps the recorded long-running event.
    void ResumeRecordedEvent(const engine::DateTime& now);
    void ClearRecord();
    int ReadInt(const char* key, int defaultValue) const;
    void Log(const std::string& line) const;

    AllManagers _allManRef;
    bool _eventsCanOccur = false;
    engine::DateTime _nextEventTime;
    const LocalEvent* _lastEvent = nullptr;
    bool _reportedNoEvents = false;
    std::shared_ptr<IGameService> _gameSvc;
};

}  // namespace fe
