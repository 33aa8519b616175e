/*
 * Builds one gnuplot program that carries its own data and feeds it to gnuplot through a pipe, so
 * no data file is needed. The record's rows go into two inline blocks, samples for the upper plot
 * and marks for the lower one. Success is judged by the exit status and by the picture being there
 * afterwards.
 */
#include "frontend/sim/PlotWriter.h"

#include <stdio.h>

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

namespace fe::sim {

namespace {

// Inside gnuplot's single quotes a quote is written twice: it's becomes 'it''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

std::string PlotWriter::Script(const RunRecord& record, const std::filesystem::path& file) {
    // The match is exact, so an ending of .SVG gives a PNG.
    const bool svg = file.extension() == ".svg";
    std::string s;
    s += svg ? "set terminal svg size 1400,900 dynamic font 'sans,12'\n"
             : "set terminal pngcairo size 1400,900 font 'sans,11'\n";
    s += "set output " + Quoted(file.string()) + "\n";
    // Zero cannot stand on a log axis: such samples are left out rather than drawn at the floor.
    s += "$samples << EOD\n";
    for (const auto& r : record.Rows()) {
        if (r.event == "sample") {
            s += fmt::format("{} {} {}\n", r.time / 3600.0, r.balance > 0.0 ? fmt::format("{}", r.balance) : "NaN",
                             r.incomePerSecond > 0.0 ? fmt::format("{}", r.incomePerSecond) : "NaN");
        }
    }
    s += "EOD\n$marks << EOD\n";
    for (const auto& r : record.Rows()) {
        if (r.event == "unlock" || r.event == "manager" || r.event == "claim") {
            // Lanes 0 to 2 are written as 1 to 3, the heights the ytics below name. The -1 of a
            // claim makes the label read R instead of a business id.
            const int lane = r.event == "unlock" ? 0 : (r.event == "manager" ? 1 : 2);
            s += fmt::format("{} {} {}\n", r.time / 3600.0, lane + 1, r.event == "claim" ? -1 : r.target);
        }
    }
    s += "EOD\n";
    double hours = 0.0;
    for (const auto& r : record.Rows()) {
        hours = std::max(hours, r.time / 3600.0);
    }
    // The floor of 0.01 hours keeps the axis from having no width when all rows are at time zero.
    s += fmt::format("set xrange [0:{}]\n", std::max(hours, 0.01));
    s += "set multiplot title 'Fare Empire: one simulated run'\n";
    s += "set lmargin 12\nset tmargin 3\nset grid\nset key bottom right\n";
    s += "set logscale y\nset format y '10^{%L}'\nset ylabel 'cash'\nunset xlabel\n";
    s += "set size 1,0.68\nset origin 0,0.32\n";
    s += "plot $samples using 1:2 with lines lw 2 title 'balance', "
         "$samples using 1:3 with lines lw 2 title 'income per second'\n";
    // Settings last from one plot of a multiplot to the next, so the log axis and its format must
    // be undone before the marks are drawn.
    s += "unset logscale y\nunset ylabel\nset format y '%g'\nset size 1,0.32\nset origin 0,0\n";
    s += "set yrange [0.5:3.5]\nset ytics ('unlock' 1, 'manager' 2, 'reset' 3)\nset xlabel 'hours of play'\n";
    s += "set key off\n";
    s += "plot $marks using 1:2 with impulses lw 1 lc rgb '#888888', "
         "$marks using 1:2:(column(3) >= 0 ? sprintf('%d', column(3)) : 'R') with labels offset 0,0.8 font ',9', "
         "$marks using 1:2 with points pt 7 ps 0.8\n";
    s += "unset multiplot\n";
    return s;
}

bool PlotWriter::Write(const RunRecord& record, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // An older picture has to go first, or the existence check at the end could take it for a new
    // one.
    std::filesystem::remove(file, ec);
    // popen starts a shell, so a missing gnuplot usually shows up only in the exit status below,
    // not as a null pipe.
    FILE* pipe = popen("gnuplot", "w");
    if (pipe == nullptr) {
        error = "cannot start gnuplot (install the gnuplot-nox package)";
        return false;
    }
    const std::string script = Script(record, file);
    const bool written = fwrite(script.data(), 1, script.size(), pipe) == script.size();
    // pclose ends the script's input and waits for gnuplot to exit, so it must come before the
    // file is looked for, and it runs after a short write too.
    const int status = pclose(pipe);
    if (!written || status != 0 || !std::filesystem::exists(file, ec)) {
        error = "gnuplot did not draw " + file.string() + " (is the gnuplot-nox package installed?)";
        return false;
    }
    return true;
}

}  // namespace fe::sim
