// TProgressBar: the common controls' smooth progress bar.
#pragma once

#include <windows.h>

#include "ui/Window.h"

class TProgressBar : public TWindow {
public:
    // A visible smooth bar with range 0..100, position 0 and step 1.
    bool Create(HWND parent, int id);
    void SetMax(int max);  // the minimum stays 0
    int Max() const;
    void SetPosition(int position);
    int Position() const;
};
