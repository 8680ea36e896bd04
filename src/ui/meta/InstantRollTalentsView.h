#pragma once

#include "meta/IRollTalentsView.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Data {
class TalentsData;
}

namespace UI::Meta {

// The talent roll without its animation: names the talent drawn at once and shows the button that
// dismisses the name.
class InstantRollTalentsView final : public Services::Meta::IRollTalentsView {
public:
    InstantRollTalentsView(engine::Text* result, const Data::TalentsData& talents,
                           engine::GameObject* apply = nullptr)
        : _result(result), _talents(talents), _apply(apply) {}

    engine::Task<> Show(Data::StatType stat) override;

private:
    engine::Text* _result;
    const Data::TalentsData& _talents;
    engine::GameObject* _apply;
};

} // namespace UI::Meta
