#pragma once

#include <string>

namespace Data {
class TalentsData;
}

namespace Models {
class TalentsModel;
}

namespace Services::Meta {

// The bought talents from the menu's save file, for a level started without the menu first (the menu
// reads them itself when it opens). Leaves every talent at level 0 when the file holds none. Never
// throws; only reads.
void LoadSavedTalents(Models::TalentsModel& model, const Data::TalentsData& talents,
                      const std::string& metaPassword);

} // namespace Services::Meta
