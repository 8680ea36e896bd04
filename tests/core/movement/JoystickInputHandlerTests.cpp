/*
 * Checks that a joystick handler copies the joystick's direction into the player input model when
 * scene behaviours update, and leaves the model alone until Construct has run. The tests set the
 * keyboard axis, call UpdateBehaviours by hand and read the model back, so no frame loop is
 * needed.
 */
#include <gtest/gtest.h>

#include "core/movement/JoystickInputHandler.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "engine/app/EngineState.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"

namespace {

class JoystickInputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _playerRuntimeData.Initialize();
        engine::SceneManager::RegisterBuilder("Hud", [](engine::Scene&) {});
        engine::Scene& scene = engine::SceneManager::LoadScene("Hud");
        _joystick = &scene.CreateObject("Joystick").AddComponent<engine::Joystick>();
        _handler = &scene.CreateObject("JoystickInput").AddComponent<UI::Core::JoystickInputHandler>();
    }

    Models::PlayerInputModel& InputModel() { return _playerRuntimeData.InputModel(); }

    engine::Joystick* _joystick = nullptr;
    UI::Core::JoystickInputHandler* _handler = nullptr;
    Models::PlayerRuntimeDataModel _playerRuntimeData;
};

TEST_F(JoystickInputHandlerTest, CopiesTheJoystickDirectionEveryFrame) {
    _handler->Construct(*_joystick, _playerRuntimeData);

    engine::Input::SetKeyboardAxis({1.0f, 0.0f});
    engine::SceneManager::UpdateBehaviours();
    EXPECT_EQ(InputModel().InputDirection, _joystick->Direction());
    // Pins the actual value: the comparison above would also pass if the joystick and the model
    // had both stayed at zero.
    EXPECT_EQ(InputModel().InputDirection, glm::vec2(1.0f, 0.0f));

    // Letting the axis go must overwrite the earlier direction, or the player would keep walking.
    engine::Input::SetKeyboardAxis({0.0f, 0.0f});
    engine::SceneManager::UpdateBehaviours();
    EXPECT_EQ(InputModel().InputDirection, glm::vec2(0.0f));
}

TEST_F(JoystickInputHandlerTest, BeforeConstructTheModelIsLeftAlone) {
    // Neither zero nor the axis value, so a reset and a copy would both show.
    InputModel().InputDirection = {0.5f, 0.5f};
    engine::Input::SetKeyboardAxis({1.0f, 0.0f});

    engine::SceneManager::UpdateBehaviours();

    EXPECT_EQ(InputModel().InputDirection, glm::vec2(0.5f, 0.5f));
}

} // namespace
