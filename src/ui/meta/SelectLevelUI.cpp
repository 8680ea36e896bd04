/*
 * Shows the selected level and lets the arrows change it. An arrow click only asks the levels
 * service for a step; the redraw comes back through SelectedLevelChanged, which reads the level
 * from the runtime model. That model must therefore hold the new level before the event fires.
 */
#include "ui/meta/SelectLevelUI.h"

#include <string>
#include <utility>

#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/LevelsService.h"

namespace UI::Meta {

void SelectLevelUI::Construct(Services::Meta::LevelsService& levelsService,
                              const Models::LevelRuntimeModel& levelRuntime,
                              engine::CancellationToken lifetime) {
    // Has to run before _lifetime is replaced: the old token tells whether the service behind the
    // old connection has ended.
    Unsubscribe();
    _levelsService = &levelsService;
    _lifetime = std::move(lifetime);
    _levelRuntimeModel = &levelRuntime;
    _selection = levelsService.SelectedLevelChanged.Connect([this] { OnSelectedLevelChanged(); });
    if (_views.SelectNextLevel != nullptr) {
        _next = _views.SelectNextLevel->OnClick.Connect([this] { _levelsService->SelectNextLevel(); });
    }
    if (_views.SelectPrevLevel != nullptr) {
        _prev = _views.SelectPrevLevel->OnClick.Connect([this] { _levelsService->SelectPrevLevel(); });
    }
}

void SelectLevelUI::OnDestroy() {
    Unsubscribe();
}

void SelectLevelUI::Unsubscribe() {
    // The levels service ends with its scope, maybe before this view.
    if (_lifetime.IsCancellationRequested()) {
        // Lets go of the connection without reaching into the ended service, so the Reset below
        // has nothing left to disconnect. The arrows' connections belong to the buttons and do not
        // depend on this lifetime.
        _selection.Forget();
    }
    _selection.Reset();
    _next.Reset();
    _prev.Reset();
}

void SelectLevelUI::OnSelectedLevelChanged() {
    // The old copy goes first and the pointer is cleared, so a level without a preview leaves null
    // rather than a pointer to a destroyed object.
    if (_loadedLevelPreview != nullptr) {
        engine::Destroy(*_loadedLevelPreview);
        _loadedLevelPreview = nullptr;
    }
    const Data::LevelConfig* level = _levelRuntimeModel->SelectedLevel();
    if (level != nullptr && level->PreviewGO != nullptr && _views.LevelPreviewsContainer != nullptr) {
        // The view owns this copy and destroys it on the next change; the level's own preview
        // object is not touched. The copy is switched on explicitly, whatever state its source was
        // in.
        _loadedLevelPreview = &engine::Instantiate(*level->PreviewGO, _views.LevelPreviewsContainer);
        _loadedLevelPreview->SetActive(true);
    }
    if (_views.LevelName != nullptr) {
        _views.LevelName->SetText(level == nullptr ? std::string() : level->Name);
    }
    if (_views.SelectNextLevel != nullptr) {
        _views.SelectNextLevel->SetInteractable(_levelsService->CanSelectNextLevel());
    }
    if (_views.SelectPrevLevel != nullptr) {
        _views.SelectPrevLevel->SetInteractable(_levelsService->CanSelectPrevLevel());
    }
}

} // namespace UI::Meta
