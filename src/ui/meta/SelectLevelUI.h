#pragma once


#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/CancellationToken.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace Models {
class LevelRuntimeModel;
}

namespace Services::Meta {
class LevelsService;
}

namespace UI::Meta {

// The level picker: the selected level's name and preview, with arrows that are live only where the
// levels service allows a step.
class SelectLevelUI : public engine::Behaviour {
public:
    struct Views {
        engine::Text* LevelName = nullptr;
        engine::Button* SelectNextLevel = nullptr;
        engine::Button* SelectPrevLevel = nullptr;
        engine::Transform* LevelPreviewsContainer = nullptr;
    };

    void SetViews(const Views& views) { _views = views; }
    const Views& GetViews() const { return _views; }
    // Follows the selection from now on; the levels service makes the first one when it starts.
    // `lifetime` is the levels service's scope: once it has ended there is nothing to unsubscribe from.
    void Construct(Services::Meta::LevelsService& levelsService,
                   const Models::LevelRuntimeModel& levelRuntime, engine::CancellationToken lifetime);

    // The copy of the selected level's preview, null while the level has none.
    engine::GameObject* LoadedLevelPreview() const { return _loadedLevelPreview; }

protected:
    void OnDestroy() override;

private:
    void OnSelectedLevelChanged();
    void Unsubscribe();

    Views _views;
    Services::Meta::LevelsService* _levelsService = nullptr;
    const Models::LevelRuntimeModel* _levelRuntimeModel = nullptr;
    engine::CancellationToken _lifetime;
    engine::GameObject* _loadedLevelPreview = nullptr;
    engine::Connection _selection;
    engine::Connection _next;
    engine::Connection _prev;
};

} // namespace UI::Meta
