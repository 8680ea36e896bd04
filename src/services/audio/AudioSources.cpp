/*
 * Finds or builds the two audio sources and packs their addresses, with the clip storage, into one
 * settings struct. Each source is looked up by object name across the loaded scenes first. The
 * audio scene is fetched, or loaded, only when a named object is missing.
 */
#include "services/audio/AudioSources.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Services {
namespace {

engine::GameObject* FindLoadedObject(std::string_view name) {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
        if (engine::GameObject* found = scene->FindObject(name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Scene& AudioScene() {
    if (engine::Scene* loaded = engine::SceneManager::GetSceneByName(AUDIO_SCENE)) {
        return *loaded;
    }
    // The empty builder is registered only when the scene has none, so one registered elsewhere is
    // kept.
    if (!engine::SceneManager::HasBuilder(AUDIO_SCENE)) {
        engine::SceneManager::RegisterBuilder(std::string(AUDIO_SCENE), [](engine::Scene&) {});
    }
    return engine::SceneManager::LoadScene(AUDIO_SCENE);
}

engine::AudioSource& FindOrCreateSource(std::string_view name, float volume) {
    engine::GameObject* object = FindLoadedObject(name);
    if (object == nullptr) {
        object = &AudioScene().CreateObject(std::string(name));
    }
    // A source found here keeps its own volume; the configured one goes only to a component added
    // below.
    if (auto* existing = object->GetComponent<engine::AudioSource>()) {
        return *existing;
    }
    auto& source = object->AddComponent<engine::AudioSource>();
    source.SetVolume(volume);
    return source;
}

} // namespace

AudioSettings CreateAudioSettings(const AudioClipsStorage& storage) {
    AudioSettings settings;
    settings.MusicSource = &FindOrCreateSource(MUSIC_SOURCE, MUSIC_SOURCE_VOLUME);
    settings.SoundsSource = &FindOrCreateSource(SOUNDS_SOURCE, SOUNDS_SOURCE_VOLUME);
    settings.Storage = &storage;
    return settings;
}

} // namespace Services
