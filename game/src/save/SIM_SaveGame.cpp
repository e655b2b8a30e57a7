// The writer of saved games and the autosave: the file's frame, its line primitives and the save job.
#include "SIM_SaveGame.h"

#include "APP_Environment.h"
#include "GDebugEngine.h"
#include "PlatformUtils.h"
#include "SIM_Neuron.h"
#include "SIM_Notices.h"
#include "SIM_ThreadManager.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <system_error>

SIM_SaveGame::ClockFunc SIM_SaveGame::PClock = nullptr;

namespace
{
constexpr std::size_t kSaveBufferSize = 2097152; // one large write instead of one per line
// Past these a value is written with nine significant digits.
constexpr int kMaxExtraDecimals = 12;
const char* const kAutoSaveName = "autosave";
const char* const kTempSuffix = ".tmp"; // "name.xml.tmp" never matches the screens' "*.xml"

void ContinueToGame(unsigned long)
{
    SIM_GetNotices()->EnterGameScreen();
}

// The system's reason for a failed call (errno), as the player reads it.
std::string Reason(int error)
{
    return std::error_code(error, std::generic_category()).message();
}
} // namespace

SIM_SaveGame::~SIM_SaveGame()
{
    if (PFile) std::fclose(PFile);
}

SIM_SaveGame* SIM_GetSaveGame()
{
    static SIM_SaveGame instance;
    return &instance;
}

bool SIM_SaveGame::IsValidName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "..";
}

bool SIM_SaveGame::SaveGame(const std::string& name)
{
    return Write(name, false);
}

bool SIM_SaveGame::AutoSave()
{
    return Write(kAutoSaveName, true);
}

void SIM_SaveGame::ReportFailure(const char* what, const std::string& file, int error, bool autosave)
{
    char text[2560];
    std::snprintf(text, sizeof(text), "%s [%s]: %s", what, file.c_str(), Reason(error).c_str());
    // The autosave fails again every turn for the same cause (a full disk, a folder it may not
    // write): one box a cause in a run, the turns after only logged. A save the player asked for
    // is answered each time.
    if (autosave)
        GErrorOnce(text, __FILE__, __LINE__, std::string(what) + " " + std::to_string(error));
    else
        GError(text, __FILE__, __LINE__);
}

bool SIM_SaveGame::Write(const std::string& name, bool autosave)
{
    if (!IsValidName(name))
    {
        GError("Invalid save game name", __FILE__, __LINE__);
        return false;
    }
    const std::string path = APP_GetEnvironment()->SaveGameFolder + "/" + name + ".xml";
    const std::string temporary = path + kTempSuffix;
    PlatformUtils::RemoveFile(temporary); // a stale one from an interrupted save
    PFile = PlatformUtils::OpenFile(temporary, "wt");
    if (!PFile)
    {
        ReportFailure("Failed to open save game file", temporary, errno, autosave);
        return false;
    }
    // With a null buffer the C library keeps its own small one whatever size is asked for.
    if (!PBuffer) PBuffer.reset(new (std::nothrow) char[kSaveBufferSize]);
    if (!PBuffer || std::setvbuf(PFile, PBuffer.get(), _IOFBF, kSaveBufferSize) != 0)
        GError("Failed to set Save file buffer", __FILE__, __LINE__);
    WriteError = 0;

    SaveHeader();
    SaveMission();
    SaveHashes();
    SaveParties();
    SaveVoters();
    SavePolicies();
    SaveSituations();
    SaveDilemmas();
    SaveSimValues();
    SaveVoterTypes();
    SaveGrudges();
    SaveEvents();
    SaveFinance();
    SaveMinisters();
    SaveElections();
    SavePolls();
    SavePressureGroups();
    SaveSimulation();
    SaveGlobalEconomy();
    SaveGameplay();
    SaveEffects();
    SaveIssues();
    SaveChangelog();
    SaveCompassProgress();
    SaveString("</xml>");

    // Each step's reason is taken from its own call, before another can change errno: the
    // buffer goes out in the flush (most of a save fails there, on a full disk), then the close.
    if (!WriteError && std::fflush(PFile) != 0) WriteError = errno ? errno : EIO;
    if (!WriteError && std::ferror(PFile)) WriteError = EIO;
    const bool closed = std::fclose(PFile) == 0;
    if (!WriteError && !closed) WriteError = errno ? errno : EIO;
    PFile = nullptr;
    // Only a complete file replaces the previous save.
    std::string failed = temporary;
    if (!WriteError && std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        WriteError = errno;
        failed = path;
    }
    if (WriteError)
    {
        const int error = WriteError;
        PlatformUtils::RemoveFile(temporary);
        ReportFailure("Failed to write save game file", failed, error, autosave);
        return false;
    }
    return true;
}

bool SIM_SaveGame::MultithreadSaveGame(const std::string& name)
{
    SIM_ThreadManager* threads = SIM_GetThreadManager();
    // The running job may be reading the remembered name and owns the loading screen.
    if (threads->IsThreadRunning())
    {
        GWarning("Save refused: another job is running", __FILE__, __LINE__);
        return false;
    }
    Name = name;
    SIM_Notices* notices = SIM_GetNotices();
    const int previous = notices->ShowLoadingScreen();
    notices->PrepareLoadingScreen(nullptr, ContinueToGame);
    if (!threads->StartNewThread(SaveGameThread, "Save Game", nullptr))
    {
        notices->ReturnToScreen(previous, false); // no job will raise the finished flag
        return false;
    }
    return true;
}

int SaveGameThread(void*)
{
    SIM_Notices* notices = SIM_GetNotices();
    notices->JobStarted();
    SIM_SaveGame* writer = SIM_GetSaveGame();
    writer->SaveGame(writer->Name);
    notices->JobFinished();
    return 0;
}

void SIM_SaveGame::SaveHeader()
{
    SaveString("<header>");
    SaveKeyValue("version", APP_GetEnvironment()->VersionString);
    SaveString("</header>");
    SaveString("<load_data>");
    const std::time_t now = PClock ? PClock() : std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char date[128];
    std::snprintf(date, sizeof(date), "%d/%d/%d (DD-MM-YYYY) - %d:%d", parts.tm_mday, parts.tm_mon + 1,
                  parts.tm_year + 1900, parts.tm_hour, parts.tm_min);
    SaveKeyValue("date", date);
    SaveString("</load_data>");
}

void SIM_SaveGame::SaveString(const char* text)
{
    // After a failed write the save is lost: the rest is not tried.
    if (!PFile || WriteError) return;
    if (std::fputs(text, PFile) == EOF || std::fputc('\n', PFile) == EOF) WriteError = errno ? errno : EIO;
}

void SIM_SaveGame::SaveKeyValue(const char* key, int value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d", value);
    SaveKeyValue(key, std::string(text));
}

void SIM_SaveGame::AppendFixed(std::string& text, float value, int precision)
{
    // std::to_chars with a precision writes what printf writes with it, and much faster.
    char number[400]; // room for any double in fixed notation
    const double wide = static_cast<double>(value);
    auto fixed = [&](int decimals)
    { return std::to_chars(number, number + sizeof(number), wide, std::chars_format::fixed, decimals); };
    std::to_chars_result result = fixed(precision);
    if (result.ec != std::errc()) return;
    if (!std::isfinite(value))
    {
        text.append(number, result.ptr);
        return;
    }
    // A loaded game must go on exactly as the saved one: a value the given decimals do not
    // carry whole gets as many more as it needs to read back as the same float, as the
    // reader reads it (to double, then to float).
    for (int decimals = precision; result.ec == std::errc() && decimals <= precision + kMaxExtraDecimals;
         result = fixed(++decimals))
    {
        double back = 0.0;
        const std::from_chars_result read = std::from_chars(number, result.ptr, back);
        if (read.ec == std::errc() && static_cast<float>(back) == value)
        {
            text.append(number, result.ptr);
            return;
        }
    }
    // Tiny values: nine significant digits always read back as the same float.
    result = std::to_chars(number, number + sizeof(number), wide, std::chars_format::general, 9);
    if (result.ec == std::errc()) text.append(number, result.ptr);
}

std::string SIM_SaveGame::FixedList(const float* values, int count, int precision)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(precision + 4));
    for (int i = 0; i < count; ++i)
    {
        AppendFixed(text, values[i], precision);
        text += ',';
    }
    return text;
}

void SIM_SaveGame::SaveKeyValue(const char* key, float value)
{
    std::string text;
    AppendFixed(text, value, 8);
    SaveKeyValue(key, text);
}

void SIM_SaveGame::SaveKeyValue(const char* key, const char* text)
{
    SaveKeyValue(key, std::string(text ? text : ""));
}

void SIM_SaveGame::SaveKeyValue(const char* key, const std::string& text)
{
    // The line is built to its full length: a cut line would lose its closing tag.
    std::string line;
    const std::string value = EscapeText(text);
    line.reserve(value.size() + 2 * std::strlen(key) + 5);
    line += '<';
    line += key;
    line += '>';
    line += value;
    line += "</";
    line += key;
    line += '>';
    SaveString(line.c_str());
}

void SIM_SaveGame::SaveFields(const std::vector<SIM_SaveField>& fields)
{
    for (const SIM_SaveField& field : fields)
        switch (field.Kind)
        {
        case SIM_SaveField::KIND_INT:
            SaveKeyValue(field.Key, *field.PInt);
            break;
        case SIM_SaveField::KIND_FLOAT:
            SaveKeyValue(field.Key, *field.PFloats);
            break;
        case SIM_SaveField::KIND_LIST:
            SaveKeyValue(field.Key, FixedList(field.PFloats, field.Count, field.Precision));
            break;
        }
}

std::string SIM_SaveGame::EscapeText(const std::string& text)
{
    // A plain scan: find_first_of calls memchr once for every character of the text.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '<' || c == '&'; })) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '<')
            out += "&lt;";
        else if (c == '&' && (text.compare(i + 1, 3, "lt;") == 0 || text.compare(i + 1, 4, "amp;") == 0))
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

void SIM_SaveGame::AddHash(const std::string& name)
{
    Hashes.push_back({name, NextHash});
    ++NextHash;
}

int SIM_SaveGame::TextToHash(const std::string& name)
{
    for (const SaveLoadHash& hash : Hashes)
        if (hash.name == name) return hash.index;
    GError("Save hash not found", __FILE__, __LINE__);
    return -1;
}

std::string SIM_SaveGame::HashToText(int index)
{
    for (const SaveLoadHash& hash : Hashes)
        if (hash.index == index) return hash.name;
    GError("Save hash not found", __FILE__, __LINE__);
    return std::string();
}

void SIM_SaveGame::SaveHistory(SIM_Neuron* neuron, const std::string& key)
{
    SaveKeyValue(key.c_str(), FixedList(neuron->History, kNeuronHistory, 3));
}

void SIM_SaveGame::SaveActiveHistory(SIM_Neuron* neuron, const std::string& key)
{
    std::string text;
    for (bool active : neuron->ActiveHistory)
        text += active ? "1," : "0,";
    SaveKeyValue(key.c_str(), text);
}
