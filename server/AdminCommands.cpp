/*
 * Reads the words of a promo-code command, checks them and carries it out on the storage. Run
 * picks the command and handles list and revoke itself, while Add collects the options in a
 * PromoCode, checks how they fit together and stores it once at the end. A wrong option therefore
 * ends the command before anything is stored. Results go to out and complaints to err.
 */
#include "server/AdminCommands.h"

#include <charconv>
#include <limits>
#include <optional>

#include "server/ApiService.h"
#include "server/IsoTime.h"
#include "server/Secrets.h"

namespace fe::server {
namespace {

// Accepts text that is a number from end to end and lies within low and high. "12x" fails because
// parsing stops before the x; empty text, a leading plus and a value too big for 64 bits fail as
// well.
std::optional<std::int64_t> Whole(const std::string& text, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

int AdminCommands::Run(const std::vector<std::string>& args, IStorage& storage, std::int64_t now, std::ostream& out,
                       std::ostream& err) {
    if (args.empty()) {
        err << "codes: expected add, list or revoke\n";
        return 2;
    }
    if (args[0] == "add")
        return Add(args, storage, now, out, err);
    // The argument count is part of the match, so "list extra" falls through to the usage text and
    // status 2.
    if (args[0] == "list" && args.size() == 1) {
        const auto codes = storage.ListCodes();
        if (!codes) {
            err << "codes list: the database could not be read\n";
            return 1;
        }
        for (const auto& c : *codes) {
            out << c.Code << " coins=" << c.Coins << " uses=" << c.Uses << "/"
                << (c.MaxUses ? std::to_string(*c.MaxUses) : std::string("per-device"))
                << " expires=" << (c.ExpiresAt ? IsoTime::Format(*c.ExpiresAt) : std::string("never"))
                << (c.Revoked ? " revoked" : "") << "\n";
        }
        return 0;
    }
    if (args[0] == "revoke" && args.size() == 2) {
        if (!storage.RevokeCode(args[1])) {
            err << "codes revoke: no such code\n";
            return 1;
        }
        out << "revoked " << args[1] << "\n";
        return 0;
    }
    err << "codes: expected add --coins N [--uses N | --per-device] [--expires ISO8601] [--code TEXT], list, "
           "or revoke CODE\n";
    return 2;
}

int AdminCommands::Add(const std::vector<std::string>& args, IStorage& storage, std::int64_t now, std::ostream& out,
                       std::ostream& err) {
    PromoCode code;
    bool perDevice = false;
    std::optional<std::int64_t> uses;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Handled before the check for a value, because this option takes none and may come last.
        if (flag == "--per-device") {
            perDevice = true;
            continue;
        }
        if (i + 1 == args.size()) {
            err << "codes add: " << flag << " needs a value\n";
            return 2;
        }
        // Moves past the value too, so the next round starts at the following option. Whatever
        // comes next is taken as the value, even text that starts with dashes. When an option is
        // repeated, the last one counts.
        const std::string& value = args[++i];
        if (flag == "--coins") {
            const auto coins = Whole(value, 1, MaxCoins);
            if (!coins) {
                err << "codes add: --coins takes a whole number from 1 to " << MaxCoins << "\n";
                return 2;
            }
            code.Coins = *coins;
        } else if (flag == "--uses") {
            uses = Whole(value, 1, std::numeric_limits<std::int64_t>::max());
            if (!uses) {
                err << "codes add: --uses takes a whole number of at least 1\n";
                return 2;
            }
        } else if (flag == "--expires") {
            code.ExpiresAt = IsoTime::Parse(value);
            if (!code.ExpiresAt) {
                err << "codes add: --expires takes an ISO 8601 time such as 2027-01-31T18:00:00Z\n";
                return 2;
            }
        } else if (flag == "--code") {
            // Redeem in ApiService applies the same test, so a code it would turn away as
            // malformed is not stored.
            if (!ApiService::IsAcceptableCode(value)) {
                err << "codes add: --code takes 1 to " << ApiService::MaxCodeBytes
                    << " bytes without control characters\n";
                return 2;
            }
            code.Code = value;
        } else {
            err << "codes add: unknown option " << flag << "\n";
            return 2;
        }
    }
    // --coins accepts nothing below 1, so zero here means that the option was not given.
    if (code.Coins == 0) {
        err << "codes add: --coins N is required\n";
        return 2;
    }
    // Checked after the loop, so the order of the options does not matter. Without it --per-device
    // would win below and the count would be dropped silently.
    if (perDevice && uses) {
        err << "codes add: --uses and --per-device exclude each other\n";
        return 2;
    }
    // A code without either is for one player only.
    code.MaxUses = perDevice ? std::nullopt : std::optional<std::int64_t>(uses.value_or(1));
    // --code refuses empty text, so an empty code means that none was chosen and a random one is
    // made.
    if (code.Code.empty()) {
        const auto random = Secrets::NewCode();
        if (!random) {
            err << "codes add: no randomness for a code\n";
            return 1;
        }
        code.Code = *random;
    }
    if (!storage.AddCode(code, now)) {
        err << "codes add: the code exists already or the database refused it\n";
        return 1;
    }
    out << code.Code << "\n";
    return 0;
}

}  // namespace fe::server
