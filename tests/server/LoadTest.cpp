/*
 * Starts the service as child processes and talks to it over TLS. One test sends it malformed,
 * misdirected and oversized requests and checks how each is refused. The load tests put two
 * single-use codes in a database, start one or three services on it, and fire a thousand
 * redemptions of each code at the same moment. The answers are then counted: exactly one may
 * succeed, the rest must say the code is used, and no request may be lost.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "server/StorageFactory.h"
#include "support/TempDir.h"

namespace fe::server::test {
namespace {

constexpr int Requests = 1000;

// Answers by the Status in their body: 0 is ok, 1 is already used, and a higher value is other.
// Transport counts the requests that left no usable Status.
struct Tally {
    int ok = 0, alreadyUsed = 0, other = 0, transport = 0;
};

// Fires every redemption at once, one connection each, spread over the service processes.
Tally Fire(const std::vector<int>& ports, const std::string& code, bool oneDevice) {
    const auto& cert = TestCertificate::Get();
    // Every slot starts at -1, so a failed connection, an HTTP status other than 200 or a body
    // without an integer Status ends up in transport. Each thread writes only its own slot, so no
    // lock is needed.
    std::vector<int> statuses(Requests, -1);
    std::latch start(Requests);
    std::vector<std::thread> clients;
    clients.reserve(Requests);
    for (int i = 0; i < Requests; ++i) {
        clients.emplace_back([&, i] {
            // Requests go round the ports in turn: with three services, requests 0, 1 and 2 go to
            // different ones and request 3 returns to the first.
            httplib::SSLClient client("127.0.0.1", ports[static_cast<std::size_t>(i) % ports.size()]);
            client.set_ca_cert_path(cert.Cert.c_str());
            client.enable_server_certificate_verification(true);
            client.set_connection_timeout(20);
            client.set_read_timeout(20);
            const std::string device = oneDevice ? "the-one-device" : "device-" + std::to_string(i);
            // Holds each thread until all of them have a client ready, so the requests compete for
            // the code. The latch count must equal the number of threads, or they would wait
            // forever.
            start.arrive_and_wait();
            const auto res = client.Get(("/api/promocode/" + code + "/" + device).c_str());
            if (!res || res->status != 200)
                return;
            const auto body = nlohmann::json::parse(res->body, nullptr, false);
            if (body.is_object() && body.contains("Status") && body["Status"].is_number_integer()) {
                statuses[static_cast<std::size_t>(i)] = body["Status"].get<int>();
            }
        });
    }
    for (auto& c : clients)
        c.join();
    Tally t;
    for (int s : statuses) {
        if (s == 0)
            ++t.ok;
        else if (s == 1)
            ++t.alreadyUsed;
        else if (s < 0)
            ++t.transport;
        else
            ++t.other;
    }
    return t;
}

void ExpectOnceOnly(const std::string& db, int processes) {
    std::string error;
    {
        // The inner scope closes this storage before any service opens the same database.
        auto storage = StorageFactory::Open(db, 1, error);
        ASSERT_TRUE(storage) << error;
        ASSERT_TRUE(storage->AddCode({"MANYDEVICES", 50, 1, 0, std::nullopt, false}, 0));
        ASSERT_TRUE(storage->AddCode({"ONEDEVICE", 50, 1, 0, std::nullopt, false}, 0));
    }
    const auto& cert = TestCertificate::Get();
    std::vector<std::unique_ptr<ServiceProcess>> services;
    std::vector<int> ports;
    for (int p = 0; p < processes; ++p) {
        services.push_back(std::make_unique<ServiceProcess>(db, cert.Cert, cert.Key));
        ASSERT_GT(services.back()->Port(), 0);
        ports.push_back(services.back()->Port());
    }
    // Each round has its own code, because the first round uses up the one it fires at. With one
    // device, repeats from the winner itself must also be answered as already used.
    for (const bool oneDevice : {false, true}) {
        const Tally t = Fire(ports, oneDevice ? "ONEDEVICE" : "MANYDEVICES", oneDevice);
        EXPECT_EQ(t.ok, 1) << (oneDevice ? "one device" : "many devices");
        EXPECT_EQ(t.alreadyUsed, Requests - 1);
        EXPECT_EQ(t.other, 0);
        EXPECT_EQ(t.transport, 0);
    }
    for (auto& s : services)
        EXPECT_EQ(s->Stop(), 0);
}

TEST(ServiceOnTheWire, EveryRefusalIsJsonAndOnlyTlsIsSpoken) {
    fe::test::TempDir dir;
    const auto& cert = TestCertificate::Get();
    ServiceProcess service((dir.Path() / "service.db").string(), cert.Cert, cert.Key);
    ASSERT_GT(service.Port(), 0);
    httplib::SSLClient client("127.0.0.1", service.Port());
    // The test certificate is self-signed, so it serves as its own authority.
    client.set_ca_cert_path(cert.Cert.c_str());
    client.enable_server_certificate_verification(true);

    // The library decodes %2F into "/" in its own view of the path; ours keeps it in the segment.
    const auto slash = client.Get("/api/promocode/A%2FB/device");
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->status, 200);
    // No code was added to this fresh database, so 4 is the answer for a code that it does not
    // hold.
    EXPECT_EQ(nlohmann::json::parse(slash->body)["Status"], 4);

    struct Case {
        const char* method;
        std::string target, body;
        int status;
    };
    const Case cases[] = {
        {"GET", "/api/promocode/../x", "", 400},
        {"GET", "/api/promocode/A%00/device", "", 400},
        {"POST", "/api/promocode/A/device", "x", 405},
        {"PUT", "/api/players/p0000000000000000/scores/b", std::string(70 * 1024, 'x'), 413},
    };
    for (const Case& c : cases) {
        const auto res = std::string(c.method) == "GET"    ? client.Get(c.target.c_str())
                         : std::string(c.method) == "POST" ? client.Post(c.target.c_str(), c.body, "text/plain")
                                                           : client.Put(c.target.c_str(), c.body, "text/plain");
        ASSERT_TRUE(res) << c.target.substr(0, 60);
        EXPECT_EQ(res->status, c.status) << c.target.substr(0, 60);
        // With exceptions off, a body that is not JSON parses to a discarded value, for which
        // contains is false: the check fails instead of throwing.
        EXPECT_TRUE(nlohmann::json::parse(res->body, nullptr, false).contains("error")) << res->body;
    }

    // The library answers HEAD with the GET handler; a HEAD must not spend a code.
    const auto head = client.Head("/api/promocode/A/device");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 405);

    httplib::Client plain("127.0.0.1", service.Port());
    plain.set_read_timeout(5);
    const auto refused = plain.Get("/api/promocode/A/device");
    // Either outcome will do: no HTTP answer at all, or one that is not a success.
    EXPECT_TRUE(!refused || refused->status != 200);
    EXPECT_EQ(service.Stop(), 0);
}

TEST(LoadTest, OneSqliteServiceRedeemsASingleUseCodeOnce) {
    fe::test::TempDir dir;
    ExpectOnceOnly((dir.Path() / "service.db").string(), 1);
}

TEST(LoadTest, ThreePostgresServicesRedeemASingleUseCodeOnce) {
    std::string whyNot;
    ThrowawayPostgres* pg = ThrowawayPostgres::Get(whyNot);
    // Only a missing installation skips the test; a server that is installed but does not start
    // fails it below.
    if (!pg && whyNot.find("not installed") != std::string::npos)
        GTEST_SKIP() << whyNot;
    ASSERT_TRUE(pg) << whyNot;
    ExpectOnceOnly(pg->NewDatabase(), 3);
}

}  // namespace
}  // namespace fe::server::test
