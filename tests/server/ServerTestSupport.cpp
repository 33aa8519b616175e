/*
 * Runs the programs the server tests depend on and gives the tests one way to reach either
 * database. Commands, services and the PostgreSQL tools are all started through one spawn helper
 * and reaped by one wait helper. The certificate and the PostgreSQL server are made on first use
 * and shared by the rest of the test process, while each request for a PostgreSQL backend gets a
 * database of its own. Failures mostly come back as a reason in a string, so that a test can
 * choose between skipping and failing.
 */
#include "ServerTestSupport.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <sqlite3.h>

#include <pqxx/pqxx>

#include "server/StorageFactory.h"

extern char** environ;

namespace fe::server::test {
namespace {

// Returns the child's pid, or -1 if it could not be started. A negative descriptor leaves that
// stream as the test process has it. The program is looked up on PATH, so bare names such as
// openssl work.
pid_t Spawn(const std::vector<std::string>& argv, int stdoutFd, int stderrFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    // These pointers borrow the strings in argv, which outlive the call; the list must end with a
    // null.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Gives the exit code, or 128 plus the signal number for a killed child, so a death by SIGTERM
// (15) reads as 143 and cannot pass for a clean exit.
int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::filesystem::path TempFolder(const char* name) {
    // mkdtemp overwrites the six X characters in place, so the string holds the real path
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    return pattern;
}

}  // namespace

int RunCommand(const std::vector<std::string>& argv, const std::string& logFile) {
    // Appending lets several commands share one log, as the PostgreSQL setup does. If the log
    // cannot be opened, the command still runs with the streams it inherits.
    const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const pid_t pid = Spawn(argv, log, log);
    if (log >= 0)
        close(log);
    return pid < 0 ? -1 : Wait(pid);
}

ServiceProcess::ServiceProcess(const std::string& db, const std::string& cert, const std::string& key) {
    int out[2];
    if (pipe(out) != 0)
        return;
    // Port 0 lets the system pick a free port, so services can run side by side; the first line on
    // the child's stdout tells which one it got.
    _pid = Spawn({FE_SERVER_EXE, "serve", "--db", db, "--listen", "127.0.0.1:0", "--cert", cert, "--key", key}, out[1],
                 -1);
    // The parent must drop its copy of the write end, or the read below would never see end of
    // file when the service dies before printing a line.
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line.push_back(c);
    close(out[0]);
    _port = line.empty() ? -1 : std::atoi(line.c_str());
}

ServiceProcess::~ServiceProcess() { Stop(); }

int ServiceProcess::Stop() {
    // Makes a second call harmless, as when the destructor follows an explicit Stop. It also keeps
    // -1 away from kill, which would take it to mean every process it may signal.
    if (_pid < 0)
        return -1;
    kill(_pid, SIGTERM);
    const int status = Wait(_pid);
    _pid = -1;
    return status;
}

const TestCertificate& TestCertificate::Get() {
    static const TestCertificate made = [] {
        const auto dir = TempFolder("fare-empire-cert");
        TestCertificate c{(dir / "cert.pem").string(), (dir / "key.pem").string()};
        RunCommand({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", c.Key, "-out", c.Cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                    "subjectAltName=IP:127.0.0.1"},
                   (dir / "openssl.log").string());
        return c;
    }();
    return made;
}

ThrowawayPostgres* ThrowawayPostgres::Get(std::string& whyNot) {
    // The outcome is kept either way: after a failed start, later calls return null with the same
    // reason and do not try again.
    static std::string failure;
    static std::unique_ptr<ThrowawayPostgres> server = []() -> std::unique_ptr<ThrowawayPostgres> {
        std::unique_ptr<ThrowawayPostgres> pg(new ThrowawayPostgres());
        std::error_code ec;
        // With the error code passed in, a missing folder gives an empty loop instead of an
        // exception.
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
            if (std::filesystem::exists(version.path() / "bin" / "initdb"))
                pg->_bin = version.path() / "bin";
        }
        if (pg->_bin.empty()) {
            // Tests search for the words "not installed" to decide on skipping, so they must stay
            // in this message.
            failure = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb); scripts/setup.sh installs it";
            return nullptr;
        }
        pg->_dir = TempFolder("fare-empire-pg");
        // PostgreSQL refuses to run as root, so its tools are then run as the postgres user, who
        // must own the folder because mkdtemp opens it to its owner alone.
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (!user) {
                failure = "running as root, and there is no postgres user to run PostgreSQL as";
                return nullptr;
            }
            if (chown(pg->_dir.c_str(), user->pw_uid, user->pw_gid) != 0) {
                failure = "cannot hand the temporary folder to the postgres user";
                return nullptr;
            }
            pg->_asUser = {"runuser", "-u", "postgres", "--"};
        }
        const std::string data = (pg->_dir / "data").string();
        const std::string log = (pg->_dir / "setup.log").string();
        auto as = [&](std::vector<std::string> argv) {
            argv.insert(argv.begin(), pg->_asUser.begin(), pg->_asUser.end());
            return RunCommand(argv, log);
        };
        if (as({(pg->_bin / "initdb").string(), "-D", data, "-A", "trust", "-U", "fe", "--no-sync"}) != 0) {
            failure = "initdb failed; see " + log;
            return nullptr;
        }
        // The tests check logic, not durability, so the throwaway server skips its syncs.
        const std::string options =
            "-k " + pg->_dir.string() +
            " -c listen_addresses= -c fsync=off -c synchronous_commit=off -c max_connections=200";
        // The -w flag waits until the server is ready, so a database can be created straight away.
        // It listens only on a socket in its own folder, so it cannot clash over a TCP port.
        if (as({(pg->_bin / "pg_ctl").string(), "-D", data, "-l", (pg->_dir / "server.log").string(), "-o", options,
                "-w", "start"}) != 0) {
            failure = "pg_ctl start failed; see " + log;
            return nullptr;
        }
        // Set only after a successful start, so that the destructor of a half-made server removes
        // the folder without trying to stop anything.
        pg->_started = true;
        return pg;
    }();
    whyNot = failure;
    return server.get();
}

std::string ThrowawayPostgres::NewDatabase() {
    const std::string name = "fe_test_" + std::to_string(++_databases);
    pqxx::connection admin("postgresql:///postgres?host=" + _dir.string() + "&user=fe");
    // CREATE DATABASE and DROP DATABASE cannot run inside a transaction block.
    pqxx::nontransaction tx(admin);
    tx.exec("DROP DATABASE IF EXISTS " + name);
    tx.exec("CREATE DATABASE " + name);
    return "postgresql:///" + name + "?host=" + _dir.string() + "&user=fe";
}

ThrowawayPostgres::~ThrowawayPostgres() {
    if (_started) {
        std::vector<std::string> argv = _asUser;
        // An immediate stop skips the orderly shutdown, which is fine for data about to be
        // deleted. It has to come before the folder is removed.
        for (const std::string& a : {(_bin / "pg_ctl").string(), std::string("-D"), (_dir / "data").string(),
                                     std::string("-m"), std::string("immediate"), std::string("stop")}) {
            argv.push_back(a);
        }
        RunCommand(argv, (_dir / "setup.log").string());
    }
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

// Any backend name other than "Postgres" means SQLite. The location is handed back through db so
// that a test can reopen the same database or run SQL on it.
std::unique_ptr<IStorage> OpenBackend(const std::string& backend, const std::filesystem::path& dir, std::string& db,
                                      std::string& whyNot, std::int64_t blockRows) {
    if (backend == "Postgres") {
        ThrowawayPostgres* pg = ThrowawayPostgres::Get(whyNot);
        if (!pg)
            return nullptr;
        db = pg->NewDatabase();
    } else {
        db = (dir / "service.db").string();
    }
    auto storage = StorageFactory::Open(db, 8, whyNot, blockRows);
    if (!storage)
        whyNot = "the storage did not open: " + whyNot;
    return storage;
}

// Returns an empty string on success and the database's own error text otherwise.
std::string RunSql(const std::string& db, const std::string& sql) {
    if (StorageFactory::IsPostgres(db)) {
        try {
            pqxx::connection connection(db);
            pqxx::nontransaction tx(connection);
            tx.exec(sql);
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    sqlite3* file = nullptr;
    std::string error;
    // A failed open usually still yields a handle, which holds the message and must be closed; it
    // is null only when memory ran out. The message is copied before the close frees it.
    if (sqlite3_open(db.c_str(), &file) != SQLITE_OK ||
        sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        error = file ? sqlite3_errmsg(file) : "out of memory";
    sqlite3_close(file);
    return error;
}

}  // namespace fe::server::test
