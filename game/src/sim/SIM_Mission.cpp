// A scenario: one country with its economy, term rules, starting policies and its override and script
// folders.
#include "SIM_Mission.h"

#include "GDebugEngine.h"
#include "GFile.h"
#include "GUI_PolicySliderConfig.h"
#include "IniLoader.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr std::size_t kFloatChars = 63;           // floats are read from the start of the value only
constexpr std::size_t kEntryChars = 255;          // policy and stat names and values
constexpr float kThousand = 1000.0f;              // above this many millions the amount shows in billions
constexpr std::size_t kDigitsBeforeSeparator = 6; // "999.99": three digits, the point, two decimals
constexpr float kDefaultWealthMod = 1.0f;

// An absent key and an empty value both give the default. Text that is not a number reads as 0,
// not as the default, because atof returns 0 for it.
float ReadFloat(IniLoader& config, const char* key, float def)
{
    const std::string value = config.GetValue(key);
    if (value.empty()) return def;
    return static_cast<float>(std::atof(value.substr(0, kFloatChars).c_str()));
}

// Limits names and values to 255 characters; anything longer is cut without a report.
std::string Cut(const char* text)
{
    return std::string(text).substr(0, kEntryChars);
}

// The part of a path that names its archive with the separator after it: "" outside archives.
std::string ArchivePrefix(const std::string& path)
{
    std::size_t length = 0;
    const std::size_t at = GFile::FindArchiveExtension(path, &length);
    if (at == std::string::npos) return std::string();
    // The extra 1 takes in the separator. An extension found at position 10 with length 4 gives
    // the first 15 characters; the minimum covers a path that ends with the archive itself.
    return path.substr(0, std::min(path.size(), at + length + 1));
}
} // namespace

// Replaces whatever the object held: both lists are emptied first, so loading again does not
// double the entries. Every section is read from the same file.
void SIM_Mission::Load(std::string file)
{
    policies.clear();
    stats.clear();
    path = file;

    IniLoader config;
    config.LoadSection("config", path);
    const std::string prefix = ArchivePrefix(path);
    currency = config.GetValue("currency");
    population = ReadFloat(config, "population", 0.0f);
    economic_cycle_start = ReadFloat(config, "economic_cycle_start", 0.0f);
    min_income = config.GetValueI("min_income");
    max_income = config.GetValueI("max_income");
    min_gdp = ReadFloat(config, "min_gdp", 0.0f);
    max_gdp = ReadFloat(config, "max_gdp", 0.0f);
    wealth_mod = ReadFloat(config, "wealth_mod", kDefaultWealthMod);
    starting_debt = ReadFloat(config, "starting_debt", 0.0f);
    apathy = ReadFloat(config, "apathy", 0.0f);
    name = config.GetValue("name");
    const std::string names = config.GetValue("names_file");
    names_file = names;
    // The archive's own copy wins only if it exists there. Otherwise the name stays as written in
    // the file, which lets a mission refer to a list outside its archive.
    if (!names.empty() && !prefix.empty() && GFile::FileExists(prefix + names)) names_file = prefix + names;
    term_length = config.GetValueI("term_length");
    max_terms = config.GetValueI("max_terms");
    guiname = config.GetValue("guiname");
    description = config.GetValue("description");
    details_image = config.GetValue("details_image");
    flag = config.GetValue("flag");
    jobtitle = config.GetValue("jobtitle");
    GUID = config.GetValueI("GUID");

    IniLoader section;
    // The file and row are kept with each setting so that ApplyPolicies, which runs much later,
    // can still point to the line at fault. A file without this section simply has no starting
    // policies.
    if (section.LoadSection("policies", path))
        for (const IniEntry* entry : section.Entries)
            policies.push_back({Cut(entry->key),
                                static_cast<float>(std::atof(Cut(entry->value).c_str())),
                                {section.FileName, entry->row}});
    if (section.LoadSection("stats", path))
        for (const IniEntry* entry : section.Entries)
            stats.push_back({Cut(entry->key), Cut(entry->value)});
}

// Goes through the settings in file order. An unknown policy is reported and a disallowed one
// passed over silently; neither stops the rest.
void SIM_Mission::ApplyPolicies()
{
    for (const SIM_MissionSetting& setting : policies)
    {
        SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicy(setting.name);
        if (!policy)
        {
            // Has to be declared before the report and stay in scope until it is made, since it
            // supplies the place in the mission file.
            const GDataLocation where(setting.place);
            char text[512];
            std::snprintf(text, sizeof(text), "Unable to find policy: %s", setting.name.c_str());
            G_ERROR(text);
            continue;
        }
        if (!policy->IsAllowed()) continue;
        float value = setting.value;
        // Policies without a slider configuration take the file's value unsnapped.
        if (policy->PSliderConfig) value = policy->PSliderConfig->GetNotchSnap(value);
        // The slider comes first, so that the value is calculated from the new position and not
        // the previous one.
        policy->SetSlider(value);
        policy->CalculateValue();
        policy->ForceImplemented(1.0f);
    }
}

// The unit is chosen by size regardless of sign, the separator only for positive amounts. 2500000
// becomes 2500 "Bn" and shows as "2,500.00 Bn"; -1500 shows as "-1.50 Bn", with the currency in
// front of the sign.
std::string SIM_Mission::GetGUIAmount(float amount)
{
    float shown = amount;
    const char* unit = "Mn";
    // Exactly 1000 is not above the limit, so it stays in millions and shows as "1,000.00 Mn".
    if (std::fabs(amount) > kThousand)
    {
        shown = amount / kThousand;
        unit = "Bn";
    }
    char number[64];
    std::snprintf(number, sizeof(number), "%.2f", static_cast<double>(shown));
    std::string text = number;
    // One separator at most, and none for negative amounts.
    if (shown >= kThousand && text.size() > kDigitsBeforeSeparator)
    {
        // "2500.00" has seven characters, so the cut falls after the first: "2" and "500.00".
        const std::size_t cut = text.size() - kDigitsBeforeSeparator;
        text = text.substr(0, cut) + "," + text.substr(cut);
    }
    char out[160];
    std::snprintf(out, sizeof(out), "%s%s %s", currency.c_str(), text.c_str(), unit);
    return out;
}
