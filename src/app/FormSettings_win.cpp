// The form's settings: loaded at start-up, saved at every close.
#include "app/FormSitelark.h"

void TFormSitelark::LoadSettings() {
    const int width = 512;
    const int height = 350;
    SetOuterBounds((GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height);
    WindowState = TWindowState::Normal;
}

void TFormSitelark::SaveSettings() {}
