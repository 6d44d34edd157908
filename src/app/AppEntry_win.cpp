#include <windows.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "app/AppEntry.h"
#include "app/FormSitelark.h"
#include "support/dialogs/VnDialogs.h"
#include "support/funclib/VnFuncLibWin.h"
#include "ui/MessageLoop.h"

namespace {

void ShowFailure(const std::string& text) {
    // A quit request already queued (the main window went while failing) would end the
    // box at once; the program ends after the box anyway.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // The application window may be gone with the failure; a box needs no owner.
    if (!IsWindow(AppHandle)) AppHandle = nullptr;
    MsgBoxPlain(text.empty() ? "Sitelark stopped after an unexpected failure." : text, "Error",
                MB_OK | MB_ICONERROR);
}

}  // namespace

int RunGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        ShowFailure(e.what());
    } catch (...) {
        ShowFailure(std::string());
    }
    return 1;
}

int RunSitelark() {
    VnDialogsInit();
    TAppWindow app;
    if (!app.Create(kSitelarkCaption))
        throw std::runtime_error("The application window could not be created.");
    TFormSitelark form(app);
    if (!form.Create()) throw std::runtime_error("The main window could not be created.");
    // Set only now: a window that failed while being created must not end the loop of
    // the error box.
    form.OnWindowDestroyed = [] { PostQuitMessage(0); };
    form.Show();
    return ui::RunMessageLoop();
}
