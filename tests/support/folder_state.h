// What a folder holds, and a current folder switched for the life of an object.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace kestrin::testing {

// Every file below `folder`, by its path relative to it, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

// Switches the current folder for the life of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace kestrin::testing
