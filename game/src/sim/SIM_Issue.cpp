// One notice of this turn for the next-turn report: a dilemma, a situation that started or ended, a
// minister's warning, an event.
#include "SIM_Issue.h"

#include "GDebugEngine.h"
#include "SIM_Minister.h"
#include "SIM_Neuron.h"
#include "SIM_Situation.h"

namespace
{
constexpr const char* kEventTexture = "newturn_event.jpg";
constexpr const char* kDilemmaTexture = "newturn_dilemma.jpg";
} // namespace

void SIM_Issue::ChooseTexture()
{
    G_ASSERT(PObject != nullptr, "PObject");
    switch (Type)
    {
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
        Texture = PObject ? static_cast<SIM_Situation*>(PObject)->IconTexture : std::string();
        break;
    case ISSUE_EVENT:
        Texture = kEventTexture;
        break;
    default:
        Texture = kDilemmaTexture;
        break;
    }
}

std::string SIM_Issue::GetSaveName()
{
    if (!PObject) return std::string();
    switch (Type)
    {
    case ISSUE_SITSTART:
    case ISSUE_SITEND:
        return static_cast<SIM_Situation*>(PObject)->Name;
    case ISSUE_DILEMMA:
    case ISSUE_EVENT:
        return static_cast<SIM_Neuron*>(PObject)->Name;
    case ISSUE_MINISTER_LOYALTY:
        return static_cast<SIM_Minister*>(PObject)->FullName;
    }
    return std::string();
}
