#pragma once

#include <filesystem>

namespace container {
class Scope;
}

namespace Data {
class LevelsData;
struct ApplicationConfig;
} // namespace Data

namespace engine {
class Application;
}

namespace Services {
class AudioClipsStorage;
}

namespace Services::Meta {
class ILoadingScreen;
}

namespace Installers {

struct ProjectInstallerSettings {
    // Bound for the scene scopes too: their save triggers listen to it, their files take its passwords.
    engine::Application* Application = nullptr;
    Data::ApplicationConfig* Config = nullptr;
    Data::LevelsData* LevelsData = nullptr;
    // Where the analytics back end writes its events.
    std::filesystem::path AnalyticsFile;
    const Services::AudioClipsStorage* AudioClips = nullptr;
    // Off when the caller opens a level itself rather than the menu or, on the first start, level 1.
    bool StartSceneFlow = true;
    // The cover of scene changes, from the start-up scene; none shows no cover.
    Services::Meta::ILoadingScreen* LoadingScreen = nullptr;
};

// Binds the application scope, which lives for the whole run.
class ProjectInstaller {
public:
    explicit ProjectInstaller(ProjectInstallerSettings settings);
    void InstallBindings(container::Scope& scope) const;

private:
    ProjectInstallerSettings _settings;
};

} // namespace Installers
