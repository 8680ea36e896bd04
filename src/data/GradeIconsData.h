#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Data {

// The picture of each companion grade, grade 1 first. Pictures are named by their file under
// assets/ui without the extension ("grades/grade1").
class GradeIconsData {
public:
    GradeIconsData() = default;
    explicit GradeIconsData(std::vector<std::string> icons) : _icons(std::move(icons)) {}

    // The picture of `grade`, or null (logged) for a grade it holds no picture for.
    const std::string* GetIcon(int grade) const;
    int Count() const { return static_cast<int>(_icons.size()); }

private:
    std::vector<std::string> _icons;
};

} // namespace Data
