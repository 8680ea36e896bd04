#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "container/ScopeLifecycle.h"
#include "engine/core/Math.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "persistence/ISavable.h"

namespace engine {
class Button;
class Selectable;
} // namespace engine

namespace Services::Analytics {
class AnalyticsService;
}

namespace Tutorial::Meta {

class MetaTutorialReferencesHandler;

// The first menu visit: a finger points at one control at a time (the Talents tab, the upgrade button,
// the roll's apply button, the page's close button, Play) while every other control is off. Each click
// is reported as a step; the whole run, once done, is saved and never shown again. A visit that ends
// half-way shows it again from the start next time.
//
// A control whose owner switched it during a wait keeps the owner's state when the others are given
// back theirs: Play turns itself off when pressed, and must stay off.
class MetaTutorialService : public container::IInitializable,
                            public container::IDisposable,
                            public Persistence::IMetaSavable {
public:
    enum class FingerPosition { Bot = 0, Top = 1, LeftBot = 2 };

    class SaveData : public Persistence::ISaveData {
    public:
        SaveData() = default;
        explicit SaveData(bool talentsTutorialFinished) : TalentsTutorialFinished(talentsTutorialFinished) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        bool TalentsTutorialFinished = false;
    };

    // Real seconds before the first finger shows, so the menu has faded in.
    static constexpr float START_DELAY = 0.5f;
    // Real seconds after the upgrade press: the roll runs 2.25 s before its apply button shows.
    static constexpr float ROLL_WAIT = 2.35f;
    static constexpr float FINGER_TOP_DEGREES = 180.0f;
    static constexpr float FINGER_LEFT_BOT_DEGREES = 315.0f;

    MetaTutorialService(const MetaTutorialReferencesHandler& references,
                        Services::Analytics::AnalyticsService& analytics);

    // Starts the run unless it was finished before. Runs last in the menu scope, after the save was read.
    void Initialize() override;
    void Dispose() override;

    bool TalentsTutorialFinished() const { return _talentsTutorialFinished; }
    // From the start of the run until its last click or an error.
    bool IsRunning() const { return _running; }
    // The control the finger points at, null between steps and outside the run.
    const engine::Button* Highlighted() const { return _highlighted; }

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return "Tutorial.Meta.MetaTutorialService"; }
    std::string_view SaveDataType() const override {
        return "Tutorial.Meta.MetaTutorialService+SaveData, Game";
    }
    // A missing "TalentsTutorialFinished" reads as not finished; one that is no boolean is an error.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    engine::Task<> Run();
    engine::Task<> Steps();
    engine::Task<> WaitForClick(engine::Button* btn, FingerPosition fingerPos);
    // The captured control still exists: a control destroyed meanwhile is left out.
    bool Alive(size_t index) const;
    void EnableOnly(engine::Selectable* control);
    void ReturnSelectables();
    void PointFingerTo(engine::Button& control, FingerPosition fingerPos);
    void HideFinger();

    const MetaTutorialReferencesHandler& _references;
    Services::Analytics::AnalyticsService& _analytics;
    glm::quat _fingerTop;
    glm::quat _fingerLeftBot;
    bool _talentsTutorialFinished = false;
    std::vector<engine::Selectable*> _selectables;
    std::vector<bool> _selectablesEnables;
    std::vector<int> _selectableIds;
    // What EnableOnly left each control at; a control found otherwise was switched by its owner.
    std::vector<bool> _selectablesSet;
    engine::CancellationTokenSource _cancellation;
    engine::Button* _highlighted = nullptr;
    bool _running = false;
};

} // namespace Tutorial::Meta
