// Program entry: start the units, create the application window and the main window
// (which runs its start-up sequence), show it and run the message loop until it closes.
#include <windows.h>

#include "app/FormSitelark.h"
#include "support/VnDialogs.h"
#include "ui/MessageLoop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    VnDialogsInit();
    TAppWindow app;
    if (!app.Create(kSitelarkCaption)) return 1;
    TFormSitelark form(app);
    form.OnWindowDestroyed = [] { PostQuitMessage(0); };
    if (!form.Create()) return 1;
    form.Show();
    return ui::RunMessageLoop();
}
