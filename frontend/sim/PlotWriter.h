#pragma once

#include <filesystem>
#include <string>

#include "frontend/sim/RunRecord.h"

namespace fe::sim {

// Draws a whole run on one picture with gnuplot: balance and income per second on a log axis
// over the hours, and a mark for each business's unlock, each manager and each reset. The
// picture's kind follows the file's ending (.svg, else PNG).
class PlotWriter {
public:
    PlotWriter() = delete;

    // The gnuplot program that draws the record into the file.
    static std::string Script(const RunRecord& record, const std::filesystem::path& file);
    // Runs gnuplot on the script; false, with error saying why, when no picture was made.
    static bool Write(const RunRecord& record, const std::filesystem::path& file, std::string& error);
};

}  // namespace fe::sim
