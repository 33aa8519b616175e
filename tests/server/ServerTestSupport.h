#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/BoardRanks.h"
#include "server/IStorage.h"

namespace fe::server::test {

// Runs a command to its end with its output in logFile; returns its exit status (-1 when it
// could not start).
int RunCommand(const std::vector<std::string>& argv, const std::string& logFile);

// A service process started on 127.0.0.1 with port 0; it prints its port first, which is read
// here, so nothing waits on a clock. The destructor stops it with SIGTERM.
class ServiceProcess {
public:
    ServiceProcess(const std::string& db, const std::string& cert, const std::string& key);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int Port() const { return _port; }
    // Sends SIGTERM and returns the exit status.
    int Stop();

private:
    pid_t _pid = -1;
    int _port = -1;
};

// A self-signed certificate for 127.0.0.1, made once per test process with openssl.
struct TestCertificate {
    std::string Cert;
    std::string Key;
    static const TestCertificate& Get();
};

// A PostgreSQL server of the tests' own, on a unix socket in a temporary folder, started on
// first use and stopped when the test process ends. Never a system cluster. As root it runs
// as the package's postgres user, since PostgreSQL refuses to run as root.
class ThrowawayPostgres {
public:
    // Null, with the reason, when PostgreSQL is not installed or did not start.
    static ThrowawayPostgres* Get(std::string& whyNot);
    // A fresh, empty database's address, as --db takes it.
    std::string NewDatabase();
    ~ThrowawayPostgres();

private:
    ThrowawayPostgres() = default;
    std::filesystem::path _dir;
    std::filesystem::path _bin;
    std::vector<std::string> _asUser;
    int _databases = 0;
    bool _started = false;
};

// The storage under test, opened on a fresh file or database; null with a reason to skip.
// blockRows is how many rows the board's rank blocks hold, small to make the tests split them.
std::unique_ptr<IStorage> OpenBackend(const std::string& backend, const std::filesystem::path& dir, std::string& db,
                                      std::string& whyNot, std::int64_t blockRows = BoardRanks::DefaultBlockRows);

// Runs SQL straight on a storage's file or database, as an operator or an older service would;
// the reason when it fails.
std::string RunSql(const std::string& db, const std::string& sql);

}  // namespace fe::server::test
