#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/LateText.h"

namespace fe::engine {

// The stored-settings key-value store: int, float and string values by key.
// Writes are kept in memory until Flush(), which makes them durable all at once.
// A key holds one value of one type; setting it with another type replaces it.
class ISettings {
public:
    enum class ValueType { Int, Float, String };

    struct Entry {
        std::string key;
        ValueType type;
        std::string text;  // the value in its stored text form
    };

    virtual ~ISettings() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    // The type of the value under key, if any.
    virtual std::optional<ValueType> TypeOf(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change since the last flush in one transaction. Returns false
    // (and logs) when the device refused the write; the changes stay pending.
    virtual bool Flush() = 0;
    // Flushes now, or when the open holds end (FlushHold) for a save that can wait that long.
    // False only when a flush now failed.
    virtual bool FlushSoon() { return Flush(); }
    virtual void HoldFlushes() {}
    virtual void ReleaseFlushes() {}

    // Stores source's text under key once it is needed, while flushes are held: when the key is
    // read, at a flush, when the holds end, or when source settles it. Otherwise it takes it at once.
    virtual void SetStringLater(const std::string& key, LateText& source) {
        SetString(key, source.Text());
        source.Settled();
    }
    // Takes source's waiting text now, if it still waits: its owner is about to change or go.
    virtual void Settle([[maybe_unused]] LateText& source) {}
    // Whether changes reach the device at all: false while the store runs in memory only or
    // its last flush was refused (a read-only, full or vanished folder). Whatever must never
    // be lost, a purchase first of all, is refused while this is false.
    virtual bool IsWritable() const { return true; }

    // Every stored value in key order, pending changes included.
    virtual std::vector<Entry> All() const = 0;

    // Grows with every change of a value (set, delete, delete all, reload), flushed or not, so
    // a reader that keeps what it read can tell on a later frame that nothing changed.
    virtual std::uint64_t Revision() const = 0;
};

}  // namespace fe::engine
