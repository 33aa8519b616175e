/*
 * Turns the command line into the simulator's options, plays one run and prints its summary to
 * stdout. Settings are checked first, then the data folder and the CSV file are made ready, and
 * only then does the run start. Messages about failures go to stderr, so stdout carries the
 * summary alone. An unknown strategy, a refused folder or an unwritable CSV path ends with code 2,
 * an exception caught during setup or play with code 1.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "frontend/sim/DataFolderCopy.h"
#include "frontend/sim/PlotWriter.h"
#include "frontend/sim/ProgressBar.h"
#include "frontend/sim/Simulator.h"

int main(int argc, char** argv) {
    CLI::App app{"Fare Empire economy simulator: plays the game without a window and reports its pacing"};
    std::string strategy = "greedy";
    double hours = 24.0;
    unsigned seed = 1;
    std::string from;
    std::string csv;
    std::string plot;
    double checkEvery = 10.0;
    double frame = 1.0;
    bool verbose = false;
    app.add_option("--strategy", strategy, "How the player plays: greedy or idle")->capture_default_str();
    app.add_option("--hours", hours, "Hours of game time to play")->check(CLI::PositiveNumber)->capture_default_str();
    app.add_option("--seed", seed,
                   "Seed of the player's own choices (the idle player's visit times) and of the game's draws")
        ->capture_default_str();
    app.add_option("--from", from, "Play on from a copy of this stored data folder (it is never changed)");
    app.add_option("--csv", csv, "Write the run's samples and purchases to this CSV file");
    app.add_option("--plot", plot, "Draw the run into this picture (.png or .svg) with gnuplot");
    app.add_option("--check-every", checkEvery, "Minutes between two visits of the idle player")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--frame", frame, "Longest frame in seconds")->check(CLI::Range(0.001, 1.0))->capture_default_str();
    app.add_flag("--verbose", verbose, "Echo the game's log to stderr");
    // The macro returns from main by itself when parsing stops, as for --help or a value outside
    // its range, so the lines below see only accepted options.
    CLI11_PARSE(app, argc, argv);

    fe::sim::Simulator::Options options;
    if (!fe::sim::Simulator::ParseStrategy(strategy, options.strategy)) {
        std::cerr << "fare-empire-sim: unknown strategy \"" << strategy << "\"; use greedy or idle\n";
        return 2;
    }
    try {
        // Declared outside the lambda that holds the simulator, so the folder object outlives the
        // simulator playing in its path.
        std::unique_ptr<fe::sim::DataFolderCopy> folder;
        if (from.empty()) {
            folder = fe::sim::DataFolderCopy::Empty();
        } else {
            std::string error;
            folder = fe::sim::DataFolderCopy::Of(from, error);
            if (!folder) {
                std::cerr << "fare-empire-sim: refusing --from: " << error << "; nothing was played or changed\n";
                return 2;
            }
        }
        std::ofstream csvOut;
        if (!csv.empty()) {
            // Opened before the run, so a bad path is reported at once rather than after hours of
            // game time. An existing file is emptied here, even if the run then throws.
            csvOut.open(csv, std::ios::binary | std::ios::trunc);
            if (!csvOut) {
                std::cerr << "fare-empire-sim: cannot write the CSV file " << csv << '\n';
                return 2;
            }
        }

        fe::sim::ProgressBar bar(stderr);
        options.hours = hours;
        options.seed = seed;
        options.dataFolder = folder->Path();
        options.checkEveryMinutes = checkEvery;
        options.maxFrameSeconds = frame;
        options.echoLog = verbose;
        // Without a bar the callback stays empty, its default in Options.
        if (bar.Enabled()) {
            options.progress = [&bar](double done) { bar.Show(done); };
        }
        const auto started = std::chrono::steady_clock::now();
        // The simulator lives only inside this lambda, so it is destroyed before the time is taken
        // and the summary printed. wall_seconds therefore covers the run, the CSV, the plot and
        // the teardown, but not the preparing of the data folder.
        auto summary = [&] {
            fe::sim::Simulator simulator(options);
            simulator.Run();
            if (csvOut.is_open()) {
                simulator.Record().WriteCsv(csvOut);
                csvOut.close();
            }
            if (!plot.empty()) {
                std::string error;
                // A failed plot is only reported: the summary is still printed and the exit code
                // stays 0.
                if (!fe::sim::PlotWriter::Write(simulator.Record(), plot, error)) {
                    std::cerr << "fare-empire-sim: no plot: " << error << '\n';
                }
            }
            return simulator.Record().Summary(simulator.SimulatedSeconds());
        }();
        summary["wall_seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << summary.dump() << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "fare-empire-sim: " << e.what() << '\n';
        return 1;
    }
}
