#pragma once

namespace Data {
struct LevelConfig;
}

namespace Models {

// The level being played, carried from the menu to the level and back (application scope).
class LevelRuntimeModel {
public:
    const Data::LevelConfig* SelectedLevel() const { return _selectedLevel; }
    void SetSelectedLevel(const Data::LevelConfig* level) { _selectedLevel = level; }
    bool IsLevelFinished() const { return _isLevelFinished; }
    void SetIsLevelFinished(bool finished) { _isLevelFinished = finished; }
    int LevelNumber() const { return _levelNumber; }
    void SetLevelNumber(int number) { _levelNumber = number; }

private:
    const Data::LevelConfig* _selectedLevel = nullptr;
    bool _isLevelFinished = false;
    int _levelNumber = 0;
};

} // namespace Models
