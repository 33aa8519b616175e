#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/ScoreEntry.h"

namespace fe::server {

// A board's rank order (score highest first, ties by player id) cut into blocks of consecutive
// rows, each block keeping how many rows it holds. A rank is then a sum over the few blocks
// ahead plus a count inside one block, instead of a count over the whole board. Both backends
// keep the blocks in the same transaction as every score they write, with the statements here
// (parameters written $1.., which the SQLite backend reads as ?1..).
class BoardRanks {
public:
    BoardRanks() = delete;

    // Where a block starts in rank order and how many rows it holds.
    struct Block {
        std::int64_t StartScore = 0;
        std::string StartPlayer;
        std::int64_t Players = 0;
    };

    // How many rows a block is cut to; a block is split once it holds more than twice that.
    static constexpr std::int64_t DefaultBlockRows = 256;

    // The first block of board $1, made when the board gets its first row. It starts at the
    // largest score and an empty player id, a key ahead of every real row, so each row has a
    // block that holds it.
    static constexpr const char* AddFirstBlock =
        "INSERT INTO rank_blocks (board_id, start_score, start_player, players) "
        "VALUES ($1, 9223372036854775807, '', 0) ON CONFLICT DO NOTHING";

    // The block holding key (score $2, player $3) on board $1: the last start not after it.
    // Each branch is one index range, so ties on one score do not make it scan.
    static constexpr const char* FindBlock =
        "SELECT start_score, start_player, players FROM ("
        "SELECT * FROM (SELECT start_score, start_player, players FROM rank_blocks WHERE board_id = $1 "
        "AND start_score = $2 AND start_player <= $3 ORDER BY start_player DESC LIMIT 1) AS same "
        "UNION ALL SELECT * FROM (SELECT start_score, start_player, players FROM rank_blocks WHERE board_id = $1 "
        "AND start_score > $2 ORDER BY start_score, start_player DESC LIMIT 1) AS higher) AS found "
        "ORDER BY start_score, start_player DESC LIMIT 1";

    // Adds $4 to the count of the block starting at (score $2, player $3) on board $1.
    static constexpr const char* CountIntoBlock =
        "UPDATE rank_blocks SET players = players + $4 WHERE board_id = $1 AND start_score = $2 AND start_player = $3";

    // A block left empty goes, so its range joins the block before it; the first block stays.
    static constexpr const char* DropEmptyBlock =
        "DELETE FROM rank_blocks WHERE board_id = $1 AND start_score = $2 AND start_player = $3 AND players = 0 "
        "AND start_player <> ''";

    static constexpr const char* AddBlock =
        "INSERT INTO rank_blocks (board_id, start_score, start_player, players) VALUES ($1, $2, $3, $4)";

    // Rows of board $1 from key (score $2, player $3) on, in rank order, at most $4, skipping $5.
    static constexpr const char* RowsFrom =
        "SELECT player_id, score FROM ("
        "SELECT * FROM (SELECT player_id, score FROM scores WHERE board_id = $1 AND score = $2 AND player_id >= $3 "
        "ORDER BY player_id LIMIT $4) AS same "
        "UNION ALL SELECT * FROM (SELECT player_id, score FROM scores WHERE board_id = $1 AND score < $2 "
        "ORDER BY score DESC, player_id LIMIT $4) AS below) AS found "
        "ORDER BY score DESC, player_id LIMIT $4 OFFSET $5";

    // Rows of board $1 before key (score $2, player $3), nearest first, at most $4.
    static constexpr const char* RowsBefore =
        "SELECT player_id, score FROM ("
        "SELECT * FROM (SELECT player_id, score FROM scores WHERE board_id = $1 AND score = $2 AND player_id < $3 "
        "ORDER BY player_id DESC LIMIT $4) AS same "
        "UNION ALL SELECT * FROM (SELECT player_id, score FROM scores WHERE board_id = $1 AND score > $2 "
        "ORDER BY score, player_id DESC LIMIT $4) AS higher) AS found "
        "ORDER BY score, player_id DESC LIMIT $4";

    // Rows of board $1 from a block's start (score $2, player $3) up to key (score $4, player $5),
    // the key itself not counted: the first form when both have one score, the second otherwise.
    static constexpr const char* CountWithinScore =
        "SELECT count(*) FROM scores WHERE board_id = $1 AND score = $2 AND player_id >= $3 AND player_id < $4";
    static constexpr const char* CountAcrossScores =
        "SELECT (SELECT count(*) FROM scores WHERE board_id = $1 AND score = $2 AND player_id >= $3) + "
        "(SELECT count(*) FROM scores WHERE board_id = $1 AND score < $2 AND score > $4) + "
        "(SELECT count(*) FROM scores WHERE board_id = $1 AND score = $4 AND player_id < $5)";

    // All rows of board $1, and the rows in the blocks before the one starting at (score $2,
    // player $3).
    static constexpr const char* Totals =
        "SELECT coalesce(sum(players), 0), coalesce(sum(CASE WHEN start_score > $2 OR "
        "(start_score = $2 AND start_player < $3) THEN players ELSE 0 END), 0) FROM rank_blocks WHERE board_id = $1";

    static constexpr const char* PlayerScore = "SELECT score FROM scores WHERE board_id = $1 AND player_id = $2";

    // Cuts every board afresh into blocks of blockRows, from the scores alone: how a database
    // kept without blocks gets them.
    static std::string Rebuild(std::int64_t blockRows);

    // The same statement with SQLite's parameter marks.
    static std::string ForSqlite(const char* sql);

    // The ranks around a player at rank, out of total rows: before holds the rows ahead of the
    // player nearest first, from the player's row and those after it.
    static std::vector<ScoreEntry> Around(std::int64_t rank, std::int64_t total, std::vector<ScoreEntry> before,
                                          const std::vector<ScoreEntry>& from, std::int64_t count);
};

}  // namespace fe::server
