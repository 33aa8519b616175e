/*
 * Runs the server process or one admin command, after taking --db out of the arguments for both.
 * Options are removed from the argument list as they are read, so what is left over is either an
 * error or the admin command's own input. The exit status is 2 for wrong usage and 1 when the
 * storage, certificate or port fails.
 */
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "server/AdminCommands.h"
#include "server/ApiService.h"
#include "server/HttpsServer.h"
#include "server/StorageFactory.h"

namespace {

using namespace fe::server;

std::int64_t NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr const char* Usage =
    "usage: fare-empire-server serve --db FILE|postgresql://... --listen HOST:PORT --cert FILE --key FILE "
    "[--threads N]\n"
    "       fare-empire-server codes --db FILE|postgresql://... add --coins N [--uses N | --per-device] "
    "[--expires ISO8601] [--code TEXT]\n"
    "       fare-empire-server codes --db ... list\n"
    "       fare-empire-server codes --db ... revoke CODE\n";

// Takes "--name VALUE" out of args; false when the flag is there without a value.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name)
            continue;
        if (i + 1 == args.size())
            return false;
        value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    // A missing flag also counts as success and leaves value alone, which is how the default of 8
    // threads survives.
    return true;
}

int Serve(std::vector<std::string> args, const std::string& db) {
    std::string listen, cert, key, threadsText = "8";
    // Each call removes its pair, so a list that is not empty at the end holds something unknown.
    if (!TakeOption(args, "--listen", listen) || !TakeOption(args, "--cert", cert) || !TakeOption(args, "--key", key) ||
        !TakeOption(args, "--threads", threadsText) || !args.empty() || listen.empty() || cert.empty() || key.empty()) {
        std::cerr << Usage;
        return 2;
    }
    // The last colon splits off the port, so the colons inside "[::1]:8443" stay with the host.
    const auto colon = listen.rfind(':');
    int port = -1;
    std::size_t threads = 0;
    try {
        port = colon == std::string::npos ? -1 : std::stoi(listen.substr(colon + 1));
        threads = std::stoul(threadsText);
    } catch (const std::exception&) {
        // Text that is no number takes the same way out as a port out of range.
        port = -1;
    }
    if (port < 0 || port > 65535 || threads == 0 || threads > 256) {
        std::cerr << "serve: --listen takes HOST:PORT and --threads 1 to 256\n";
        return 2;
    }

    // SIGTERM and SIGINT reach only the thread that waits for them, so no worker is cut short.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit the mask, so this has to come before anything below starts a thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    // Asks for as many connections as there are worker threads.
    auto storage = StorageFactory::Open(db, threads, error);
    if (!storage) {
        std::cerr << "serve: " << error << "\n";
        return 1;
    }
    // The function itself is passed, not one reading, so the service can ask for the time again.
    ApiService service(*storage, NowUnixSeconds);
    HttpsServer server(service, cert, key, HttpsServer::Limits{.Threads = threads});
    if (!server.IsValid()) {
        std::cerr << "serve: the certificate or key could not be loaded\n";
        return 1;
    }
    const int bound = server.Bind(listen.substr(0, colon), port);
    if (bound <= 0) {
        std::cerr << "serve: cannot listen on " << listen << "\n";
        return 1;
    }
    // The port comes first, alone on its line, so whoever started us with port 0 can connect.
    std::printf("%d\n", bound);
    // Output to a pipe is buffered, and without the flush the reader could wait for the port
    // forever.
    std::fflush(stdout);

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool ran = server.Run();
    // When the server ended by itself the stopper still waits; wake it the way a signal would.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The stopper uses server, so it must end before server is destroyed. If a signal had already
    // ended it, its handle is still valid up to this join.
    stopper.join();
    std::cerr << "serve: stopped\n";
    return ran ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || (args[0] != "serve" && args[0] != "codes")) {
        std::cerr << Usage;
        return 2;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    std::string db;
    if (!TakeOption(args, "--db", db) || db.empty()) {
        std::cerr << command << ": --db FILE or --db postgresql://... is required\n";
        return 2;
    }
    if (command == "serve")
        return Serve(std::move(args), db);

    std::string error;
    // An admin command makes do with a single connection.
    auto storage = StorageFactory::Open(db, 1, error);
    if (!storage) {
        std::cerr << "codes: " << error << "\n";
        return 1;
    }
    return AdminCommands::Run(args, *storage, NowUnixSeconds(), std::cout, std::cerr);
}
