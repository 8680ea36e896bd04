#pragma once

#include "meta/IRollTalentsView.h"

namespace engine {
class Text;
}

namespace Data {
class TalentsData;
}

namespace UI::Meta {

// The talent roll without its animation: names the talent drawn at once.
class InstantRollTalentsView final : public Services::Meta::IRollTalentsView {
public:
    InstantRollTalentsView(engine::Text* result, const Data::TalentsData& talents)
        : _result(result), _talents(talents) {}

    engine::Task<> Show(Data::StatType stat) override;

private:
    engine::Text* _result;
    const Data::TalentsData& _talents;
};

} // namespace UI::Meta
