#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/TalentsData.h"
#include "engine/app/EngineState.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/TalentsModel.h"
#include "ui/meta/TalentItem.h"

namespace Tests::TalentCards {

// A talent per stat, in stat order, with rarities in turn; every third one is a percentage.
inline std::vector<Data::TalentsData::Item> EveryStat() {
    std::vector<Data::TalentsData::Item> items;
    for (int32_t i = 0; i < Data::STAT_TYPES_COUNT; ++i) {
        Data::TalentsData::Item& item = items.emplace_back();
        item.Stat = static_cast<Data::StatType>(i);
        item.Title = std::string("Talent ") + Data::ToString(item.Stat);
        item.Rarity = static_cast<Data::TalentRarity>(i % Data::TALENT_RARITIES_COUNT);
        item.BaseValue = 1.0f + static_cast<float>(i);
        item.ValuePerLevel = 0.5f;
        item.Probability = 1;
        item.IsPercent = i % 3 == 0;
        item.Icon = "talents/icon" + std::to_string(i);
        item.Background = "talents/back";
    }
    return items;
}

// The model as the talent service leaves it at a first visit: every talent of the table at level 0.
inline void FillAtZero(Models::TalentsModel& model, const Data::TalentsData& data) {
    for (const Data::TalentsData::Item& item : data.Talents()) {
        model.TalentUpgrades().Set(item.Stat, {0, item.BaseValue, item.ValuePerLevel, item.ModifyType});
    }
}

// A live scene for interface objects; frames advance the clocks, behaviours, routines and tweens as the
// frame loop does.
class TalentCardsFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Cards", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Cards");
    }

    // Before the models the cards listen to go.
    void TearDown() override { engine::SceneManager::Reset(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Time::Advance(FRAME);
            engine::SceneManager::UpdateBehaviours();
            engine::TaskScheduler::Update();
            engine::TweenManager::Update();
            engine::SceneManager::FlushDestroys();
        }
    }

    // A card with every widget, under `parent` or at the scene's root.
    UI::Meta::TalentItem& MakeCard(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject& card = _scene->CreateObject(name, parent);
        UI::Meta::TalentItem::Views views;
        views.Back = &card.AddComponent<engine::Image>();
        views.Icon = &card.CreateChild("Icon").AddComponent<engine::Image>();
        views.LevelText = &card.CreateChild("Level").AddComponent<engine::Text>();
        views.TitleText = &card.CreateChild("Title").AddComponent<engine::Text>();
        views.ValueText = &card.CreateChild("Value").AddComponent<engine::Text>();
        views.Unlocked = &card.CreateChild("Unlocked");
        views.Locked = &card.CreateChild("Locked");
        auto& item = card.AddComponent<UI::Meta::TalentItem>();
        item.SetViews(views);
        item.SetPicturesDir("ui");
        return item;
    }

    static bool Shows(const engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

    engine::Scene* _scene = nullptr;
};

} // namespace Tests::TalentCards
