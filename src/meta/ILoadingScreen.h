#pragma once

namespace Services::Meta {

// The cover shown while scenes change.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    // Brings the cover up (with its fade).
    virtual void Show() = 0;
    // Takes it away with its fade.
    virtual void Hide() = 0;
    // Takes it away at once.
    virtual void HideNow() = 0;

protected:
    ILoadingScreen() = default;
    ILoadingScreen(const ILoadingScreen&) = default;
    ILoadingScreen& operator=(const ILoadingScreen&) = default;
};

} // namespace Services::Meta
