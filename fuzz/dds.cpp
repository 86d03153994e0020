// DDS pictures: decoded to pixels or refused with a reason.
#include <cstdlib>

#include "platform/dds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kit::dds::Image image;
    std::string why;
    if (!kit::dds::decode(data, size, image, why)) return why.empty() ? (std::abort(), 0) : 0;
    if (image.w <= 0 || image.h <= 0 || image.argb.size() != size_t(image.w) * size_t(image.h)) std::abort();
    return 0;
}
