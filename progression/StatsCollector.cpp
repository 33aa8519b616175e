#include "progression/StatsCollector.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SettingsBackup.h"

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

void StatsCollector::Bind(engine::ISettings& settings, engine::Log& log) {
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
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    for (const auto& [name, value] : Stats) {
        stats[name] = ToNumber(value);
    }
    nlohmann::ordered_json doc;
    doc["Stats"] = std::move(stats);
    return doc.dump();
}

void StatsCollector::Load() {
    Stats.clear();
    if (!_settings) {
        return;
    }
    const std::string text = _settings->TypeOf(KEY) == engine::ISettings::ValueType::String ? _settings->GetString(KEY) : "";
    if (text.empty()) {
        if (_settings->HasKey(KEY) && _log) {
            _log->Write(std::string("Stored statistics under \"") + KEY + "\" are not text; counters start empty");
        }
        return;
    }
    std::string problem;
    std::map<std::string, double> loaded;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = "not valid JSON";
    } else if (!doc.is_object() || !doc.contains("Stats") || !doc["Stats"].is_object()) {
        problem = "no \"Stats\" object";
    } else {
        for (const auto& [name, value] : doc["Stats"].items()) {
            double v = 0;
            if (!FromNumber(value, v)) {
                problem = "\"" + name + "\" is not a number";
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
    Stats = std::move(loaded);
}

void StatsCollector::Save() {
    if (_settings) {
        _settings->SetString(KEY, ToJson());
    }
}

double StatsCollector::Get(const std::string& key) const {
    auto it = Stats.find(key);
    return it == Stats.end() ? 0.0 : it->second;
}

void StatsCollector::Set(const std::string& key, double value) {
    Stats[key] = value;
    Save();
}

}  // namespace fe
