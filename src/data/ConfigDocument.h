#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "data/ConfigNode.h"

namespace Data {

// A parsed configuration file. Loaders read their records through Root(); the JSON library stays out
// of their translation units, which keeps them quick to compile.
class ConfigDocument {
public:
    // ConfigError naming the file when it cannot be read or does not parse.
    static ConfigDocument Load(const std::filesystem::path& file);
    // `source` names the text in errors; ConfigError with the parser's byte position when it does not parse.
    ConfigDocument(std::string_view text, std::string source);
    ~ConfigDocument();
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    ConfigNode Root() const;

private:
    std::string _source;
    std::unique_ptr<nlohmann::ordered_json> _root;
};

} // namespace Data
