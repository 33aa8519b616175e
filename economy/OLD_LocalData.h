#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ISettings.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe {

// The earlier layout, in which the three money values were single stored keys holding
// decimal text. Only the player record's first load still reads them, to take them over.
class OLD_LocalData {
public:
    static constexpr const char* StoredBalanceKey = "BIGINT_BALANCE";
    static constexpr const char* LifetimeSavingsKey = "LIFETIME_SAVINGS";
    static constexpr const char* LastPauseBalanceKey = "LastPauseBalance";

    // log, if given, receives one line for each stored text that is not a number.
    explicit OLD_LocalData(engine::ISettings& settings, engine::LogWriter* log = nullptr);

    // A text that is not a number counts as absent and gives the default.
    double StoredBalance() const;     // default 4
    double LifetimeSavings() const;   // default 0
    double LastPauseBalance() const;  // default 0

    // Decimal text as older builds wrote it: an optional sign, a point or (in cultures
    // that use it) a comma, an exponent, or "Infinity", "-Infinity", "NaN".
    static std::optional<double> ParseDecimal(std::string_view text);
    static std::string FormatDecimal(double value);

private:
    double Read(const char* key, double defaultValue) const;

    engine::ISettings& _settings;
    engine::LogWriter* _log;
};

}  // namespace fe
