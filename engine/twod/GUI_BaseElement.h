// The root of every window and widget: a screen rectangle with a size, an optional name and attached
// elements.
#pragma once

// An element's rectangle is in screen pixels. Elements attached as relatives keep their
// offset from its top-left corner and move with it (depth first) whenever it is positioned.
// A named element is listed in NamedElements so that the tutorial and the feature manager
// can find it by name. The element owns its relative records, not the attached elements;
// an attached element must be detached (RemoveRelative) before it is destroyed. Main thread
// only.

#include "GUtils.h"

#include <string>
#include <vector>

class GUI_BaseElement
{
public:
    struct Relative
    {
        GUI_BaseElement* PElement; // attached, not owned
        float Dx;                  // offset from this element's top-left corner
        float Dy;
    };

    GUI_BaseElement() = default;
    // Not virtual: the toolkit's classes derived from this add a virtual destructor.
    ~GUI_BaseElement();
    GUI_BaseElement(const GUI_BaseElement&) = delete;
    GUI_BaseElement& operator=(const GUI_BaseElement&) = delete;

    virtual bool CheckClick(float x, float y);
    virtual void Draw();
    virtual void PlaceCentral();
    virtual void SetPosition(float left, float top, float right, float bottom);
    virtual void SetSize(float width, float height);
    virtual bool PtInside(float x, float y);

    // Moves the top-left corner to the point keeping the stored size.
    void SetPosition(float x, float y);
    void ForceOnscreen();
    void AddRelative(GUI_BaseElement* e);
    void AddRelative(GUI_BaseElement* e, V2 offset);
    void RemoveRelative(GUI_BaseElement* e);
    void UpdateRelatives();
    void SetName(std::string const& name);
    static GUI_BaseElement* GetByName(char const* name);
    // Records that the element was drawn in this frame (the tutorial highlight redraws only those).
    void MarkDrawn() { DrawnFrame = DrawFrame; }
    // Marks the element drawn and draws it, stamping its place in the drawing order; texts queued
    // meanwhile are its own (PDrawing). The screen report reads both to tell what covers what.
    void DrawMarked();
    bool DrawnThisFrame() const { return DrawnFrame == DrawFrame; }

    RECT Rect{0, 0, 0, 0};
    std::vector<Relative*> Relatives; // records owned
    int Width = 0;                    // the size kept when moved by the top-left corner
    int Height = 0;
    std::string Name;

    unsigned DrawnFrame = 0;      // the DrawFrame of its last drawing
    unsigned long DrawnOrder = 0; // DrawCount when it was last drawn through DrawMarked

    static std::vector<GUI_BaseElement*> NamedElements; // in the order last named
    static inline unsigned DrawFrame = 1;               // advanced once a frame by the game screen
    static inline unsigned long DrawCount = 0;          // elements and text flushes drawn so far, never reset
    static inline GUI_BaseElement* PDrawing = nullptr;  // the element whose DrawMarked runs; not owned
};

// Elements drawn in one go; not owned.
class GUI_BaseElementList
{
public:
    void Add(GUI_BaseElement* e) { Elements.push_back(e); }
    // Draws every element in the order added, then empties the list.
    void Draw();

    std::vector<GUI_BaseElement*> Elements;
};
