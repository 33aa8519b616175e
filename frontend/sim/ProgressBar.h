#pragma once

#include <cstdio>

namespace fe::sim {

// A one-line bar of how much of a run is done, drawn only when the stream is a terminal,
// so piped output and logs stay clean.
class ProgressBar {
public:
    explicit ProgressBar(std::FILE* stream);
    ~ProgressBar();

    void Show(double done);
    bool Enabled() const { return _enabled; }

private:
    std::FILE* _stream;
    bool _enabled;
    int _shown = -1;
};

}  // namespace fe::sim
