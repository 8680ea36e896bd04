#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "data/StatType.h"
#include "data/TalentRarity.h"
#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace Data {
class Currencies;
class TalentsData;
} // namespace Data

namespace Models {
class TalentsModel;
}

namespace UI::Meta {

class ITabsOpener;
class TalentItem;

// The talent page: a card per talent under the container of its rarity, the total of bought levels and
// the upgrade button with the price, white when the wallet holds it and red otherwise. The button only
// raises UpgradeClicked; the purchase is the talent service's. Whenever the page is shown it reads the
// model again, so levels bought while it was hidden show at once.
class TalentsScreen : public engine::Behaviour {
public:
    static constexpr engine::Color AFFORDABLE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color UNAFFORDABLE_COLOR{1.0f, 0.0f, 0.0f, 1.0f};

    // The page's widgets, set while building the scene.
    struct Views {
        const TalentItem* TalentItemTemplate = nullptr;
        // One container per rarity, in the order of TalentRarity.
        std::array<engine::Transform*, Data::TALENT_RARITIES_COUNT> RarityRoots{};
        engine::Button* UpgradeButton = nullptr;
        engine::Text* UpgradeValueText = nullptr;
        engine::Text* TotalLevels = nullptr;
        engine::Button* CloseButton = nullptr;
        // Cards fill the rows of their container from the top, each row centred on the container.
        int Columns = 4;
        glm::vec2 CardStep{250.0f, 200.0f};
    };

    // Events announced by the page.
    engine::Event<> UpgradeClicked;

    void SetViews(const Views& views) { _views = views; }
    const Views& GetViews() const { return _views; }

    // Makes the cards, in the talent table's order, and wires the buttons. `tabs` may be null (the close
    // button then does nothing). Throws std::out_of_range naming "rarity" for a talent of no known rarity
    // and std::logic_error when called twice or without a card template.
    void Construct(Models::TalentsModel& talentsModel, const Data::TalentsData& talentsData,
                   Data::Currencies& currencies, ITabsOpener* tabs);

    const std::vector<TalentItem*>& TalentItems() const { return _talentItems; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Transform& RootOf(Data::TalentRarity rarity) const;
    void Subscribe();
    void Unsubscribe();
    void Refresh();
    void ShowLevel(TalentItem& item) const;
    void OnTalentChanged(Data::StatType stat);
    void RefreshTotal();
    void RefreshUpgradeButton(uint64_t soft);

    Views _views;
    Models::TalentsModel* _talentsModel = nullptr;
    const Data::TalentsData* _talentsData = nullptr;
    Data::Currencies* _currencies = nullptr;
    ITabsOpener* _tabs = nullptr;
    std::vector<TalentItem*> _talentItems;
    engine::Connection _upgradeConnection;
    engine::Connection _closeConnection;
    engine::Connection _softConnection;
    engine::Connection _costConnection;
    engine::Connection _talentConnection;
};

} // namespace UI::Meta
