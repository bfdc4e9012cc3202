#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace Engine {

// Watches a JSON text being parsed for an object that names one field twice.
// JSON keeps only the last of them, so a designer who pasted a second
// "whiteDelay" below the first would otherwise never learn which one the game
// reads. Each repeat is logged as a warning naming the file and the field.
class DuplicateFieldWatch {
public:
    explicit DuplicateFieldWatch(std::string file) : _file(std::move(file)) {}

    // The parser's callback: keeps every value.
    bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed);

private:
    struct Container {
        std::string path;
        bool isArray = false;
        size_t elements = 0;
        std::string key; // the field whose value is being read
        std::set<std::string> keys;
    };

    std::string PathOfNextValue() const;
    void ValueDone();

    std::string _file;
    std::vector<Container> _open;
};

} // namespace Engine
