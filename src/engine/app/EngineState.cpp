/*
 * Calls each facility's own reset in turn and keeps no state itself; the order matters where one
 * teardown still uses another facility.
 */
#include "engine/app/EngineState.h"

#include "engine/app/StopSignals.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

void ResetEngineState(uint32_t seed) {
    // Scenes first: their objects' teardown still reaches physics, tweens and routines.
    SceneManager::Reset();
    TweenManager::Reset();
    TaskScheduler::Reset();
    EventSystem::Reset();
    FocusNavigator::Reset();
    Input::Reset();
    Physics::Reset();
    NavMesh::Clear();
    Screen::Reset();
    Time::Reset();
    Clock::SetSource({});
    StopSignals::Clear();
    // Seeded last, so random numbers drawn during the resets above cannot shift the sequence the
    // next run gets from the same seed.
    Random::InitState(seed);
}

} // namespace engine
