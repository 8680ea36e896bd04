/*
 * Looks up the title of the drawn stat, writes it to the log and the result text, then activates
 * the apply object, without awaiting anything on the way.
 */
#include "ui/meta/InstantRollTalentsView.h"

#include <algorithm>
#include <string>

#include "data/TalentsData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace UI::Meta {

engine::Task<> InstantRollTalentsView::Show(Data::StatType stat) {
    const auto& talents = _talents.Talents();
    const auto found =
        std::find_if(talents.begin(), talents.end(),
                     [stat](const Data::TalentsData::Item& item) { return item.Stat == stat; });
    // A stat with no entry in the list is shown as "?" and does not fail the roll.
    const std::string title = found == talents.end() ? std::string("?") : found->Title;
    engine::Log::Info("Talent drawn: " + title);
    if (_result != nullptr) {
        _result->SetText("NEW TALENT: " + title);
    }
    if (_apply != nullptr) {
        _apply->SetActive(true);
    }
    co_return;
}

} // namespace UI::Meta
