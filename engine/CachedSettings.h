#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ISettings.h"

namespace fe::engine {

// The memory side of a settings store: every value as its stored text, and the changes the
// next flush has to write. A store adds where a flush writes them, so stores kept in
// different places read and write values the same way.
class CachedSettings : public ISettings {
public:
    struct Value {
        ValueType type;
        std::string text;
    };

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    std::optional<ValueType> TypeOf(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> All() const override;
    std::uint64_t Revision() const override { return _revision; }

    bool FlushSoon() override;
    void HoldFlushes() override;
    void ReleaseFlushes() override;
    void SetStringLater(const std::string& key, LateText& source) override;
    void Settle(LateText& source) override;

    CachedSettings() = default;
    CachedSettings(const CachedSettings&) = delete;
    CachedSettings& operator=(const CachedSettings&) = delete;
    // Texts still waiting go with the store, as changes never flushed do.
    ~CachedSettings() override;

    // Number of flushes that wrote something (for tests and benchmarks).
    std::size_t FlushCount() const { return _flushCount; }

    // Whether text reads back as a value of type: a row that fails is damage, not a value.
    static bool IsValidText(ValueType type, const std::string& text);

protected:
    bool HasPending() const { return _pendingDeleteAll || !_pending.empty(); }
    std::size_t PendingCount() const { return _pending.size() + (_pendingDeleteAll ? 1 : 0); }
    // Calls write(key, value) for each change since the last flush, in the order the keys were
    // first changed; value is nullptr for a deletion.
    template <class Write>
    void ForEachPending(Write write) const {
        for (const auto& change : _pending) {
            write(change->first, change->second.deleted ? nullptr : &change->second.value);
        }
    }
    // A flush wrote every pending change.
    void Flushed();
    // Takes every waiting text into the values; a flush starts with it.
    void SettleAll();

    // Hashed: a purchase reads and writes dozens of keys that share long prefixes, which an
    // ordered tree compares again at every level. All() puts the keys in order.
    std::unordered_map<std::string, Value> _values;
    bool _pendingDeleteAll = false;
    std::uint64_t _revision = 0;

private:
    // The last change of a key. A key keeps its entry across flushes, so that a key written
    // on every purchase finds its entry and the room of its text again instead of making them.
    struct Change {
        Value value;
        bool deleted = false;
        bool queued = false;
    };
    // Hashed like the values; an entry stays where it is while others join, so the list of
    // pending changes holds the entries themselves.
    using Changes = std::unordered_map<std::string, Change>;

    void Put(const std::string& key, ValueType type, const std::string& text);
    Change& Queue(const std::string& key);
    // A read of key takes its waiting text first, so it reads what a write at the save would
    // have stored. The value read is the same as then; only the moment it was made moved.
    void SettleKey(const std::string& key) const;
    void TakeWaiting(std::size_t index);
    // A write or delete of key makes the text waiting for it moot.
    void DropWaiting(const std::string& key);
    void DropAllWaiting();

    struct Waiting {
        std::string key;
        LateText* source;
    };
    static constexpr std::size_t NotWaiting = static_cast<std::size_t>(-1);
    // The place of key's waiting text, or NotWaiting.
    std::size_t WaitingFor(const std::string& key) const;
    // Takes the wait at index off the list, leaving its source to be told.
    Waiting Unwait(std::size_t index);

    Changes _changes;
    // The entries of the keys changed since the last flush, each once.
    std::vector<Changes::value_type*> _pending;

    std::size_t _flushCount = 0;
    // The texts waiting to be worked out, in the order they were asked for; a few at most.
    std::vector<Waiting> _waiting;
    int _holds = 0;
    bool _flushDue = false;
};

}  // namespace fe::engine
