// The update check: once a UTC day on the worker, and the prompt that shows a downloaded patch.
#include "APP_OnlineUpdater.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_PleaseWait.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_Internet.h"
#include "SIM_Server.h"
#include "SIM_ThreadManager.h"
#include "app_game.h"

namespace
{
// CheckedToday and SaveDateLastChecked both take the path from here, so the day that is read back
// is the day that was written.
std::string CheckFile()
{
    return GetGame()->UserFolder + "/lst_chk.ini";
}
} // namespace

int OnlineUpdateThread(void*)
{
    APP_GetOnlineUpdater()->AsynchStartupThread();
    return 0;
}

void APP_OnlineUpdater::StartupCheck()
{
    // The flag goes up before the other tests, so a call turned away for a missing host or a
    // running job is not tried again in this run.
    if (BStartTried) return;
    BStartTried = true;
    if (SIM_Server::UpdateHost().empty()) return;
    if (SIM_GetThreadManager()->IsThreadRunning())
    {
        GetDebug()->Debug("Update check skipped: a job runs");
        return;
    }
    BCheckedToday = CheckedToday();
    if (BCheckedToday) return;
    // These fields are reset before the worker starts, because from then on the worker writes
    // them.
    BThreadFinished.store(false);
    BPatchDownloaded = false;
    PatchName.clear();
    GetInternet()->ResetCancel();
    GUI_PleaseWait::Create();
    // When no worker starts, BThreadFinished stays false and ProcessThread would never get to its
    // Close, so the please-wait is closed here.
    if (!SIM_GetThreadManager()->StartNewThread(&OnlineUpdateThread, "OnlineUpdateThread", nullptr))
    {
        GUI_PleaseWait::Close();
        return;
    }
    SIM_GetThreadManager()->SetStopRequest(&APP_OnlineUpdater::Cancel);
    BChecking = true;
}

void APP_OnlineUpdater::AsynchStartupThread()
{
    SaveDateLastChecked();
    SIM_Server* server = SIM_GetServer();
    server->OpenConnection();
    GUI_PleaseWait::SetText(GTranslation::GetString("PLEASEWAIT_CHECKINGUPDATES"));
    const std::string message = server->CheckUpdate(GetGame()->Version);
    if (!GetInternet()->IsCancelled() && SIM_Server::IsPatchName(message) && !server->PatchDigest.empty())
    {
        PatchName = message;
        GUI_PleaseWait::SetText(GTranslation::GetString("PLEASEWAIT_NEWPATCH"));
        // The cancel flag is read again after the transfer: a cancel during the download leaves
        // BPatchDownloaded false, and ProcessThread then opens no prompt.
        BPatchDownloaded = server->DownloadUpdate(PatchName) && !GetInternet()->IsCancelled();
    }
    server->CloseConnection();
    BThreadFinished.store(true, std::memory_order_release);
}

void APP_OnlineUpdater::Cancel()
{
    GetDebug()->Debug("Update check cancelled");
    GetInternet()->Cancel();
}

void APP_OnlineUpdater::ProcessThread()
{
    // False also when no check was started, so the menu can poll every frame.
    if (!BThreadFinished.load(std::memory_order_acquire)) return;
    SIM_GetThreadManager()->EndThread();
    GUI_PleaseWait::Close();
    // Clearing the flag makes the following frames return at the top, so one check is collected
    // once and prompts at most once.
    BThreadFinished.store(false);
    BChecking = false;
    if (BPatchDownloaded)
        GUI_ConfirmDialog::Create(GTranslation::GetString("PATCH_FOUND_MESSAGE"), "PATCH_FOUND_TITLE",
                                  &APP_OnlineUpdater::OnInstallUpdate, nullptr);
}

bool APP_OnlineUpdater::CheckedToday()
{
    IniLoader check;
    check.LoadSection("config", CheckFile());
    LastDay = check.GetValueI("day");
    LastMonth = check.GetValueI("month");
    LastYear = check.GetValueI("year");
    const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
    // All three parts must match: 5 March saved and 5 April now share the day, yet count as
    // different days.
    return LastDay == now.Day && LastMonth == now.Month && LastYear == now.Year;
}

void APP_OnlineUpdater::SaveDateLastChecked()
{
    // Writes the file only; LastDay, LastMonth and LastYear keep what CheckedToday read.
    const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
    IniLoader check;
    check.SectionName = "config";
    check.AddEntry("day", static_cast<int>(now.Day));
    check.AddEntry("month", static_cast<int>(now.Month));
    check.AddEntry("year", static_cast<int>(now.Year));
    check.SaveAsFile(CheckFile());
}

void APP_OnlineUpdater::OnInstallUpdate(unsigned long)
{
    // The folder, never the file: the player installs the patch by hand.
    PlatformUtils::LaunchFile(GetGame()->PatchFolder, false);
}

APP_OnlineUpdater* APP_GetOnlineUpdater()
{
    static APP_OnlineUpdater updater;
    return &updater;
}
