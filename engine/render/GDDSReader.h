// A reader of DirectDraw Surface (".dds") images: finds each mip level's pixels and its OpenGL format.
#pragma once

/*
 * The texture loader hands a whole ".dds" file in memory to MOJODDS_getTexture, which checks
 * the header and returns level 0 (a pointer into the caller's buffer, no copy), its OpenGL
 * format, size and the number of mip levels the file holds; MOJODDS_getMipMapTexture then
 * gives each further level. Understood layouts: S3TC DXT1, DXT3 and DXT5 blocks, and
 * uncompressed 24-bit BGR and 32-bit BGRA rows, tightly packed. Cube maps and volume
 * textures are refused.
 *
 * A file is accepted only when every level it announces lies inside the buffer, so callers
 * may walk all levels without checks of their own. Pure functions; any thread.
 */

// Returns 1 and fills every out-parameter when the buffer holds a DDS image this reader
// understands; 0 otherwise (nothing written).
int MOJODDS_getTexture(const void* data, unsigned long length, const void** pixels, unsigned long* size,
                       unsigned int* glFormat, unsigned int* width, unsigned int* height,
                       unsigned int* mipCount);

// Level `level` of an image whose level 0 MOJODDS_getTexture returned as `baseData` with the
// format and size given; 1 on success, 0 for a format this reader does not produce.
int MOJODDS_getMipMapTexture(unsigned int level, unsigned int glFormat, const void* baseData,
                             unsigned int baseWidth, unsigned int baseHeight, const void** pixels,
                             unsigned long* size, unsigned int* width, unsigned int* height);
