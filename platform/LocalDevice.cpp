/*
 * Gives the game its device identifier, a coarse network state and a way to open web addresses.
 * The constructor reads the identifier from the data folder, or makes and stores a new one, so
 * that it stays the same between runs. Reachability looks at the network interfaces unless a state
 * is forced, and OpenUrl checks an address before it hands it to xdg-open and waits for the
 * result.
 */
#include "platform/LocalDevice.h"

#include "engine/DataFolder.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/LogWriter.h"

extern char** environ;

namespace fe::platform {

namespace {

// Four 32-bit random values, each written as eight hex digits from the top down, give the 32
// digits IsHexId expects. Going digit by digit keeps leading zeros: 0x1F becomes 0000001f.
std::string NewIdentifier() {
    std::random_device rd;
    std::ostringstream out;
    for (int i = 0; i < 4; ++i) {
        out << std::hex;
        const unsigned v = rd();
        for (int shift = 28; shift >= 0; shift -= 4) {
            out << ((v >> shift) & 0xF);
        }
    }
    return out.str();
}

bool IsHexId(const std::string& s) {
    if (s.size() != 32) {
        return false;
    }
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace

LocalDevice::LocalDevice(const std::filesystem::path& dataFolder, engine::LogWriter& log, Opener opener)
    : _log(log), _opener(opener) {
    const auto file = dataFolder / "device-id";
    engine::DataFolder::MakePrivate(file);
    std::ifstream in(file);
    std::getline(in, _id);
    // An empty first line, as on a first run, leads to a new identifier without the damage
    // message.
    if (!IsHexId(_id)) {
        if (!_id.empty()) {
            _log.Write("Device identifier in " + file.string() + " is damaged; a new one is made");
        }
        _id = NewIdentifier();
        std::ofstream out(file, std::ios::trunc);
        out << _id << '\n';
        if (!out) {
            _log.Write("Device identifier cannot be stored in " + file.string());
        }
    }
}

engine::InternetReachability LocalDevice::Reachability() const {
    if (_override) {
        return _forced;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return engine::InternetReachability::NotReachable;
    }
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface can be listed without an address. Loopback is left out because it can be up
        // with no network at all.
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up ? engine::InternetReachability::ReachableViaLocalAreaNetwork : engine::InternetReachability::NotReachable;
}

bool LocalDevice::IsOpenableAddress(const std::string& url) {
    static constexpr std::string_view scheme = "https://";
    // The <= also refuses the bare scheme with nothing after it.
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) {
        return false;
    }
    for (unsigned char c : url) {
        // Control characters and blanks never belong in an address handed to another program.
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool LocalDevice::OpenUrl(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        _log.Write("Refused to open an address that is not https: " + url.substr(0, 200));
        return false;
    }
    // Record mode starts no program, but it comes after the check, so a refused address still
    // returns false.
    if (_opener == Opener::Record) {
        return true;
    }
    // The address goes to the opener as one argument, never through a shell.
    std::array<char*, 3> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        _log.Write("The system's opener (xdg-open) could not be started for " + url);
        return false;
    }
    // The opener detaches quickly; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    // An opener ended by a signal has no exit code and counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace fe::platform
