#include <benchmark/benchmark.h>

#include <pqxx/pqxx>

#include <string>

#include <fmt/format.h>

#include "BoardPageBench.h"
#include "platform/OnlineServiceIds.h"
#include "server/PostgresStorage.h"
#include "server/ServerTestSupport.h"

namespace {

constexpr int Players = 100000;

// The same board as the SQLite page benchmark, on the shared backend: 100,000 play times past
// 2^31 ms, all different, written straight into the tables as a database kept before rank
// blocks, so the next open cuts it into blocks.
bool FillBoard(const std::string& db) {
    try {
        pqxx::connection connection(db);
        pqxx::work tx(connection);
        tx.exec_params(
            "INSERT INTO players (player_id, token_hash, created_at) "
            "SELECT 'p' || lpad(to_hex(k + 1), 16, '0'), lpad(to_hex(k), 64, '0'), 0 FROM generate_series(0, $1 - 1) k",
            Players);
        tx.exec_params(
            "INSERT INTO scores (player_id, board_id, score, updated_at) "
            "SELECT 'p' || lpad(to_hex(k + 1), 16, '0'), $2, 3000000000 + 7919 * k, 0 FROM generate_series(0, $1 - 1) "
            "k",
            Players, std::string(fe::platform::TimePlayedBoardId));
        tx.exec("DELETE FROM schema_version");
        tx.exec("ANALYZE");
        tx.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A page for a player in the middle of 100,000, through a throwaway PostgreSQL server on a
// unix socket. Target: under 5 ms.
void BM_BoardPageOutOf100000ScoresOnPostgres(benchmark::State& state) {
    std::string error;
    auto* server = fe::server::test::ThrowawayPostgres::Get(error);
    if (!server) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string db = server->NewDatabase();
    if (!fe::server::PostgresStorage::Open(db, 1, error) || !FillBoard(db)) {
        state.SkipWithError("the board could not be filled");
        return;
    }
    auto storage = fe::server::PostgresStorage::Open(db, 1, error);
    if (!storage) {
        state.SkipWithError(error.c_str());
        return;
    }
    fe::bench::LoadBoardPages(state, *storage, fmt::format("p{:016x}", Players / 2 + 1));
}
BENCHMARK(BM_BoardPageOutOf100000ScoresOnPostgres)->Unit(benchmark::kMillisecond);

}  // namespace
