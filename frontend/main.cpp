/*
 * Parses the command line, resolves the data folder and takes its lock, then runs one of three
 * modes: showing the due reminders, the desktop window or the headless driver. The lock comes
 * before the choice of mode and is held until main returns, so it covers the whole run. Problems
 * are told on stderr, and the exit code tells them apart: 1 for an exception, 2 for an unusable
 * clock or script, 3 for a folder that could not be locked.
 */
#include <CLI/CLI.hpp>

#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "engine/DataFolder.h"
#include "engine/DataFolderLock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "frontend/headless/Driver.h"
#include "platform/ClosedGameDelivery.h"
#include "platform/SystemClock.h"
#include "scenes/ArtCatalog.h"
#ifdef FE_HAVE_DESKTOP
#include "frontend/desktop/DesktopApp.h"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Fare Empire: an idle transport tycoon"};
    bool headless = false;
    std::string dataDir;
    std::string script;
    std::string clock;
    bool verbose = false;
    bool deliverReminders = false;
    app.add_flag("--headless", headless, "Run without a window under the automation driver (commands on stdin)");
    auto* dataDirOption = app.add_option(
        "--data-dir", dataDir, "Folder for the stored settings and logs (default: $XDG_DATA_HOME/fare-empire)");
    app.add_option("--script", script, "Read driver commands from this file instead of stdin");
    app.add_option("--clock", clock, "Start the device clock at this ISO 8601 date-time (headless)");
    app.add_flag("--verbose", verbose, "Echo the game's log to stderr");
    app.add_flag(fe::platform::ClosedGameDelivery::Option, deliverReminders,
                 "Show the reminders that are due as desktop notifications and exit (the game's timer runs this)");
    // The macro returns from main by itself on a parse error or a help request, so nothing below
    // has touched the data folder by then.
    CLI11_PARSE(app, argc, argv);

    try {
        // An option given empty is a mistake to report, not a wish for the default folder.
        const auto folder = fe::engine::DataFolder::Resolve(dataDirOption->count() > 0 ? std::optional(dataDir)
                                                                                       : std::nullopt);
        std::string lockProblem;
        // Keep this in a named variable of the try block: a temporary would be gone at the end of
        // the statement, long before the chosen mode has finished.
        const auto lock = fe::engine::DataFolderLock::Acquire(folder, lockProblem);
        // This must stay ahead of the general lock test below, since failing to get the lock ends
        // this mode with 0 and not with 3.
        if (deliverReminders) {
            // A running game shows its reminders itself; the closed game's timer found it open.
            if (!lock) {
                std::cout << "fare-empire: the game is running and shows its own reminders\n";
                return 0;
            }
            fe::engine::Log log;
            if (verbose) {
                log.SetEcho([](const std::string& line) { std::cerr << line << '\n'; });
            }
            const fe::platform::SystemClock deviceClock;
            const int shown = fe::platform::ClosedGameDelivery::Run(folder, fe::ArtCatalog::FindAssetDir() / "pictures",
                                                                    deviceClock, log);
            std::cout << "fare-empire: " << shown << (shown == 1 ? " reminder" : " reminders") << " shown\n";
            return 0;
        }
        if (!lock) {
            std::cerr << "fare-empire: " << lockProblem << '\n';
            return 3;
        }
#ifdef FE_HAVE_DESKTOP
        // In a build without the desktop frontend this branch is gone, and the driver runs whether
        // or not --headless was given.
        if (!headless) {
            return fe::DesktopApp::Run(folder, verbose);
        }
#endif
        fe::Driver::Options options;
        options.dataFolder = folder;
        options.echoLog = verbose;
        // Only the driver path reads the clock option, so the other two modes ignore even a
        // malformed value.
        if (!clock.empty()) {
            options.clockStart = fe::engine::DateTime::ParseIso8601(clock);
            if (!options.clockStart) {
                std::cerr << "fare-empire: --clock needs an ISO 8601 date-time such as 2026-12-23T10:00:00+01:00\n";
                return 2;
            }
        }
        fe::Driver driver(options);
        if (!script.empty()) {
            std::ifstream in(script);
            if (!in) {
                std::cerr << "fare-empire: cannot read the script " << script << '\n';
                return 2;
            }
            return driver.Run(in, std::cout);
        }
        return driver.Run(std::cin, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "fare-empire: " << e.what() << '\n';
        return 1;
    }
}
