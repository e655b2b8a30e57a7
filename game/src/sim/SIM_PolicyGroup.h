// A policy area and cabinet post at once: its map sector, minister, policies, statistics and situations.
#pragma once

#include <list>
#include <string>

class SIM_Minister;
class SIM_Policy;
class SIM_SimValue;
class SIM_Situation;

class SIM_PolicyGroup
{
public:
    virtual ~SIM_PolicyGroup() = default;

    // Stores a row's values, looks up the display name ("POLICY_NAME_<name>") and the cabinet
    // title ("GUI_CABINET_<name>") and leaves the post vacant.
    void Initialise(std::string name, float startAngle, float endAngle, std::string texture, int width,
                    int height);
    // Null leaves the post vacant.
    void SetMinister(SIM_Minister* minister) { PMinister = minister; }

    // A policy is listed once however often it is added.
    void AddPolicy(SIM_Policy* policy);
    void RemovePolicy(SIM_Policy* policy);
    void AddSimValue(SIM_SimValue* value);
    void RemoveSimValue(SIM_SimValue* value);
    void AddSituation(SIM_Situation* situation);
    void RemoveSituation(SIM_Situation* situation);

    std::list<SIM_Situation*> Situations; // active in this area; not owned
    std::list<SIM_Policy*> Policies;      // introduced in this area; not owned
    std::list<SIM_SimValue*> SimValues;   // shown in this area; not owned
    std::string Name;
    std::string GUIName;      // translated display name
    std::string CabinetTitle; // translated title of the post
    std::string Texture;      // the sector's wedge on the map
    float StartAngle = 0.0f;  // the map sector, degrees
    float EndAngle = 0.0f;
    SIM_Minister* PMinister = nullptr; // holds the post; null when vacant; not owned
    int TextureWidth = 0;              // turn map positions into texture coordinates
    int TextureHeight = 0;
};
