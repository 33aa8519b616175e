#include "progression/StatsCollector.h"

#include <cmath>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/LogText.h"
#include "engine/LogWriter.h"
#include "engine/SettingsBackup.h"
#include "progression/Stats.h"

namespace fe {

std::atomic<StatsCollector*> StatsCollector::_instance{nullptr};
std::unique_ptr<StatsCollector> StatsCollector::_owned;
std::mutex StatsCollector::_lock;

StatsCollector& StatsCollector::Instance() {
    StatsCollector* p = _instance.load(std::memory_order_acquire);
    if (!p) {
        std::lock_guard guard(_lock);
        p = _instance.load(std::memory_order_relaxed);
        if (!p) {
            _owned = std::make_unique<StatsCollector>();
            p = _owned.get();
            _instance.store(p, std::memory_order_release);
        }
    }
    return *p;
}

void StatsCollector::ResetInstance() {
    std::lock_guard guard(_lock);
    _instance.store(nullptr, std::memory_order_release);
    _owned.reset();
}

void StatsCollector::Bind(engine::ISettings& settings, engine::LogWriter& log) {
    _settings = &settings;
    _log = &log;
}

namespace {

// Counters are plain numbers; the non-finite ones are written as text so the document stays valid JSON.
nlohmann::json ToNumber(double v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v > 0 ? "Infinity" : "-Infinity";
    }
    return v;
}

bool FromNumber(const nlohmann::json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") {
            out = std::nan("");
            return true;
        }
        if (s == "Infinity" || s == "-Infinity") {
            out = s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string StatsCollector::ToJson() const {
    // Each counter's text is kept from the last save and only a changed counter is written
    // anew, so a save costs a copy of the text rather than formatting every counter again.
    std::string out;
    // Room for the last document's length, so the copies do not grow the text step by step.
    out.reserve(_documentSize + 16);
    out += "{\"Stats\":{";
    auto written = _written.begin();
    bool first = true;
    for (const auto& [name, value] : Stats) {
        // The counters of the last save are mostly the counters of this one, in the same
        // order: one comparison of names finds the next, and only a name gone is passed over.
        bool found = written != _written.end() && written->first == name;
        if (!found) {
            while (written != _written.end() && written->first < name) {
                written = _written.erase(written);
            }
            found = written != _written.end() && written->first == name;
        }
        const bool same = found &&
                          (written->second.value == value || (std::isnan(value) && std::isnan(written->second.value)));
        if (!same) {
            if (found) {
                // A counter that moved keeps the text of its name: only the number is written anew.
                Written& counter = written->second;
                counter.value = value;
                counter.text.resize(counter.nameSize);
                counter.text += ToNumber(value).dump();
            } else {
                std::string text = nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                text += ':';
                const std::size_t nameSize = text.size();
                text += ToNumber(value).dump();
                written = _written.emplace_hint(written, name, Written{value, std::move(text), nameSize});
            }
        }
        if (!first) {
            out += ',';
        }
        first = false;
        out += written->second.text;
        ++written;
    }
    _written.erase(written, _written.end());
    out += "}}";
    _documentSize = out.size();
    return out;
}

void StatsCollector::Load() {
    ++_revision;
    Stats.clear();
    _written.clear();
    _refusedReported = false;
    if (!_settings) {
        return;
    }
    if (const auto backup = engine::SettingsBackup::KeepIfNot(*_settings, KEY, engine::ISettings::ValueType::String)) {
        if (_log) {
            _log->Write(std::string("Stored statistics under \"") + KEY + "\" are not text; counters start empty and " +
                        "the value is kept under \"" + *backup + "\"");
        }
        return;
    }
    const std::string text = _settings->GetString(KEY);
    if (text.empty()) {
        return;
    }
    std::string problem;
    std::map<std::string, double> loaded;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, false);
    } catch (const nlohmann::json::exception&) {
        doc = nlohmann::json::value_t::discarded;
    }
    if (doc.is_discarded()) {
        problem = "not valid JSON";
    } else if (!doc.is_object() || !doc.contains("Stats") || !doc["Stats"].is_object()) {
        problem = "no \"Stats\" object";
    } else {
        for (const auto& [name, value] : doc["Stats"].items()) {
            double v = 0;
            if (!FromNumber(value, v)) {
                problem = engine::LogText::Quote(name) + " is not a number";
                break;
            }
            loaded[name] = v;
        }
    }
    if (!problem.empty()) {
        const std::string backup = engine::SettingsBackup::Keep(*_settings, KEY, text);
        if (_log) {
            _log->Write(std::string("Stored statistics under \"") + KEY + "\" are damaged (" + problem +
                        "); counters start empty and the damaged text is kept under \"" + backup + "\"");
        }
        return;
    }
    if (loaded.size() > MaxNames) {
        // The game's own counters are kept first; the whole text waits under the backup key.
        std::map<std::string, double> kept;
        for (const char* name : fe::Stats::All) {
            if (const auto it = loaded.find(name); it != loaded.end()) {
                kept.insert(loaded.extract(it));
            }
        }
        for (auto it = loaded.begin(); it != loaded.end() && kept.size() < MaxNames;) {
            kept.insert(loaded.extract(it++));
        }
        const std::string backup = engine::SettingsBackup::Keep(*_settings, KEY, text);
        if (_log) {
            _log->Write(std::string("Stored statistics under \"") + KEY + "\" hold " +
                        std::to_string(kept.size() + loaded.size()) + " names, more than the " +
                        std::to_string(MaxNames) +
                        " kept; the first are counted on and the whole text is kept under \"" + backup + "\"");
        }
        loaded = std::move(kept);
    }
    Stats = std::move(loaded);
}

void StatsCollector::Save() {
    if (_settings) {
        WaitIn(*_settings, KEY);
    }
}

StatsCollector::~StatsCollector() { SettleNow(); }

const std::string& StatsCollector::Text() const {
    _document = ToJson();
    return _document;
}

double StatsCollector::Get(const std::string& key) const {
    auto it = Stats.find(key);
    return it == Stats.end() ? 0.0 : it->second;
}

void StatsCollector::Set(const std::string& key, double value) {
    const auto it = Stats.find(key);
    if (it != Stats.end()) {
        it->second = value;
    } else if (Stats.size() < MaxNames) {
        Stats.emplace(key, value);
    } else {
        // A full table would make every later save cost more; the name is refused instead,
        // said once per run so that a caller making names in a loop cannot flood the log.
        if (!_refusedReported && _log) {
            _log->Write(std::string("Statistics hold ") + std::to_string(MaxNames) + " names already; " +
                        engine::LogText::Quote(key) + " and any further new name are not counted");
        }
        _refusedReported = true;
        return;
    }
    ++_revision;
    Save();
}

}  // namespace fe
