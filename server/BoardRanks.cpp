/*
 * Builds the SQL that cuts boards into rank blocks, adapts statements for SQLite and numbers the
 * rows shown around a player. Nothing here touches a database: callers run the text and pass in
 * the rows they read.
 */
#include "server/BoardRanks.h"

#include <algorithm>

#include "server/RedeemRules.h"

namespace fe::server {

// With blockRows 256, a board of 600 rows is cut at r = 0, 256 and 512 into blocks of 256, 256 and
// 88 rows.
std::string BoardRanks::Rebuild(std::int64_t blockRows) {
    const std::string rows = std::to_string(std::max<std::int64_t>(1, blockRows));
    return "DELETE FROM rank_blocks; "
           "INSERT INTO rank_blocks (board_id, start_score, start_player, players) "
           "SELECT board_id, CASE WHEN r = 0 THEN 9223372036854775807 ELSE score END, "
           "CASE WHEN r = 0 THEN '' ELSE player_id END, CASE WHEN n - r < " +
           rows + " THEN n - r ELSE " + rows +
           " END FROM (SELECT board_id, score, player_id, "
           "row_number() OVER (PARTITION BY board_id ORDER BY score DESC, player_id) - 1 AS r, "
           "count(*) OVER (PARTITION BY board_id) AS n FROM scores) AS ranked WHERE r % " +
           rows + " = 0;";
}

// Replaces every dollar sign, so a statement may use one only as a parameter mark.
std::string BoardRanks::ForSqlite(const char* sql) {
    std::string text(sql);
    std::replace(text.begin(), text.end(), '$', '?');
    return text;
}

std::vector<ScoreEntry> BoardRanks::Around(std::int64_t rank, std::int64_t total, std::vector<ScoreEntry> before,
                                           const std::vector<ScoreEntry>& from, std::int64_t count) {
    std::reverse(before.begin(), before.end());
    before.insert(before.end(), from.begin(), from.end());
    const std::int64_t first = RedeemRules::AroundOffset(rank, total, count) + 1;
    std::vector<ScoreEntry> window;
    // before now also contains from, so the difference is the number of rows ahead: rank 10 with 4
    // ahead starts numbering at 6.
    std::int64_t at = rank - static_cast<std::int64_t>(before.size() - from.size());
    for (ScoreEntry& entry : before) {
        entry.Rank = at++;
        if (entry.Rank >= first && entry.Rank < first + count)
            window.push_back(std::move(entry));
    }
    return window;
}

}  // namespace fe::server
