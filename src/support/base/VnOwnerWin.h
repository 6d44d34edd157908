// Owners (VnOwner.h) of the Windows handle kinds: kernel object handles such as files,
// registry keys, global memory, menus and GDI objects. Sockets have their portable owner
// (VnSocketOwner.h).
#pragma once

#include <windows.h>

#include "support/base/VnOwner.h"

// A file (or other kernel object) handle from CreateFile, closed with CloseHandle.
struct TFileHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static bool Close(Handle h) noexcept { return CloseHandle(h) != FALSE; }
};
using TFileHandleOwner = TOwner<TFileHandleTraits>;

// A registry key this process opened or created, closed with RegCloseKey. Never hand it a
// predefined root key (HKEY_CURRENT_USER and its kind), which is not ours to close.
struct TRegKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() noexcept { return nullptr; }
    static bool Close(Handle h) noexcept { return RegCloseKey(h) == ERROR_SUCCESS; }
};
using TRegKeyOwner = TOwner<TRegKeyTraits>;

// A global memory block from GlobalAlloc, freed with GlobalFree.
struct TGlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle Invalid() noexcept { return nullptr; }
    static bool Close(Handle h) noexcept { return GlobalFree(h) == nullptr; }
};
using TGlobalMemoryOwner = TOwner<TGlobalMemoryTraits>;

// A menu from CreateMenu or CreatePopupMenu that no window holds, destroyed with DestroyMenu.
struct TMenuTraits {
    using Handle = HMENU;
    static Handle Invalid() noexcept { return nullptr; }
    static bool Close(Handle h) noexcept { return DestroyMenu(h) != FALSE; }
};
using TMenuOwner = TOwner<TMenuTraits>;

// A GDI object (font, brush, pen, bitmap), deleted with DeleteObject. Never hand it a stock
// object or one still selected into a device context.
template <typename H>
struct TGdiObjectTraits {
    using Handle = H;
    static Handle Invalid() noexcept { return nullptr; }
    static bool Close(Handle h) noexcept { return DeleteObject(h) != FALSE; }
};
template <typename H>
using TGdiObject = TOwner<TGdiObjectTraits<H>>;
