// Compiled only while tools/content/art has no drawings of its own: no images,
// so the content build warns and the archive lacks its textures.
#include "art/art.h"

namespace art {

std::vector<Image> makeAllTextures(const std::string&) { return {}; }

}  // namespace art
