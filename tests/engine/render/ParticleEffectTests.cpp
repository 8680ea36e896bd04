/*
 * Checks the life of a particle effect: when it bursts, how long it counts as playing and when it
 * raises Stopped. AddEffect hooks a handler onto each effect that notes it in `stopped`, so tests
 * can see which effects finished and in what order. Step advances the clock and then updates the
 * effects, with frames of 0.1 s, so ages and ends can be counted in whole frames.
 */
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneFixture.h"

namespace engine::testing {
namespace {

constexpr float FRAME = 0.1f;

ParticleSettings Burst() {
    ParticleSettings settings;
    settings.Count = 5;
    // Lies between two frame times, 0.4 and 0.5 s, so rounding can't decide in which frame the
    // particles die.
    settings.Lifetime = 0.45f;
    settings.Duration = 0.2f;
    return settings;
}

class ParticleEffectTest : public SceneFixture {
protected:
    ParticleEffect& AddEffect(const ParticleSettings& settings, GameObject* parent = nullptr) {
        GameObject& object =
            parent != nullptr ? parent->CreateChild("effect") : scene->CreateObject("effect");
        ParticleEffect& effect = object.AddComponent<ParticleEffect>(settings);
        // This handler is added before any that a test adds, and it keeps the effect's address,
        // not a copy.
        effect.Stopped.Add([this, &effect]() { stopped.push_back(&effect); });
        return effect;
    }

    // Frames of `seconds` each.
    static void Step(int frames, float seconds = FRAME) {
        for (int i = 0; i < frames; ++i) {
            Time::Advance(seconds);
            ParticleEffect::UpdateAll();
        }
    }

    Scene* scene = &Load("Particles");
    std::vector<ParticleEffect*> stopped;
};

TEST_F(ParticleEffectTest, StoppedIsRaisedOnceWhenTheLastParticleDies) {
    ParticleEffect& effect = AddEffect(Burst());
    effect.Play();
    Step(1);
    EXPECT_EQ(effect.Particles().size(), 5u);
    // The first update emits the burst at age 0, so four more bring it to 0.4 s, still alive. The
    // one after reaches 0.5 s, past the lifetime of 0.45.
    Step(4);
    EXPECT_TRUE(effect.IsPlaying()) << "particles live 0.45 s";
    EXPECT_TRUE(stopped.empty());
    Step(1);
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(stopped.size(), 1u);
    Step(5);
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(ParticleEffectTest, StoppedTimeHoldsTheEffectUnlessItRunsOnUnscaledTime) {
    ParticleSettings unscaledSettings = Burst();
    unscaledSettings.UnscaledTime = true;
    ParticleEffect& scaled = AddEffect(Burst());
    ParticleEffect& unscaled = AddEffect(unscaledSettings);
    scaled.Play();
    unscaled.Play();
    Time::SetTimeScale(0.0f);
    // The scaled effect still gets its five particles though its time stands still; they just
    // don't age. Once time runs again, five frames take them to 0.5 s and end the effect, which
    // puts it second in the list.
    Step(20);
    EXPECT_EQ(stopped, std::vector<ParticleEffect*>{&unscaled});
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_EQ(scaled.Particles().size(), 5u);
    Time::SetTimeScale(1.0f);
    Step(5);
    EXPECT_EQ(stopped, (std::vector<ParticleEffect*>{&unscaled, &scaled}));
}

TEST_F(ParticleEffectTest, LoopingBurstsEveryCycleUntilStopped) {
    ParticleSettings settings = Burst();
    settings.Looping = true;
    ParticleEffect& effect = AddEffect(settings);
    effect.Play();
    Step(30);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(stopped.empty());
    EXPECT_GT(effect.Particles().size(), 5u) << "bursts overlap: lifetime 0.45 s, cycle 0.2 s";
    // Stop ends the bursts but lets living particles run out. The youngest is gone within 0.45 s,
    // so five frames are enough, and Stopped comes once for the whole loop.
    effect.Stop();
    Step(5);
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(ParticleEffectTest, PlayWithChildrenPlaysTheWholeHierarchy) {
    ParticleEffect& parent = AddEffect(Burst());
    ParticleEffect& child = AddEffect(Burst(), &parent.GetGameObject());
    ParticleEffect& grandchild = AddEffect(Burst(), &child.GetGameObject());
    // With false only the parent plays; the default reaches down through the child to the
    // grandchild.
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_TRUE(grandchild.IsPlaying());
}

TEST_F(ParticleEffectTest, APooledEffectReplaysWhenSpawnedAndADespawnedOneNeverReportsStopped) {
    ParticleSettings settings = Burst();
    settings.PlayOnEnable = true;
    ParticleEffect& effect = AddEffect(settings);
    EXPECT_TRUE(effect.IsPlaying());
    // Switching off ends the effect without raising Stopped, which the ten frames after it
    // confirm.
    effect.GetGameObject().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    Step(10);
    EXPECT_TRUE(stopped.empty());
    effect.GetGameObject().SetActive(true);
    // The move comes after the effect was enabled, so the burst must take its position at the
    // first update and not at the moment of enabling.
    effect.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(effect.IsPlaying());
    Step(1);
    ASSERT_EQ(effect.Particles().size(), 5u);
    for (const ParticleEffect::Particle& particle : effect.Particles()) {
        EXPECT_NEAR(particle.Position.x, 5.0f, 1e-4f)
            << "the burst leaves from where the pool put the effect";
    }
    Step(10);
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(ParticleEffectTest, AHandlerMayDeactivateAnotherFinishedEffect) {
    ParticleEffect& first = AddEffect(Burst());
    ParticleEffect& second = AddEffect(Burst());
    // Both effects would finish in the same frame. Whichever raises Stopped first switches the
    // other off, so the update has to check again that an effect is still active before it raises
    // the event.
    first.Stopped.Add([&second]() { second.GetGameObject().SetActive(false); });
    second.Stopped.Add([&first]() { first.GetGameObject().SetActive(false); });
    first.Play();
    second.Play();
    Step(10);
    EXPECT_EQ(stopped.size(), 1u) << "whichever finished first hid the other before its turn";
}

TEST_F(ParticleEffectTest, SameSeedSameParticles) {
    ParticleEffect& effect = AddEffect(Burst());
    auto run = [&]() {
        // Seeded right before each run, because particles draw on the shared random state. The
        // result is copied, since the next run overwrites the effect's own particles.
        Random::InitState(7u);
        effect.Play();
        Step(2);
        return std::vector<ParticleEffect::Particle>(effect.Particles().begin(), effect.Particles().end());
    };
    const auto first = run();
    // Lets the first burst die out, so that the second run doesn't start with old particles among
    // the new.
    Step(10);
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Position, second[i].Position);
    }
}

TEST_F(ParticleEffectTest, PlayedFasterThanItsParticlesDieItKeepsTheNewestBurstsInItsOwnRoom) {
    ParticleEffect& effect = AddEffect(Burst());
    effect.Play();
    Step(1);
    // Compared again at the end: had the storage grown, the particles would have moved to another
    // address.
    const ParticleEffect::Particle* storage = effect.Particles().data();
    // Particles live 0.45 s: replayed every 0.1 s, five bursts would be alive at once.
    for (int frame = 0; frame < 10; ++frame) {
        effect.Play();
        Step(1);
    }
    const size_t count = static_cast<size_t>(Burst().Count);
    EXPECT_EQ(effect.Particles().size(), count * (1 + ParticleEffect::REPLAY_BURSTS));
    EXPECT_EQ(effect.Particles().data(), storage) << "the particles stayed where they were reserved";
    size_t newest = 0;
    for (const ParticleEffect::Particle& particle : effect.Particles()) {
        // Bursts are one frame apart, so the ages kept are 0, FRAME and so on up to REPLAY_BURSTS
        // frames. The limit lies half a frame above the oldest of these, which leaves room for
        // rounding.
        EXPECT_LT(particle.Age, FRAME * (1 + ParticleEffect::REPLAY_BURSTS) - FRAME / 2) << "an old one was kept";
        newest += particle.Age == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(newest, count) << "the latest burst is whole";
}

TEST_F(ParticleEffectTest, RejectsSettingsThatCannotRun) {
    ParticleSettings settings = Burst();
    settings.Duration = 0.0f;
    EXPECT_THROW(ParticleEffect{settings}, std::out_of_range);
    // Starts again from valid settings, so that each throw comes from one bad value alone.
    settings = Burst();
    settings.Lifetime = -1.0f;
    EXPECT_THROW(ParticleEffect{settings}, std::out_of_range);
    settings = Burst();
    settings.Count = -1;
    EXPECT_THROW(ParticleEffect{settings}, std::out_of_range);
}

} // namespace
} // namespace engine::testing
