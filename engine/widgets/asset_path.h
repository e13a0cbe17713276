#pragma once

#include <string>

namespace engine {

// The asset a file refers to by `name`: first beside `file` (in its folder),
// then `name` as given. Fonts name their page pictures and particle files
// their textures this way. Returns "" when neither exists.
std::string siblingAsset(const std::string& file, const std::string& name);

}  // namespace engine
