/*
 * Runs a guided click-through of five buttons as a coroutine that Initialize starts and Dispose
 * cancels. Steps captures the selectable controls once; for each button EnableOnly then records
 * their interactable flags and turns the others off, WaitForClick waits for the press, and
 * ReturnSelectables gives the flags back. The lists about the controls share one index, so entry i
 * of each describes the same control. A run sets the finished flag after its last click, and that
 * flag is the only thing saved.
 */
#include "ui/meta/MetaTutorialService.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/AnalyticsService.h"
#include "ui/meta/MetaTutorialReferencesHandler.h"

namespace Tutorial::Meta {
namespace {

constexpr glm::vec3 SCREEN_NORMAL{0.0f, 0.0f, 1.0f};

} // namespace

void MetaTutorialService::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    fields["TalentsTutorialFinished"] = TalentsTutorialFinished;
}

MetaTutorialService::MetaTutorialService(const MetaTutorialReferencesHandler& references,
                                         Services::Analytics::AnalyticsService& analytics)
    : _references(references), _analytics(analytics),
      _fingerTop(engine::AngleAxis(FINGER_TOP_DEGREES, SCREEN_NORMAL)),
      _fingerLeftBot(engine::AngleAxis(FINGER_LEFT_BOT_DEGREES, SCREEN_NORMAL)) {}

void MetaTutorialService::Initialize() {
    // Comes before the finished check, so the finger is also hidden on visits that show no
    // tutorial.
    HideFinger();
    if (_talentsTutorialFinished) {
        return;
    }
    engine::StartRoutine(_cancellation.Token(), [this] { return Run(); });
}

void MetaTutorialService::Dispose() {
    _cancellation.Cancel();
}

engine::Task<> MetaTutorialService::Run() {
    _running = true;
    try {
        co_await Steps();
    } catch (const engine::OperationCanceled&) {
        // The scope has ended, and this service with it.
        throw;
    } catch (const std::exception& error) {
        _running = false;
        _highlighted = nullptr;
        engine::Log::Error(std::string("The menu tutorial stopped: ") + error.what());
        co_return;
    }
    _running = false;
}

// Nothing here may touch this service once the lifetime has ended: every wait then ends with a
// cancellation before the next line runs.
engine::Task<> MetaTutorialService::Steps() {
    _selectables.clear();
    // The list is taken once per run: controls created later are neither turned off nor restored
    // by the steps.
    engine::Selectable::FindAll(_selectables, true);
    _selectablesEnables.assign(_selectables.size(), false);
    _selectablesSet.assign(_selectables.size(), false);
    _selectableIds.clear();
    for (const engine::Selectable* selectable : _selectables) {
        // Ids are read while the controls exist, so that Alive can later ask for an object by id
        // before it follows a stored pointer.
        _selectableIds.push_back(selectable->GetGameObject().GetInstanceID());
    }
    // Null matches no control, so all the captured ones are off during the opening delay.
    EnableOnly(nullptr);
    co_await engine::Delay(START_DELAY, engine::DelayType::Unscaled);
    ReturnSelectables();

    co_await WaitForClick(_references.TalentsTabButton, FingerPosition::Top);
    _analytics.TrackMetaTutorial(0);
    co_await WaitForClick(_references.TalentsUnlockButton, FingerPosition::Top);
    _analytics.TrackMetaTutorial(1);
    co_await engine::Delay(ROLL_WAIT, engine::DelayType::Unscaled);
    co_await WaitForClick(_references.TalentsApplyButton, FingerPosition::Bot);
    _analytics.TrackMetaTutorial(2);
    co_await WaitForClick(_references.TalentsCloseScreenButton, FingerPosition::LeftBot);
    _analytics.TrackMetaTutorial(3);
    co_await WaitForClick(_references.PlayButton, FingerPosition::Bot);
    _analytics.TrackMetaTutorial(4);
    _talentsTutorialFinished = true;
}

engine::Task<> MetaTutorialService::WaitForClick(engine::Button* btn, FingerPosition fingerPos) {
    if (btn == nullptr) {
        throw std::logic_error("the menu tutorial misses a control to point at");
    }
    // Goes before EnableOnly, so an unknown finger position throws while the other controls are
    // still usable.
    PointFingerTo(*btn, fingerPos);
    EnableOnly(btn);
    _highlighted = btn;
    engine::CompletionSource<> clicked;
    // The handler has to remove itself, but its token exists only once Add has returned. Sharing
    // the token lets the handler read the value stored after it was created.
    auto token = std::make_shared<engine::Event<>::Token>();
    // Added after the button's own actions, so they run first.
    *token = btn->OnClick.Add([clicked, btn, token]() mutable {
        btn->OnClick.Remove(*token);
        clicked.TrySetResult();
    });
    // A local copy, so the check after the wait reads no member of this service, which may have
    // ended by then.
    const engine::CancellationToken cancellation = _cancellation.Token();
    co_await clicked.GetTask();
    cancellation.ThrowIfCancellationRequested();
    _highlighted = nullptr;
    ReturnSelectables();
    HideFinger();
}

bool MetaTutorialService::Alive(size_t index) const {
    const engine::GameObject* object = engine::GameObject::FindByInstanceId(_selectableIds[index]);
    // The order matters: the stored pointer is followed only after the id has found an object.
    // Comparing the two then rules out an id that now leads to a different object.
    return object != nullptr && object == &_selectables[index]->GetGameObject() && !object->IsDestroyed();
}

// Each call must be paired with ReturnSelectables before the next one. Two calls in a row would
// record the flags the first had already turned off, and the real ones would be lost.
void MetaTutorialService::EnableOnly(engine::Selectable* control) {
    for (size_t i = 0; i < _selectables.size(); ++i) {
        if (!Alive(i)) {
            continue;
        }
        _selectablesEnables[i] = _selectables[i]->Interactable();
        _selectables[i]->SetInteractable(false);
        _selectablesSet[i] = _selectables[i] == control;
    }
    if (control != nullptr) {
        // Runs after the loop, which turned this control off with the rest. A button that was off
        // before becomes clickable for its step and is set back to off afterwards.
        control->SetInteractable(true);
    }
}

// Compares each control with what EnableOnly left. Play, recorded on and left on, reads off after
// its press; the two differ, so it is skipped. A button recorded on but left off still reads off,
// so it matches and is turned on again.
void MetaTutorialService::ReturnSelectables() {
    for (size_t i = 0; i < _selectables.size(); ++i) {
        // A control its owner switched meanwhile keeps the owner's word.
        if (Alive(i) && _selectables[i]->Interactable() == _selectablesSet[i]) {
            _selectables[i]->SetInteractable(_selectablesEnables[i]);
        }
    }
}

void MetaTutorialService::PointFingerTo(engine::Button& control, FingerPosition fingerPos) {
    engine::RectTransform* finger = _references.TutorialFinger;
    auto* target = control.GetGameObject().GetComponent<engine::RectTransform>();
    if (finger == nullptr || target == nullptr) {
        // Without a finger or a rectangle the step goes on unpointed: the button is still the one
        // left enabled, and its click is still awaited.
        return;
    }
    // The identity rotation, w first; Bot uses the finger as it was drawn.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    switch (fingerPos) {
    case FingerPosition::Bot:
        break;
    case FingerPosition::Top:
        rotation = _fingerTop;
        break;
    case FingerPosition::LeftBot:
        rotation = _fingerLeftBot;
        break;
    default:
        throw std::out_of_range("fingerPos: " + std::to_string(static_cast<int>(fingerPos)));
    }
    engine::GameObject& object = finger->GetGameObject();
    object.SetActive(true);
    // The finger becomes a sibling of the control, so the anchors and position copied below are
    // measured against the same parent.
    object.GetTransform().SetParent(control.GetTransform().GetParent(), false);
    finger->SetAnchorMin(target->AnchorMin());
    finger->SetAnchorMax(target->AnchorMax());
    finger->SetAnchoredPosition(target->AnchoredPosition());
    object.GetTransform().SetLocalRotation(rotation);
}

void MetaTutorialService::HideFinger() {
    if (_references.TutorialFinger != nullptr) {
        _references.TutorialFinger->GetGameObject().SetActive(false);
    }
}

std::unique_ptr<Persistence::ISaveData> MetaTutorialService::Serialize() const {
    return std::make_unique<SaveData>(_talentsTutorialFinished);
}

void MetaTutorialService::Deserialize(const Persistence::ISaveData& saveData) {
    // The pointer form of dynamic_cast gives null for a record of another type, and the flag then
    // keeps its value.
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved menu tutorial: the record is not the tutorial's; it is ignored");
        return;
    }
    _talentsTutorialFinished = record->TalentsTutorialFinished;
}

std::unique_ptr<Persistence::ISaveData>
MetaTutorialService::ReadSaveData(const Persistence::EntryReader& entry) const {
    // The fallback passed in is the current flag, which is false until a run finishes or a
    // finished record is loaded.
    return std::make_unique<SaveData>(entry.Flag("TalentsTutorialFinished", _talentsTutorialFinished));
}

} // namespace Tutorial::Meta
