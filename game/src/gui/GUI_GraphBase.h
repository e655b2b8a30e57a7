// The light grid behind every line graph: the poll, party, finance-history, results, compass and
// voting-intention screens draw their lines over it.
#pragma once

#include "GUI_WindowBase.h"

class GUI_GraphBase : public GUI_WindowBase
{
public:
    static constexpr unsigned int kGridFill = 0xFFF3F3F3;
    static constexpr unsigned int kGridLine = 0xFFD3D3D3;

    // Fills the rectangle and draws lines `spacing` pixels apart: horizontal ones from the
    // bottom up until one lies at or above the top, vertical ones from the left while they
    // stay inside.
    void DrawGrid(RECT r, float spacing);
};
