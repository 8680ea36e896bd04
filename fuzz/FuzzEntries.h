#pragma once

#include <cstddef>
#include <cstdint>

// The functions the fuzz targets drive, also replayed over the committed corpus by the unit tests. Each
// returns normally for any input the code is meant to refuse; a crash, a sanitizer report or an escaping
// exception is a finding.
namespace Fuzz {

// First byte even: the rest is a save file's text. Odd: the rest is a JSON document, encoded first (and
// checked to decode back unchanged), so the fuzzer reaches the document and record layers.
void ReadSaveInput(const uint8_t* data, size_t size);

// First byte picks the configuration file kind (an arena file among them); the rest is its text. Only
// ConfigError may come out of a loader, and that is caught here.
void LoadConfigInput(const uint8_t* data, size_t size);

} // namespace Fuzz
