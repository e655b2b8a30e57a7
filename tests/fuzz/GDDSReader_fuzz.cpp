// Fuzzes the DDS image reader: headers, formats and mip levels of textures from mods.
#include "FuzzSupport.h"
#include "GDDSReader.h"

#include <cstring>
#include <vector>

namespace
{
// Reads the first and last byte of a level, so a level outside the file is caught.
void Touch(const void* pixels, unsigned long size)
{
    if (size == 0) return;
    const volatile unsigned char* bytes = static_cast<const unsigned char*>(pixels);
    (void)bytes[0];
    (void)bytes[size - 1];
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the file's size, as the texture loader holds it.
    std::vector<unsigned char> file(data, data + size);
    const unsigned char* begin = file.data();
    const void* pixels = nullptr;
    unsigned long levelSize = 0;
    unsigned int format = 0, width = 0, height = 0, levels = 0;
    if (!MOJODDS_getTexture(begin, size, &pixels, &levelSize, &format, &width, &height, &levels)) return 0;
    qvfuzz::Check(width > 0 && height > 0 && levels > 0, "an accepted image has no pixels");

    // An accepted file promises that every level it announces lies inside it.
    Touch(pixels, levelSize);
    for (unsigned int level = 1; level < levels; ++level)
    {
        const void* levelPixels = nullptr;
        unsigned long bytes = 0;
        unsigned int w = 0, h = 0;
        qvfuzz::Check(
            MOJODDS_getMipMapTexture(level, format, pixels, width, height, &levelPixels, &bytes, &w, &h),
            "a level of an accepted image is refused");
        const auto* at = static_cast<const unsigned char*>(levelPixels);
        qvfuzz::Check(at >= begin && bytes <= size && at + bytes <= begin + size,
                      "a level lies outside the file");
        Touch(levelPixels, bytes);
    }
    return 0;
}
