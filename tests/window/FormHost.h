// Helpers for tests of the main window: the Total Commander registry keys of the test's
// own Wine prefix, the window created as the program creates it, the pump that serves it,
// and a recorder of the button commands the window receives. Real input (UserInput.h)
// comes along.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "FormAccess.h"
#include "UserInput.h"
#include "app/FormSitelark.h"
#include "ui/AppWindow.h"

namespace formtest {

// The four registry keys the program searches, in its order.
enum TGhislerKey { kCurrentUserTC, kLocalMachineTC, kCurrentUserWC, kLocalMachineWC };

// Saves InstallDir and FtpIniName of the four keys and removes them, so a test starts with
// none; restores everything (values, keys it created) when it goes.
class TGhislerRegistry {
public:
    TGhislerRegistry();
    ~TGhislerRegistry();
    TGhislerRegistry(const TGhislerRegistry&) = delete;
    TGhislerRegistry& operator=(const TGhislerRegistry&) = delete;

    // Creates the key when needed and sets the values given (a missing optional leaves
    // that value absent): InstallDir, FtpIniName and IniFileName (Total Commander's own
    // settings file).
    void Set(TGhislerKey key, std::optional<std::string> installDir,
             std::optional<std::string> ftpIniName,
             std::optional<std::string> iniFileName = std::nullopt);

private:
    struct TValue {
        bool present = false;
        DWORD type = 0;
        std::vector<BYTE> data;
    };
    struct TSaved {
        bool keyExisted = false;
        TValue installDir;
        TValue ftpIniName;
        TValue iniFileName;
    };
    TSaved saved_[4];
    bool ghislerExisted_[2] = {false, false};  // HKCU, HKLM
};

// What the start-up input box showed, if it opened.
struct TPromptSeen {
    bool shown = false;
    std::string caption;
    std::string prompt;
    std::string initial;
    bool mainWindowVisible = false;  // a main window of this thread was visible then
};

// Answers an input box: records what it shows, types `text` and presses OK, or presses
// Cancel when `text` is empty optional.
std::vector<dlgtest::TDialogDriver::TStep> AnswerInputBox(TPromptSeen& seen,
                                                          std::optional<std::string> text);

// The application window and the main window, made as the program makes them; the
// start-up input box, should it open, is answered by `answer` (Cancel by default).
class TFormHost {
public:
    explicit TFormHost(std::optional<std::string> answer = std::nullopt);
    ~TFormHost();
    TFormHost(const TFormHost&) = delete;
    TFormHost& operator=(const TFormHost&) = delete;

    // The form as the tests reach into it.
    TFormAccess& Form() { return *access_; }
    TAppWindow& App() { return app_; }
    HWND Hwnd() const { return form_->Handle(); }
    const TPromptSeen& Prompt() const { return prompt_; }
    // Sets the client area size in pixels.
    void SetClientSize(int width, int height);

private:
    TAppWindow app_;
    std::unique_ptr<TFormSitelark> form_;
    std::unique_ptr<TFormAccess> access_;
    TPromptSeen prompt_;
};

// Dispatches what waits in this thread's queue.
void Pump();

// Serves this thread's messages (and a worker's hand-overs) until `done` holds; false when
// the bound passes first. The bound only keeps a broken build from hanging the run.
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs = 60000);

// Records the ids of the buttons whose click (WM_COMMAND, BN_CLICKED) reaches `form`.
class TCommandRecorder {
public:
    explicit TCommandRecorder(HWND form);
    ~TCommandRecorder();
    TCommandRecorder(const TCommandRecorder&) = delete;
    TCommandRecorder& operator=(const TCommandRecorder&) = delete;
    const std::vector<int>& Ids() const { return ids_; }
    void Clear() { ids_.clear(); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HWND form_;
    HHOOK hook_;
    std::vector<int> ids_;
};

// A window's rectangle relative to the client area of `parent`.
RECT RectIn(HWND hwnd, HWND parent);

}  // namespace formtest
