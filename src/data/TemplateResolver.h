#pragma once

#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Data {

// The root of the template of the given name, or null when there is no such template.
using TemplateResolver = std::function<const engine::GameObject*(std::string_view)>;

} // namespace Data
