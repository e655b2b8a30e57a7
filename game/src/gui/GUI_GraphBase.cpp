// The light grid behind every line graph: the poll, party, finance-history, results, compass and
// voting-intention screens draw their lines over it.
#include "GUI_GraphBase.h"

#include "GEngine.h"

#include <cmath>

void GUI_GraphBase::DrawGrid(RECT r, float spacing)
{
    GEngine* engine = GEngine::GetEngine();
    engine->FillRect(&r, kGridFill);
    if (!(spacing >= 1)) return; // a spacing under a pixel would never reach the top
    const float left = static_cast<float>(r.left), right = static_cast<float>(r.right);
    float y = static_cast<float>(r.bottom);
    engine->RenderLine(left, y, right, y, kGridLine);
    while (y > r.top)
    {
        y = std::trunc(y - spacing);
        engine->RenderLine(left, y, right, y, kGridLine);
    }
    for (float x = left; x <= right; x = std::trunc(x + spacing))
        engine->RenderLine(x, static_cast<float>(r.top), x, static_cast<float>(r.bottom), kGridLine);
}
