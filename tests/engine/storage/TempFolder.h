/*
 * Creates a uniquely named directory on construction, hands out paths inside it and deletes the
 * whole tree on destruction.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() : _path(MakeUnique()) { std::filesystem::create_directories(_path); }
    ~TempFolder() {
        // Taking an error code keeps remove_all from throwing, which inside a destructor would end
        // the program.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // File names in the folder, sorted.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so sorting makes comparisons repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // The process id separates parallel runs and the counter separates folders within one: process
    // 812 gets engine-test-812-0, then engine-test-812-1.
    static std::filesystem::path MakeUnique() {
        static std::atomic<int> counter{0};
        return std::filesystem::temp_directory_path() /
               ("engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }

    std::filesystem::path _path;
};

} // namespace engine::testing
