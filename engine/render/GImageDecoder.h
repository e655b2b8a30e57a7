// Pictures decoded from whole files in memory for the texture loader: PNG (and whatever else
// stb_image reads), JPEG and BMP, each refused before decoding when it is larger than any picture
// the game needs or its data would cost far more than its size.
#pragma once

/*
 * A picture from a mod is outside input: a file of a few hundred bytes may declare tens of
 * thousands of pixels a side, and decoding it would take gigabytes before anything is drawn.
 * GDecodeImage therefore reads the width and height from the file's header first and refuses
 * a picture above kMaxImageSide a side or kMaxImagePixels in all with the reason "Image too
 * large: W x H pixels", having allocated nothing. A DDS file is not decoded (its levels are handed to
 * OpenGL as they lie in the file); the texture loader checks its size with ImageSizeRefusal.
 *
 * A picture within the bounds is refused too when its data would cost far more to decode than
 * its size needs, as a hostile file's may: PNG image data that inflate beyond the rows the
 * header declares, a JPEG of more than kMaxJpegScans scans (each a pass over the whole picture),
 * a GIF frame whose codes unroll to more pixels than the frame holds. The reason is "Image data
 * too long for W x H pixels" or "JPEG with more than N scans"; the checks cost no more than the
 * picture's own decoding.
 *
 * Grey pictures stay one channel (two with alpha) in memory: OpenGL widens them into RGB (RGBA)
 * as it takes the pixels, so no buffer three times the picture's size is made on the way.
 *
 * Pure functions (no OpenGL call); any thread.
 */

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Twice the side of our largest picture (the 2048 x 2048 backdrops), so a mod's own art has
// room to spare; 4096 is also a side every OpenGL 2.0 device we run on takes.
constexpr unsigned int kMaxImageSide = 4096;
// Twice the pixels of our largest picture: 32 MB as RGBA, so one picture can never hold the
// game's memory to ransom, while a 4096 x 2048 panorama still loads.
constexpr uint64_t kMaxImagePixels = uint64_t(4096) * 2048;

// Ten times the scans of the standard progression of a colour picture (encoders' own scripts
// seldom pass twenty). Each scan costs a decoder a pass over the whole picture, data or none, so
// the worst file allowed costs about ten times an ordinary one; libjpeg-turbo's own guard, 500,
// would let a file of a few kilobytes hold our largest picture for seconds.
constexpr int kMaxJpegScans = 100;

struct GDecodedImage
{
    std::string Error; // why nothing was decoded; empty on success
    unsigned int Width = 0;
    unsigned int Height = 0;
    GLenum Format = GL_RGBA;               // of Pixels: GL_RGB, GL_RGBA, GL_LUMINANCE(_ALPHA)
    GLint InternalFormat = GL_RGBA;        // what the texture stores: GL_RGB or GL_RGBA
    int Alignment = 1;                     // of Pixels' rows, for GL_UNPACK_ALIGNMENT
    const unsigned char* Pixels = nullptr; // first row first; null on failure
    std::shared_ptr<void> Owner;           // frees the decoder's buffer behind Pixels
};

// The reason a picture of that size is not loaded ("Image too large: 60000 x 60000 pixels"),
// or empty when it fits the bounds above (and a side of at most `maxSide`).
std::string ImageSizeRefusal(uint64_t width, uint64_t height, uint64_t maxSide = kMaxImageSide);

// Decodes the file's bytes by its extension ("jpg" and "bmp" in any case, anything else
// through stb_image); the bytes are not kept.
GDecodedImage GDecodeImage(const std::string& extension, const void* data, size_t length);
