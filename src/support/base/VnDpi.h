// Dots per inch: every length of the layout is given at 96 dpi and scaled to the
// resolution it is shown at. The one home of that scaling, for the window layer, the rows'
// geometry, the first-run window size and the about box alike.
#pragma once

// The resolution the layout is designed at.
constexpr int kDesignDpi = 96;

// `value` pixels at kDesignDpi as pixels at `dpi`, rounded as MulDiv rounds: half a pixel
// and more goes away from zero. Computed in 64 bits, so no product overflows; a result
// beyond the int range is held at its end.
int ScaleFromDesignDpi(int value, int dpi);

// `value` pixels at `fromDpi` as pixels at `toDpi`, rounded the same way (half a pixel at
// `fromDpi` and more goes away from zero) and held within the int range; ScaleFromDesignDpi
// is this from kDesignDpi. A `fromDpi` of 0 or less keeps the value.
int ScaleBetweenDpi(int value, int fromDpi, int toDpi);
