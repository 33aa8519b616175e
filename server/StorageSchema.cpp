/*
 * Builds the SQL that sets up a database for both backends. Create fills one template with the
 * backend's integer type, and Upgrade builds the text that recounts the rank blocks and then
 * records the version. The text from Upgrade works on tables that the text from Create makes, so
 * it has to run second.
 */
#include "server/StorageSchema.h"

#include "server/BoardRanks.h"

namespace fe::server {
namespace {

// IF NOT EXISTS lets the text run on every open, but a table that is already there keeps its old
// columns.
constexpr std::string_view Template = R"sql(
CREATE TABLE IF NOT EXISTS codes (
  code TEXT PRIMARY KEY, coins {int} NOT NULL CHECK (coins > 0),
  max_uses {int} CHECK (max_uses IS NULL OR max_uses > 0), uses {int} NOT NULL DEFAULT 0,
  expires_at {int}, revoked {int} NOT NULL DEFAULT 0, created_at {int} NOT NULL,
  CHECK (max_uses IS NULL OR uses <= max_uses));
CREATE TABLE IF NOT EXISTS redemptions (
  code TEXT NOT NULL REFERENCES codes(code), device_id TEXT NOT NULL, redeemed_at {int} NOT NULL,
  PRIMARY KEY (code, device_id));
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, created_at {int} NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
  player_id TEXT NOT NULL REFERENCES players(player_id), board_id TEXT NOT NULL,
  score {int} NOT NULL CHECK (score >= 0), updated_at {int} NOT NULL,
  PRIMARY KEY (player_id, board_id));
CREATE INDEX IF NOT EXISTS scores_rank ON scores (board_id, score DESC, player_id);
CREATE TABLE IF NOT EXISTS achievements (
  player_id TEXT NOT NULL REFERENCES players(player_id), achievement_id TEXT NOT NULL,
  unlocked_at {int} NOT NULL, PRIMARY KEY (player_id, achievement_id));
CREATE TABLE IF NOT EXISTS rank_blocks (
  board_id TEXT NOT NULL, start_score {int} NOT NULL, start_player TEXT NOT NULL,
  players {int} NOT NULL CHECK (players >= 0), PRIMARY KEY (board_id, start_score, start_player));
CREATE TABLE IF NOT EXISTS schema_version (version {int} NOT NULL);
)sql";

}  // namespace

// With BIGINT as the type, "coins {int} NOT NULL" comes out as "coins BIGINT NOT NULL".
std::string StorageSchema::Create(std::string_view integerType) {
    std::string sql;
    std::size_t at = 0;
    while (true) {
        const std::size_t mark = Template.find("{int}", at);
        sql.append(Template.substr(at, mark == std::string_view::npos ? std::string_view::npos : mark - at));
        if (mark == std::string_view::npos)
            return sql;
        sql.append(integerType);
        // The mark "{int}" is five characters long.
        at = mark + 5;
    }
}

std::string StorageSchema::Upgrade(std::int64_t blockRows) {
    // The old version row goes before the new one comes, so repeated runs leave a single row.
    return BoardRanks::Rebuild(blockRows) +
           " DELETE FROM schema_version; INSERT INTO schema_version (version) VALUES (" + std::to_string(Version) +
           ");";
}

}  // namespace fe::server
