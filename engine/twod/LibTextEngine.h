// The text engine: the fonts, the current font and size, the queue of glyph quads, and text layout.
#pragma once

/*
 * All text is drawn from bitmap fonts (LibFont). Screens choose a font and size
 * (SetCurrentFont), queue lines while they draw (AddQueueString, AddWrappedString) and flush
 * the queue with ProcessTextQueue(-1), which draws every queued glyph in one call with the
 * current font's texture. Strings are Windows-1252 bytes; LibGlyphMap gives each byte's cell.
 * Measuring, wrapping and cropping work on the current font and size.
 *
 * One instance through GetTextEngine(). The shell initialises it and adds the four fonts at
 * start-up. Main thread only, inside drawing (under the renderer lock); layout calls made
 * while screens are built need no device. The engine owns its fonts.
 */

#include "GEngine.h"
#include "GVertexBuffer.h"
#include "LibFont.h"

#include <string>
#include <vector>

class GVertexCache;

class LibTextEngine
{
public:
    enum ALIGNTYPE
    {
        LEFT = 0,
        RIGHT = 1,
        CENTRE = 2,
    };

    static constexpr int kQueueVertices = 4000; // 1000 glyph quads
    static constexpr float kDefaultSize = 12.0f;
    static constexpr float kSpaceWidth = 0.25f; // a space is a quarter of the size
    static constexpr int kTabStop = 80;         // pixels from the screen's left edge
    static constexpr int kMaxChunk = 2048;      // wrapped and cropped texts keep their first 2047 bytes
    static constexpr int kMaxWrapWidthText = 1024;
    static constexpr unsigned char kTypographicApostrophe = 0x92;

    LibTextEngine();
    ~LibTextEngine();
    LibTextEngine(const LibTextEngine&) = delete;
    LibTextEngine& operator=(const LibTextEngine&) = delete;

    void Initialise();
    void Release();
    LibFont* AddFont(char const* widthFile, char const* textureName, int nativeSize, int cellPixels, int rows,
                     int columns);
    void SetCurrentFont(char const* name, float size);
    void SetCurrentFont(char const* name);

    void AddQueueString(char const* text, float x, float y, unsigned long colour, float width,
                        ALIGNTYPE align);
    void AddQueueString(std::string const& text, float x, float y, unsigned long colour, float width,
                        ALIGNTYPE align);
    void AddShadowedString(std::string const& text, float x, float y, unsigned long colour, float width,
                           ALIGNTYPE align);
    int ProcessTextQueue(int n);
    void ProcessToCache(GVertexCache* cache);
    void ClearTextQueue();
    void EndFrame();
    void SetFontTexture();
    RECT GetCharacterBounds(int n) const;

    static int BitmapIDFromChar(char c);
    // Builds CharIdTable; Initialise calls it, and fonts need it before they are made.
    static void BuildCharIdTable();

    // Measuring, wrapping and cropping at the current font and size. A longer text than a
    // working copy holds is laid out cut, the same way by the measure and by the queuing.
    int GetStringLength(char const* text);
    float GetCharacterWidth(char c);
    void TruncateText(int width, char* text, char* rest);
    float AddWrappedString(char const* text, float x, float y, float width, unsigned long colour,
                           int maxLines);
    float AddWrappedString(std::string const& text, float x, float y, float width, unsigned long colour,
                           int maxLines);
    float GetWrappedHeight(char const* text, float width);
    float GetMaxWrapWidth(char const* text, float width);
    void CropText(int width, char* text);
    std::string GetRawCroppedString(int width, std::string text);
    std::string GetCroppedToDots(int width, std::string text);
    std::string GetCroppedString(int width, std::string text);
    void AddJustifiedString(char const* text, float x, float y, float width, unsigned long colour);
    void TidyEnds(char const* text, char* out);
    int CountSpaces(char const* text);

    std::vector<LibFont*> Fonts; // owned, in the order added
    LibFont* PCurrentFont = nullptr;
    _D3DTLVERTEX Queue[kQueueVertices]; // glyph quads waiting to be drawn
    int QueueStart = 0;                 // in vertices; 0 after every flush
    int QueueCount = 0;
    GVertexBuffer TextVB;      // 4000 vertices, dynamic
    float Size = kDefaultSize; // current text size in pixels
    bool BInitialised = false;
    int LastGlyph = -1;       // glyph of the last queued character; -1 after a space or tab
    float PenX = 0, PenY = 0; // where the next character would go (the caret)

    static int CharIdTable[256];

    // The distance between two lines of the current font and size.
    float LineHeight() const;

private:
    float Scale() const;
    void ResetQueue();
    bool BindFontForDrawing(); // binds the font texture; true when point filtering was set
};

LibTextEngine* GetTextEngine();

// The longest prefix that fits the pixel width at the current font with room for "...",
// then "..." when characters were dropped.
std::string AddDotsByLength(std::string text, float width);
