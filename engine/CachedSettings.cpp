/*
 * Keeps settings as typed text in memory and gathers what the next flush has to write. Put and
 * DeleteKey change _values at once and queue the key, and Flushed empties that queue once a store
 * has written it. While flushes are held, SetStringLater notes only a key and a source; the text
 * is worked out when the key is read, the source is settled or the last hold is released. Sources
 * are held as plain pointers, so one must stay alive until its Settled() is called.
 */
#include "engine/CachedSettings.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

namespace fe::engine {
namespace {

std::string IntText(int value) {
    // The longest 32-bit value, -2147483648, takes 11 of the 16 characters. to_chars writes no
    // terminator, so the length comes from result.ptr.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return {buffer, result.ptr};
}

// The shortest text that reads back as exactly the same float.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return {buffer, result.ptr};
}

// Only the whole text counts: "12abc" is damage, not twelve.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Empty text and a number out of range set ec. "12 " sets none, but parsing stops at the
    // space, short of end, and so fails too.
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool CachedSettings::IsValidText(ValueType type, const std::string& text) {
    switch (type) {
        case ValueType::Int:
            return ParseWhole<int>(text).has_value();
        case ValueType::Float:
            return ParseWhole<float>(text).has_value();
        case ValueType::String:
            return true;
    }
    // Reached only by a type outside the enumerators, such as a number cast to ValueType.
    return false;
}

int CachedSettings::GetInt(const std::string& key, int defaultValue) const {
    // Settling can insert into _values and rehash it, which would invalidate an iterator, so it
    // comes before the find.
    SettleKey(key);
    // As in common engines, a getter of the wrong type gives the default rather than a
    // conversion; TypeOf() tells the caller what the key really holds.
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.type != ValueType::Int) {
        return defaultValue;
    }
    // Text of the right type that does not parse gives the default as well.
    return ParseWhole<int>(it->second.text).value_or(defaultValue);
}

float CachedSettings::GetFloat(const std::string& key, float defaultValue) const {
    SettleKey(key);
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.type != ValueType::Float) {
        return defaultValue;
    }
    return ParseWhole<float>(it->second.text).value_or(defaultValue);
}

std::string CachedSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    SettleKey(key);
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.type != ValueType::String) {
        return defaultValue;
    }
    return it->second.text;
}

// Stores the text twice: _values answers reads, and the queued change is what a flush writes.
// Writing 1 and then 2 to a key between flushes leaves one queued change, holding "2".
void CachedSettings::Put(const std::string& key, ValueType type, const std::string& text) {
    DropWaiting(key);
    ++_revision;
    // A key written again, as the record is on every purchase, keeps the room of its last text.
    Value& stored = _values[key];
    stored.type = type;
    stored.text = text;
    Change& change = Queue(key);
    // The entry may still be marked from an earlier delete, and a flush would then delete the key
    // instead of writing it.
    change.deleted = false;
    change.value.type = type;
    change.value.text = text;
}

CachedSettings::Change& CachedSettings::Queue(const std::string& key) {
    auto& entry = *_changes.try_emplace(key).first;
    // The flag keeps a key to one place in _pending, however often it changes before a flush.
    if (!entry.second.queued) {
        entry.second.queued = true;
        _pending.push_back(&entry);
    }
    return entry.second;
}

void CachedSettings::SetInt(const std::string& key, int value) { Put(key, ValueType::Int, IntText(value)); }

void CachedSettings::SetFloat(const std::string& key, float value) { Put(key, ValueType::Float, FloatText(value)); }

void CachedSettings::SetString(const std::string& key, const std::string& value) { Put(key, ValueType::String, value); }

bool CachedSettings::HasKey(const std::string& key) const {
    SettleKey(key);
    return _values.contains(key);
}

std::optional<ISettings::ValueType> CachedSettings::TypeOf(const std::string& key) const {
    SettleKey(key);
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second.type;
}

void CachedSettings::DeleteKey(const std::string& key) {
    DropWaiting(key);
    ++_revision;
    _values.erase(key);
    // The entry may keep an old value; the mark makes ForEachPending pass nullptr in its place.
    // The key is queued even when _values never held it.
    Queue(key).deleted = true;
}

void CachedSettings::DeleteAll() {
    DropAllWaiting();
    ++_revision;
    _values.clear();
    // _pending points into _changes, so the two are emptied together. Changes made after this
    // queue up anew, so a flush has to delete everything first and then write them.
    _pending.clear();
    _changes.clear();
    _pendingDeleteAll = true;
}

void CachedSettings::Flushed() {
    for (const auto& change : _pending) {
        // Without this, the next change of the key would find itself marked as queued and never
        // reach _pending.
        change->second.queued = false;
    }
    _pending.clear();
    _pendingDeleteAll = false;
    ++_flushCount;
}

std::vector<ISettings::Entry> CachedSettings::All() const {
    if (!_waiting.empty()) {
        // A read takes what waits, as SettleKey explains; the store is never made const.
        const_cast<CachedSettings*>(this)->SettleAll();
    }
    std::vector<Entry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        entries.push_back(Entry{key, value.type, value.text});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

CachedSettings::~CachedSettings() { DropAllWaiting(); }

bool CachedSettings::FlushSoon() {
    // While held, true means only that the flush is noted; ReleaseFlushes carries it out.
    if (_holds > 0) {
        _flushDue = true;
        return true;
    }
    return Flush();
}

void CachedSettings::HoldFlushes() { ++_holds; }

void CachedSettings::ReleaseFlushes() {
    // Holds nest: after two holds, the first release goes from 2 to 1 and returns, and the second
    // reaches 0 and goes on. A release without a hold does nothing.
    if (_holds == 0 || --_holds > 0) {
        return;
    }
    // Waiting texts become pending changes first, so that a flush due now includes them.
    SettleAll();
    if (std::exchange(_flushDue, false)) {
        Flush();
    }
}

void CachedSettings::SetStringLater(const std::string& key, LateText& source) {
    if (_holds == 0) {
        // Nothing holds the flushes back, so nothing would gather more saves before one.
        ISettings::SetStringLater(key, source);
        return;
    }
    ++_revision;
    if (const auto i = WaitingFor(key); i != NotWaiting) {
        // The later save of the key wins, as a later write would.
        if (_waiting[i].source != &source) {
            // The new source is in place before the old one is told, so the list is already right
            // if that call comes back to this store.
            std::exchange(_waiting[i].source, &source)->Settled();
        }
        return;
    }
    _waiting.push_back({key, &source});
}

void CachedSettings::Settle(LateText& source) {
    const auto it = std::find_if(_waiting.begin(), _waiting.end(),
                                 [&](const Waiting& w) { return w.source == &source; });
    if (it != _waiting.end()) {
        TakeWaiting(static_cast<std::size_t>(it - _waiting.begin()));
    }
}

void CachedSettings::SettleAll() {
    // The list is looked at afresh each round, since Text() or Settled() may change it. Taking the
    // front keeps the order of the saves.
    while (!_waiting.empty()) {
        TakeWaiting(0);
    }
}

void CachedSettings::SettleKey(const std::string& key) const {
    if (const auto i = WaitingFor(key); i != NotWaiting) {
        // A read takes what waits; the store is never made const, so the cast is sound.
        const_cast<CachedSettings*>(this)->TakeWaiting(i);
    }
}

std::size_t CachedSettings::WaitingFor(const std::string& key) const {
    for (std::size_t i = 0; i < _waiting.size(); ++i) {
        if (_waiting[i].key == key) {
            return i;
        }
    }
    return NotWaiting;
}

CachedSettings::Waiting CachedSettings::Unwait(std::size_t index) {
    Waiting waiting = std::move(_waiting[index]);
    _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(index));
    return waiting;
}

void CachedSettings::TakeWaiting(std::size_t index) {
    // Off the list first: Put drops whatever waits for the key, and would otherwise tell this
    // source it is settled before the call below does so again.
    const Waiting waiting = Unwait(index);
    Put(waiting.key, ValueType::String, waiting.source->Text());
    waiting.source->Settled();
}

void CachedSettings::DropWaiting(const std::string& key) {
    if (const auto i = WaitingFor(key); i != NotWaiting) {
        Unwait(i).source->Settled();
    }
}

void CachedSettings::DropAllWaiting() {
    // The list is emptied before any source is told, so a source that calls Settle from there
    // finds nothing waiting.
    for (const auto& waiting : std::exchange(_waiting, {})) {
        waiting.source->Settled();
    }
}

}  // namespace fe::engine
