// The platform services under TVnReg: open an existing key read-only, close it, query a
// value's data. Internal to the registry reader.
#pragma once

#include <cstdint>
#include <string>

#include "support/registry/VnRegistry.h"

namespace vnreg_os {

// Opens the existing key `path` below `base` for reading into `out`; false on failure.
bool OpenKey(TVnReg::Key base, const std::string& path, TVnReg::Key& out);
// Closes a key this process opened; false on failure.
bool CloseKey(TVnReg::Key key);
// Queries the value `name` of `key`. With `buffer` null only the size is asked for.
// `size` gives the buffer's size and receives the data's size. False on failure
// (missing value, buffer too small).
bool QueryValue(TVnReg::Key key, const std::string& name, char* buffer, uint32_t& size);

}  // namespace vnreg_os
