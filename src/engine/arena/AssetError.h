#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A content file that cannot be used. The message is one line naming the file, and the field when
// there is one, so a bad asset stops start-up with something an author can act on.
class AssetError : public std::runtime_error {
public:
    // "<file>: <problem>"
    AssetError(const std::filesystem::path& file, std::string_view problem)
        : std::runtime_error(file.string() + ": " + std::string(problem)) {}

    // "<file>: <field>: <problem>"
    AssetError(const std::filesystem::path& file, std::string_view field, std::string_view problem)
        : std::runtime_error(file.string() + ": " + std::string(field) + ": " + std::string(problem)) {}
};

} // namespace engine
