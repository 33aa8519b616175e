#include "economy/PlayerData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "economy/OLD_LocalData.h"
#include "engine/LastSeen.h"
#include "engine/LogText.h"
#include "engine/LogWriter.h"
#include "engine/SettingsBackup.h"

namespace fe {

namespace {

using Json = nlohmann::json;

// Every stored field in document order. Writing and reading both walk this one list,
// so the two can never disagree about names or order.
template <class Record, class Visitor>
void VisitFields(Record& d, Visitor& v) {
    v("ResearchedGenerators", d.ResearchedGenerators);
    v("OwnedGenerators", d.OwnedGenerators);
    v("EnhancedGenerators", d.EnhancedGenerators);
    v("TimeMultipliers", d.TimeMultipliers);
    v("ProfitMultipliers", d.ProfitMultipliers);
    v("PermanentTimeMultipliers", d.PermanentTimeMultipliers);
    v("PermanentProfitMultipliers", d.PermanentProfitMultipliers);
    v("HiredManagers", d.HiredManagers);
    v("HiredManagerType", d.HiredManagerType);
    v("Efficiencies", d.Efficiencies);
    v("Speeds", d.Speeds);
    v("CompletedAchievements", d.CompletedAchievements);
    v("EarnedBadges", d.EarnedBadges);
    v("BoughtUpgrades", d.BoughtUpgrades);
    v("ProfitUpgradeLevel", d.ProfitUpgradeLevel);
    v("SpeedUpgradeLevel", d.SpeedUpgradeLevel);
    v("AchiPoints", d.AchiPoints);
    v("Investors", d.Investors);
    v("GlobalProfitMultiplier", d.GlobalProfitMultiplier);
    v("GlobalSpeedMultiplier", d.GlobalSpeedMultiplier);
    v("PermanentProfitMultiplier", d.PermanentProfitMultiplier);
    v("PermanentSpeedMultiplier", d.PermanentSpeedMultiplier);
    v("Level", d.Level);
    v("CurrentXP", d.CurrentXP);
    v("XPLevelLimit", d.XPLevelLimit);
    v("IsQuickBuyResearched", d.IsQuickBuyResearched);
    v("ConsecutiveDaysEntered", d.ConsecutiveDaysEntered);
    v("CurrentOfferExpires", d.CurrentOfferExpires);
    v("DailyBonusGathered", d.DailyBonusGathered);
    v("DateOfferClicked", d.DateOfferClicked);
    v("WatchAdStarted", d.WatchAdStarted);
    v("InvestorEffectiveness", d.InvestorEffectiveness);
    v("AvailableRewards", d.AvailableRewards);
    v("MaxTries", d.MaxTries);
    v("HasMicromanager", d.HasMicromanager);
    v("SessionCount", d.SessionCount);
    v("UserRated", d.UserRated);
    v("CurrentPromotionIndex", d.CurrentPromotionIndex);
    v("CurrentFlashSale", d.CurrentFlashSale);
    v("FreeCoinsFB", d.FreeCoinsFB);
    v("FreeCoinsTW", d.FreeCoinsTW);
    v("LifetimeEarnings", d.LifetimeEarnings);
    v("StoredBalance", d.StoredBalance);
    v("LastPauseBalance", d.LastPauseBalance);
    v("LocalDataPorted", d.LocalDataPorted);
    v("TempMultiplier", d.TempMultiplier);
    v("GameFinished", d.GameFinished);
    v("RandomState", d.Random);
    v("BalanceSavedAt", d.BalanceSavedAt);
}

template <class Listing, class Visitor>
void VisitListing(Listing& l, Visitor& v) {
    v("Price", l.Price);
    v("Coins", l.Coins);
    v("HasBonus", l.HasBonus);
    v("BonusType", l.BonusType);
    v("BonusValue", l.BonusValue);
    v("StoreIdentifier", l.StoreIdentifier);
    v("IsPromotion", l.IsPromotion);
    v("AmountSaved", l.AmountSaved);
}

template <class Sale, class Visitor>
void VisitSale(Sale& s, Visitor& v) {
    v("Listing", s.Listing);
    v("ShouldHide", s.ShouldHide);
    v("ExpirationDate", s.ExpirationDate);
}

// ---- Writing -------------------------------------------------------------------------

template <class Number>
void AppendShortest(std::string& out, Number value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // An integral value keeps a fraction so that it reads back as a floating number.
    if (text.find_first_of(".eE") == std::string_view::npos) {
        out += ".0";
    }
}

void AppendInt(std::string& out, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += Hex[(c >> 4) & 0xF];
                    out += Hex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    template <class T>
    void operator()(const char* name, const T& value) {
        if (!_first) {
            _out += ',';
        }
        _first = false;
        _out += '"';
        _out += name;
        _out += "\":";
        Write(value);
    }

    // A value's text alone, as a member or a map entry holds it.
    template <class T>
    void Value(const T& value) {
        Write(value);
    }

private:
    void Write(bool value) { _out += value ? "true" : "false"; }
    void Write(int value) { AppendInt(_out, value); }
    void Write(double value) { AppendShortest(_out, value); }
    void Write(float value) { AppendShortest(_out, value); }
    void Write(RewardType value) { AppendInt(_out, static_cast<int>(value)); }
    void Write(const std::string& value) { AppendString(_out, value); }
    // A date's text is digits and "-:.+T" only, which need no escapes.
    void Write(const engine::DateTime& value) {
        _out += '"';
        _out += value.ToIso8601();
        _out += '"';
    }
    void Write(const engine::GameRandom& value) { AppendString(_out, value.StateText()); }

    template <class V>
    void Write(const std::map<int, V>& map) {
        _out += '{';
        bool first = true;
        for (const auto& [key, value] : map) {
            if (!first) {
                _out += ',';
            }
            first = false;
            _out += '"';
            AppendInt(_out, key);
            _out += "\":";
            Write(value);
        }
        _out += '}';
    }

    void Write(const std::vector<int>& list) {
        _out += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) {
                _out += ',';
            }
            AppendInt(_out, list[i]);
        }
        _out += ']';
    }

    void Write(const std::optional<StoreListing>& listing) {
        if (!listing) {
            _out += "null";
            return;
        }
        _out += '{';
        Writer inner(_out);
        VisitListing(*listing, inner);
        _out += '}';
    }

    void Write(const std::optional<FlashSaleItem>& sale) {
        if (!sale) {
            _out += "null";
            return;
        }
        _out += '{';
        Writer inner(_out);
        VisitSale(*sale, inner);
        _out += '}';
    }

    std::string& _out;
    bool _first = true;
};

// ---- Reading -------------------------------------------------------------------------

// The float whose shortest text reads back as this double. Converting through the double
// could land one float off near a rounding boundary; checking the neighbours avoids that.
float NarrowExactly(double value) {
    if (!std::isfinite(value)) {
        return static_cast<float>(value);
    }
    constexpr double Max = std::numeric_limits<float>::max();
    if (std::fabs(value) > Max) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    const float nearest = static_cast<float>(value);
    const float candidates[] = {nearest, std::nextafter(nearest, -std::numeric_limits<float>::infinity()),
                                std::nextafter(nearest, std::numeric_limits<float>::infinity())};
    for (const float candidate : candidates) {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, candidate);
        double back = 0.0;
        const auto read = std::from_chars(buffer, written.ptr, back);
        if (read.ec == std::errc() && back == value) {
            return candidate;
        }
    }
    return nearest;
}

// Reads members by name. A member that cannot be read leaves its field as it was (the
// new-state value) and adds one fault naming it; an entry of a map or list that cannot be
// read is left out alone. So one bad value never costs the rest of the record.
class Reader {
public:
    Reader(const Json& object, std::vector<std::string>& faults, std::string prefix = {})
        : _object(object), _faults(faults), _prefix(std::move(prefix)) {}

    template <class T>
    void operator()(const char* name, T& value) {
        const auto it = _object.find(name);
        if (it == _object.end()) {
            return;
        }
        T read = value;
        if (Read(*it, read, _prefix + name)) {
            value = std::move(read);
        }
    }

private:
    bool Fail(const std::string& path, const std::string& what) {
        _faults.push_back("member \"" + path + "\": " + what);
        return false;
    }
    bool Expected(const std::string& path, const char* expected, const Json& found) {
        return Fail(path, std::string("expected ") + expected + ", found " + found.type_name());
    }

    bool Read(const Json& j, bool& out, const std::string& path) {
        if (!j.is_boolean()) {
            return Expected(path, "a boolean", j);
        }
        out = j.get<bool>();
        return true;
    }

    bool Read(const Json& j, int& out, const std::string& path) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return Fail(path, "integer out of range");
            }
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return Fail(path, "integer out of range");
            }
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_float()) {
            const double v = j.get<double>();
            if (std::trunc(v) != v || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return Fail(path, "expected an integer, found a fraction");
            }
            out = static_cast<int>(v);
            return true;
        }
        return Expected(path, "an integer", j);
    }

    bool Read(const Json& j, double& out, const std::string& path) {
        if (j.is_number()) {
            out = j.get<double>();
            return true;
        }
        if (j.is_string()) {
            const auto& text = j.get_ref<const std::string&>();
            if (text == "Infinity") {
                out = std::numeric_limits<double>::infinity();
                return true;
            }
            if (text == "-Infinity") {
                out = -std::numeric_limits<double>::infinity();
                return true;
            }
            if (text == "NaN") {
                out = std::numeric_limits<double>::quiet_NaN();
                return true;
            }
            return Fail(path, "expected a number, found the text " + engine::LogText::Quote(text));
        }
        return Expected(path, "a number", j);
    }

    bool Read(const Json& j, float& out, const std::string& path) {
        double wide = 0.0;
        if (!Read(j, wide, path)) {
            return false;
        }
        if (std::isfinite(wide) && std::fabs(wide) > std::numeric_limits<float>::max()) {
            return Fail(path, "a number past the single-precision range");
        }
        out = NarrowExactly(wide);
        return true;
    }

    bool Read(const Json& j, RewardType& out, const std::string& path) {
        int value = 0;
        if (!Read(j, value, path)) {
            return false;
        }
        if (value < static_cast<int>(RewardType::SpeedUpgrade) || value > static_cast<int>(RewardType::Lootbox)) {
            return Fail(path, std::to_string(value) + " is not a reward type");
        }
        out = static_cast<RewardType>(value);
        return true;
    }

    bool Read(const Json& j, std::string& out, const std::string& path) {
        if (!j.is_string()) {
            return Expected(path, "a text", j);
        }
        out = j.get<std::string>();
        return true;
    }

    // A generator state that cannot be read keeps the one this record started with, so draws
    // go on from a fresh sequence instead of failing.
    bool Read(const Json& j, engine::GameRandom& out, const std::string& path) {
        if (!j.is_string()) {
            return Expected(path, "a generator state text", j);
        }
        const auto& text = j.get_ref<const std::string&>();
        const auto state = engine::GameRandom::ParseState(text);
        if (!state) {
            return Fail(path, engine::LogText::Quote(text) + " is not a generator state");
        }
        out.SetState(*state);
        return true;
    }

    // A date that cannot be read counts as never set, the value a new record holds.
    bool Read(const Json& j, engine::DateTime& out, const std::string& path) {
        if (!j.is_string()) {
            out = engine::DateTime();
            Expected(path, "a date-time text", j);
            return true;
        }
        const auto& text = j.get_ref<const std::string&>();
        const auto parsed = engine::DateTime::ParseIso8601(text);
        if (!parsed) {
            out = engine::DateTime();
            Fail(path, engine::LogText::Quote(text) + " is not a date-time; it counts as never set");
            return true;
        }
        out = *parsed;
        return true;
    }

    template <class V>
    bool Read(const Json& j, std::map<int, V>& out, const std::string& path) {
        if (!j.is_object()) {
            return Expected(path, "an object", j);
        }
        std::map<int, V> read;
        for (const auto& [keyText, value] : j.items()) {
            int key = 0;
            const auto result = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
            // Only the text the game writes names a key, so no two texts ("3", "03") meet in one.
            if (result.ec != std::errc() || result.ptr != keyText.data() + keyText.size() ||
                std::to_string(key) != keyText) {
                Fail(path, "key " + engine::LogText::Quote(keyText) + " is not an integer; the entry is left out");
                continue;
            }
            V entry{};
            if (Read(value, entry, path + "." + keyText)) {
                read[key] = entry;
            }
        }
        out = std::move(read);
        return true;
    }

    bool Read(const Json& j, std::vector<int>& out, const std::string& path) {
        if (!j.is_array()) {
            return Expected(path, "an array", j);
        }
        std::vector<int> read;
        read.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            int value = 0;
            if (Read(j[i], value, path + "[" + std::to_string(i) + "]")) {
                read.push_back(value);
            }
        }
        out = std::move(read);
        return true;
    }

    bool Read(const Json& j, std::optional<StoreListing>& out, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_object()) {
            return Expected(path, "an object or null", j);
        }
        StoreListing listing;
        Reader inner(j, _faults, path + ".");
        VisitListing(listing, inner);
        out = std::move(listing);
        return true;
    }

    bool Read(const Json& j, std::optional<FlashSaleItem>& out, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_object()) {
            return Expected(path, "an object or null", j);
        }
        FlashSaleItem sale;
        Reader inner(j, _faults, path + ".");
        VisitSale(sale, inner);
        out = std::move(sale);
        return true;
    }

    const Json& _object;
    std::vector<std::string>& _faults;
    std::string _prefix;
};

}  // namespace

// A record bound to a store starts its draws from the device's entropy; a stored state
// replaces it at Load, so only a player without one gets a new sequence.
PlayerData::PlayerData(engine::ISettings& settings, engine::LogWriter& log)
    : Random(std::random_device{}() | (static_cast<std::uint64_t>(std::random_device{}()) << 32)), _settings(&settings),
      _log(&log) {}

std::map<int, bool> PlayerData::NewResearchedGenerators() {
    std::map<int, bool> researched;
    // The last business (id 9) must be researched for coins before it can be bought.
    for (int id = 0; id <= 8; ++id) {
        researched.emplace_hint(researched.end(), id, true);
    }
    return researched;
}

// The last document written and the record it was written from, field by field, with where
// each member's text stands in it.
class PlayerData::SavedTexts {
public:
    SavedTexts() {
        FieldAddresses collect{_fields};
        VisitFields(_last, collect);
        _spans.resize(_fields.size());
        _entries.resize(_fields.size());
        _known.resize(_fields.size(), 0);
    }

    // The whole document of record. A member whose value is as it was keeps its text from the
    // last document, and unchanged neighbours are copied in one run; only changed members are
    // formatted again. The document is written into the room the one before last had, so a
    // save asks for no memory once the record stops growing.
    const std::string& Write(const PlayerData& record) {
        std::string& out = _next;
        out.clear();
        out.reserve(std::max<std::size_t>(2048 + 8 * record.BoughtUpgrades.size(), _doc.size() + 64));
        out += '{';
        Remembering writer{*this, out};
        VisitFields(record, writer);
        writer.CopyRun();
        out += '}';
        _doc.swap(out);
        return _doc;
    }

private:
    struct Span {
        std::size_t begin = 0;
        std::size_t size = 0;
    };
    // One entry of a map member as the last document has it: its key, its value's bits and
    // where its text stands within the member's text.
    struct Entry {
        int key = 0;
        std::uint64_t bits = 0;
        Span text;
    };

    struct Remembering {
        SavedTexts& saved;
        std::string& out;
        std::size_t index = 0;
        // Texts of unchanged members waiting to be copied from the last document, which stand
        // there one after another.
        std::size_t runBegin = 0;
        std::size_t runSize = 0;

        template <class T>
        void operator()(const char* name, const T& value) {
            const std::size_t i = index++;
            Span& span = saved._spans[i];
            if constexpr (IsIntMap<T>::value) {
                if (saved._known[i] && SameEntries(saved._entries[i], value)) {
                    Keep(span);
                } else {
                    WriteMap(i, name, value);
                }
                return;
            }
            T& last = *static_cast<T*>(saved._fields[i]);
            if (saved._known[i] && Same(last, value)) {
                Keep(span);
                return;
            }
            if constexpr (std::is_same_v<T, std::vector<int>>) {
                if (saved._known[i] && Appended(last, value)) {
                    Append(span, last, value);
                    return;
                }
            }
            CopyRun();
            const std::size_t begin = out.size();
            // Each member's text carries the comma before it, so the document is a run of copies.
            if (i > 0) {
                out += ',';
            }
            Writer writer(out);
            writer(name, value);
            span = {begin, out.size() - begin};
            last = value;
            saved._known[i] = 1;
        }

        // An unchanged member's text joins the run to be copied from the last document.
        void Keep(Span& span) {
            if (runSize == 0) {
                runBegin = span.begin;
            }
            span.begin = out.size() + runSize;
            runSize += span.size;
        }

        template <class T>
        struct IsIntMap : std::false_type {};
        template <class V>
        struct IsIntMap<std::map<int, V>> : std::true_type {};

        // A map's value as its bits, so that it compares as Same does: 0 and -0 apart.
        template <class V>
        static std::uint64_t Bits(const V& value) {
            if constexpr (std::is_same_v<V, double>) {
                return std::bit_cast<std::uint64_t>(value);
            } else if constexpr (std::is_same_v<V, float>) {
                return std::bit_cast<std::uint32_t>(value);
            } else {
                return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
            }
        }

        template <class V>
        static bool SameEntries(const std::vector<Entry>& last, const std::map<int, V>& now) {
            if (last.size() != now.size()) {
                return false;
            }
            auto kept = last.begin();
            for (const auto& [key, value] : now) {
                if (kept->key != key || kept->bits != Bits(value)) {
                    return false;
                }
                ++kept;
            }
            return true;
        }

        // A map that changed mostly changed in one entry, as a purchase raises one business's
        // count or multiplier: the entries equal to the last document's keep their text from it,
        // and only the others are formatted again. The last entries are kept as a list in key
        // order, which a save walks faster than a copy of the map.
        template <class V>
        void WriteMap(std::size_t i, const char* name, const std::map<int, V>& now) {
            CopyRun();
            const std::size_t begin = out.size();
            // Each member's text carries the comma before it, so the document is a run of copies.
            if (i > 0) {
                out += ',';
            }
            out += '"';
            out += name;
            out += "\":{";
            const bool known = saved._known[i] != 0;
            Span& span = saved._spans[i];
            std::vector<Entry>& last = saved._entries[i];
            std::vector<Entry>& written = saved._entriesScratch;
            written.clear();
            std::size_t k = 0;
            Writer writer(out);
            for (const auto& [key, value] : now) {
                if (!written.empty()) {
                    out += ',';
                }
                while (known && k < last.size() && last[k].key < key) {
                    ++k;
                }
                const std::uint64_t bits = Bits(value);
                const std::size_t entryBegin = out.size();
                if (known && k < last.size() && last[k].key == key && last[k].bits == bits) {
                    // Entry places are kept from the start of their member's text, which moves
                    // as a whole when the member is copied unchanged.
                    out.append(saved._doc, span.begin + last[k].text.begin, last[k].text.size);
                } else {
                    out += '"';
                    AppendInt(out, key);
                    out += "\":";
                    writer.Value(value);
                }
                written.push_back({key, bits, {entryBegin - begin, out.size() - entryBegin}});
            }
            out += '}';
            last.swap(written);
            span = {begin, out.size() - begin};
            saved._known[i] = 1;
        }

        // A list that only grew at its end since the last document, as the bought upgrades do
        // with every purchase.
        static bool Appended(const std::vector<int>& last, const std::vector<int>& now) {
            return !last.empty() && now.size() > last.size() && std::equal(last.begin(), last.end(), now.begin());
        }
        // The list's last text up to its closing bracket is copied with the run before it, and
        // only the new entries are written: hundreds of bought upgrades are not formatted anew.
        void Append(Span& span, std::vector<int>& last, const std::vector<int>& now) {
            Span head{span.begin, span.size - 1};
            Keep(head);
            const std::size_t begin = head.begin;
            CopyRun();
            for (std::size_t k = last.size(); k < now.size(); ++k) {
                out += ',';
                AppendInt(out, now[k]);
            }
            out += ']';
            span = {begin, out.size() - begin};
            last.insert(last.end(), now.begin() + static_cast<std::ptrdiff_t>(last.size()), now.end());
        }

        void CopyRun() {
            out.append(saved._doc, runBegin, runSize);
            runSize = 0;
        }
    };
    struct FieldAddresses {
        std::vector<void*>& fields;
        template <class T>
        void operator()(const char*, T& value) {
            fields.push_back(&value);
        }
    };

    // Equal for the text: a float by its bits, since 0 and -0 are equal numbers with two texts.
    template <class T>
    static bool Same(const T& a, const T& b) {
        return engine::SameBits(a, b);
    }
    static bool Same(const engine::DateTime& a, const engine::DateTime& b) {
        return a.Ticks() == b.Ticks() && a.OffsetMinutes() == b.OffsetMinutes();
    }
    static bool Same(const engine::GameRandom& a, const engine::GameRandom& b) { return a.State() == b.State(); }
    template <class V>
    static bool Same(const std::map<int, V>& a, const std::map<int, V>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return x.first == y.first && Same(x.second, y.second);
               });
    }
    template <class V>
    static bool Same(const std::optional<V>& a, const std::optional<V>& b) {
        return a.has_value() == b.has_value() && (!a || Same(*a, *b));
    }
    static bool Same(const StoreListing& a, const StoreListing& b) {
        return SameMembers(a, b, [](auto& listing, auto& v) { VisitListing(listing, v); });
    }
    static bool Same(const FlashSaleItem& a, const FlashSaleItem& b) {
        return SameMembers(a, b, [](auto& sale, auto& v) { VisitSale(sale, v); });
    }
    // Compares the members the document holds, walked with the writer's own list.
    template <class Record, class Visit>
    static bool SameMembers(const Record& a, const Record& b, Visit visit) {
        std::array<const void*, 16> members{};
        std::size_t count = 0;
        auto collect = [&](const char*, const auto& member) {
            if (count < members.size()) {
                members[count] = &member;
            }
            ++count;
        };
        visit(a, collect);
        if (count > members.size()) {
            return false;
        }
        bool same = true;
        std::size_t index = 0;
        auto compare = [&](const char*, const auto& member) {
            using T = std::decay_t<decltype(member)>;
            same = same && Same(*static_cast<const T*>(members[index]), member);
            ++index;
        };
        visit(b, compare);
        return same;
    }

    // A copy of the record's fields as the last document has them; the addresses point into it.
    PlayerData _last;
    std::vector<void*> _fields;
    std::vector<Span> _spans;
    // For a map member, its entries as the last document has them, in key order.
    std::vector<std::vector<Entry>> _entries;
    std::vector<Entry> _entriesScratch;
    // Whether each member has a text in the last document: bytes rather than bits, since every
    // save reads each of them.
    std::vector<char> _known;
    std::string _doc;
    // Room for the next document, kept from the one before last.
    std::string _next;
};

PlayerData::SavedTextsSlot::SavedTextsSlot() = default;
PlayerData::SavedTextsSlot::SavedTextsSlot(const SavedTextsSlot&) {}
PlayerData::SavedTextsSlot& PlayerData::SavedTextsSlot::operator=(const SavedTextsSlot&) { return *this; }
PlayerData::SavedTextsSlot::~SavedTextsSlot() = default;

const std::string& PlayerData::WriteDocument() const {
    if (!_saved.texts) {
        _saved.texts = std::make_unique<SavedTexts>();
    }
    return _saved.texts->Write(*this);
}

std::string PlayerData::ToJson() const { return WriteDocument(); }

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string& error,
                                               std::vector<std::string>* faults, bool* hasRandomState) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Syntax errors and numbers past the double range ("1e999") alike: the text cannot
        // be read whole, so none of it is taken.
        error = e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = std::string("expected an object, found ") + root.type_name();
        return std::nullopt;
    }
    PlayerData d;
    std::vector<std::string> found;
    Reader reader(root, found);
    VisitFields(d, reader);
    if (faults != nullptr) {
        *faults = std::move(found);
    }
    if (hasRandomState != nullptr) {
        *hasRandomState = root.contains("RandomState");
    }
    return d;
}

void PlayerData::TakeLegacyMoney() {
    const OLD_LocalData legacy(*_settings, _log);
    LifetimeEarnings = legacy.LifetimeSavings();
    StoredBalance = legacy.StoredBalance();
    LastPauseBalance = legacy.LastPauseBalance();
}

void PlayerData::Load() {
    if (_settings == nullptr) {
        return;
    }
    std::string text;
    std::string error;
    const auto type = _settings->TypeOf(KEY);
    if (type && *type != engine::ISettings::ValueType::String) {
        text = engine::SettingsBackup::StoredText(*_settings, KEY);
        error = "stored as a number, not as a document";
    } else {
        text = _settings->GetString(KEY);
    }

    std::optional<PlayerData> stored;
    std::vector<std::string> faults;
    bool hasRandomState = false;
    if (!text.empty() && error.empty()) {
        stored = FromJson(text, error, &faults, &hasRandomState);
    }
    engine::ISettings* settings = _settings;
    engine::LogWriter* log = _log;
    // The generator this record was made with goes on unless the document holds a state of its
    // own: a new player, or a document from before the generator was saved, must not start
    // from the one state every unseeded record shares.
    const engine::GameRandom fresh = Random;
    if (!text.empty() && (!stored || !faults.empty())) {
        // The text is kept whole before anything of it is dropped, so a person can still
        // recover what the game could not read.
        const std::string backupKey = engine::SettingsBackup::Keep(*_settings, KEY, text);
        if (_log != nullptr) {
            if (!stored) {
                _log->Write("PlayerData: the document under \"" + std::string(KEY) + "\" could not be read (" +
                            engine::LogText::Quote(error, 300) + "); it is kept under \"" + backupKey +
                            "\" and play starts from a new record.");
            }
            // A damaged map can hold any number of bad entries; past a few the count says enough.
            constexpr std::size_t MaxFaultLines = 20;
            for (std::size_t i = 0; i < faults.size() && i < MaxFaultLines; ++i) {
                _log->Write("PlayerData: " + faults[i] +
                            "; that field starts from a new record's value, the rest is "
                            "loaded and the document is kept under \"" +
                            backupKey + "\".");
            }
            if (faults.size() > MaxFaultLines) {
                _log->Write("PlayerData: " + std::to_string(faults.size() - MaxFaultLines) +
                            " more members or entries could not be read; the document is kept under \"" + backupKey +
                            "\".");
            }
        }
    }
    if (!stored) {
        *this = PlayerData();
        Random = fresh;
        _settings = settings;
        _log = log;
        TakeLegacyMoney();
        LocalDataPorted = true;
        MendOutOfRange();
        return;
    }

    const bool ported = stored->LocalDataPorted;
    *this = std::move(*stored);
    if (!hasRandomState) {
        Random = fresh;
        // The record taken from the document is unbound: the log is the one saved aside above.
        if (log != nullptr) {
            log->Write("PlayerData: the stored document holds no \"RandomState\"; draws go on from a new sequence.");
        }
    }
    _settings = settings;
    _log = log;
    TempMultiplier = 1.0;
    if (!ported) {
        TakeLegacyMoney();
        LocalDataPorted = true;
    }
    if (ResearchedGenerators.empty()) {
        ResearchedGenerators = NewResearchedGenerators();
    }
    MendOutOfRange();
}

void PlayerData::MendOutOfRange() {
    const auto report = [this](const std::string& name, double was, double now) {
        if (_log != nullptr) {
            _log->Write("PlayerData: \"" + name + "\" holds " + OLD_LocalData::FormatDecimal(was) +
                        ", which is out of range; it is " + OLD_LocalData::FormatDecimal(now) + " from now on.");
        }
    };
    // Money and investors cannot be below nothing; an infinite balance stays, as it ends the game.
    const auto amount = [&](const char* name, double& value) {
        if (std::isnan(value) || value < 0.0) {
            report(name, value, 0.0);
            value = 0.0;
        }
    };
    // A multiplier of 0, below 0 or not finite would stop, reverse or blow up every amount
    // it touches; 1 is what a record that never had one holds.
    const auto factor = [&](const std::string& name, auto& value) {
        if (!(std::isfinite(value) && value > 0)) {
            report(name, static_cast<double>(value), 1.0);
            value = 1;
        }
    };
    const auto factors = [&](const char* name, auto& map) {
        for (auto& [id, value] : map) {
            factor(std::string(name) + "." + std::to_string(id), value);
        }
    };
    amount("StoredBalance", StoredBalance);
    amount("LifetimeEarnings", LifetimeEarnings);
    amount("LastPauseBalance", LastPauseBalance);
    amount("Investors", Investors);
    // A count below nothing would index before the first price of an item's table.
    const auto counts = [&](const char* name, std::map<int, int>& map) {
        for (auto& [id, count] : map) {
            if (count < 0) {
                report(std::string(name) + "." + std::to_string(id), count, 0.0);
                count = 0;
            }
        }
    };
    counts("OwnedGenerators", OwnedGenerators);
    counts("ProfitUpgradeLevel", ProfitUpgradeLevel);
    counts("SpeedUpgradeLevel", SpeedUpgradeLevel);
    factor("GlobalProfitMultiplier", GlobalProfitMultiplier);
    factor("GlobalSpeedMultiplier", GlobalSpeedMultiplier);
    factor("PermanentProfitMultiplier", PermanentProfitMultiplier);
    factor("PermanentSpeedMultiplier", PermanentSpeedMultiplier);
    factors("TimeMultipliers", TimeMultipliers);
    factors("ProfitMultipliers", ProfitMultipliers);
    factors("PermanentTimeMultipliers", PermanentTimeMultipliers);
    factors("PermanentProfitMultipliers", PermanentProfitMultipliers);
    factors("Efficiencies", Efficiencies);
    factors("Speeds", Speeds);
    if (!(std::isfinite(InvestorEffectiveness) && InvestorEffectiveness >= 0.0f)) {
        const float fresh = PlayerData().InvestorEffectiveness;
        report("InvestorEffectiveness", InvestorEffectiveness, fresh);
        InvestorEffectiveness = fresh;
    }
}

void PlayerData::Save() {
    if (_settings == nullptr) {
        return;
    }
    if (_saveClock) {
        BalanceSavedAt = _saveClock();
    }
    _lateSave.Wait(*this, *_settings);
    _settings->FlushSoon();
}

PlayerData::~PlayerData() { _lateSave.Settle(); }

PlayerData::LateSave::LateSave(const LateSave& other) : LateText(other) { const_cast<LateSave&>(other).Settle(); }

PlayerData::LateSave& PlayerData::LateSave::operator=(const LateSave& other) {
    Settle();
    const_cast<LateSave&>(other).Settle();
    return *this;
}

void PlayerData::LateSave::Wait(const PlayerData& owner, engine::ISettings& store) {
    _owner = &owner;
    WaitIn(store, KEY);
}

const std::string& PlayerData::LateSave::Text() const { return _owner->WriteDocument(); }

void PlayerData::Reset() {
    OwnedGenerators.clear();
    HiredManagers.clear();
    HiredManagerType.clear();
    Efficiencies.clear();
    Speeds.clear();
    ProfitUpgradeLevel.clear();
    SpeedUpgradeLevel.clear();
    CompletedAchievements.clear();
    EarnedBadges.clear();
    BoughtUpgrades.clear();
    // A new run starts from the multipliers bought for good.
    TimeMultipliers = PermanentTimeMultipliers;
    ProfitMultipliers = PermanentProfitMultipliers;
    GlobalProfitMultiplier = 1.0;
    GlobalSpeedMultiplier = 1.0;
    AchiPoints = 0;
    InvestorEffectiveness = 0.01f;
    Save();
}

}  // namespace fe
