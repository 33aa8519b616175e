#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/ISettings.h"
#include "engine/LateText.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe {

// The lifetime statistics: named counters kept in their own stored-settings entry,
// apart from the player record. Every change is written back: at once, or while the store
// holds its flushes (during a frame) once the store needs the text.
class StatsCollector final : private engine::LateText {
public:
    StatsCollector() = default;
    StatsCollector(const StatsCollector&) = delete;
    StatsCollector& operator=(const StatsCollector&) = delete;
    // A save still waiting in the store takes the counters before they go.
    ~StatsCollector();

    static constexpr const char* KEY = "STATS_COLLECTOR";
    // Every change writes the whole table, so its size is bounded to keep a write's cost
    // the same whatever was counted before.
    static constexpr std::size_t MaxNames = 1000;

    // The one collector of the process, made on first use.
    static StatsCollector& Instance();
    // Drops the collector, so a game restarted within the process starts from the stored settings.
    static void ResetInstance();

    // The store the collector reads and writes; set by the start-up before Load().
    void Bind(engine::ISettings& settings, engine::LogWriter& log);

    // Reads the stored document. A document that cannot be read (or is not text) starts the
    // counters empty; its text is kept under a backup key and one line is logged. A document
    // of more than MaxNames names keeps the game's own ones and then the first in order, with
    // the whole text kept the same way.
    void Load();
    void Save();

    // The counter, or 0 for a name never written (reading never adds the name).
    double Get(const std::string& key) const;
    double operator[](const std::string& key) const { return Get(key); }
    // Adds or replaces the counter, then saves. A new name past MaxNames is not counted
    // (one line says so).
    void Set(const std::string& key, double value);
    void Add(const std::string& key, double amount) { Set(key, Get(key) + amount); }
    void CollectCustom(const std::string& statName) { Add(statName, 1.0); }

    const std::map<std::string, double>& All() const { return Stats; }
    // Grows with every Set and Load, so a reader that keeps what it read can tell that no
    // counter moved since.
    std::uint64_t Revision() const { return _revision; }

    std::string ToJson() const;

    std::map<std::string, double> Stats;

private:
    const std::string& Text() const override;

    engine::ISettings* _settings = nullptr;
    mutable std::string _document;
    engine::LogWriter* _log = nullptr;
    bool _refusedReported = false;
    std::uint64_t _revision = 0;
    // The document text of each counter as last saved, in the order of Stats.
    struct Written {
        double value;
        std::string text;
        // How much of text is the name and its colon.
        std::size_t nameSize;
    };
    mutable std::map<std::string, Written> _written;
    mutable std::size_t _documentSize = 0;

    static std::atomic<StatsCollector*> _instance;
    static std::unique_ptr<StatsCollector> _owned;
    static std::mutex _lock;
};

}  // namespace fe
