#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fe::engine {

class LogWriter;

// Where a picture comes from: a file of our art, or a picture the front end draws itself
// (a procedural id such as "rounded-panel"), with its natural size in reference units.
struct PictureRecord {
    std::string name;
    std::string path;
    std::string proceduralId;
    int width = 0;
    int height = 0;

    bool operator==(const PictureRecord&) const = default;
};

// Pictures by name. Names are unique: the first registration of a name stands.
class PictureRegistry {
public:
    explicit PictureRegistry(LogWriter& log) : _log(log) {}

    // Returns false (and says so on the log) when the name is empty or already taken.
    bool Register(PictureRecord picture);
    bool Has(const std::string& name) const { return _pictures.count(name) > 0; }
    // An unknown name gives nothing and one log line, said once per name so a view asking every
    // frame does not flood the log.
    std::optional<PictureRecord> Get(const std::string& name) const;
    // Every picture, ordered by name.
    std::vector<PictureRecord> All() const;
    std::size_t Count() const { return _pictures.size(); }

private:
    LogWriter& _log;
    std::map<std::string, PictureRecord> _pictures;
    mutable std::set<std::string> _reportedUnknown;
};

}  // namespace fe::engine
