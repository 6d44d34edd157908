// TOwner: a move-only owner of one handle of the operating system (file descriptor, file
// HANDLE, registry key, socket, GDI object). What differs between handle kinds comes from a
// traits type:
//
//   struct TKindTraits {
//       using Handle = ...;                     // the handle type
//       static Handle Invalid() noexcept;       // the value that owns nothing
//       static bool Close(Handle h) noexcept;   // releases a valid handle; false on failure
//   };
//
// A handle is closed exactly once: when its owner goes, is reset, or is assigned another
// owner's handle. Moving hands the handle on and leaves the source empty; Release gives it
// up to the caller without closing it.
#pragma once

#include <utility>

template <typename Traits>
class TOwner {
public:
    using Handle = typename Traits::Handle;

    TOwner() noexcept = default;
    explicit TOwner(Handle handle) noexcept : handle_(handle) {}
    ~TOwner() { Close(); }
    TOwner(TOwner&& other) noexcept : handle_(other.Release()) {}
    TOwner& operator=(TOwner&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    TOwner(const TOwner&) = delete;
    TOwner& operator=(const TOwner&) = delete;

    Handle Get() const noexcept { return handle_; }
    bool Valid() const noexcept { return handle_ != Traits::Invalid(); }
    explicit operator bool() const noexcept { return Valid(); }

    // Gives the handle up without closing it; the owner holds nothing afterwards.
    [[nodiscard]] Handle Release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
    // Closes the handle held, if any, and takes `handle` instead. The handle already held
    // stays open when it is given again.
    void Reset(Handle handle = Traits::Invalid()) noexcept {
        if (handle == handle_) return;
        Close();
        handle_ = handle;
    }
    // Closes the handle held, if any; the owner holds nothing afterwards. False only when
    // the platform reports that the close failed.
    bool Close() noexcept {
        if (!Valid()) return true;
        return Traits::Close(Release());
    }

private:
    Handle handle_ = Traits::Invalid();
};
