// Platforms without the Windows registry: every open fails and no value can be read, so
// every lookup of the FTP list file falls back to asking the user.
#include "support/registry/VnRegistry.h"
#include "support/registry/VnRegistryOs.h"

// Stand-ins with the values of the Windows predefined keys; nothing is ever opened below them.
TVnReg::Key TVnReg::CurrentUser() { return 0x80000001u; }
TVnReg::Key TVnReg::LocalMachine() { return 0x80000002u; }

namespace vnreg_os {

bool OpenKey(TVnReg::Key, const std::string&, TVnReg::Key&) { return false; }
bool CloseKey(TVnReg::Key) { return false; }
bool QueryValue(TVnReg::Key, const std::string&, char*, uint32_t&) { return false; }

}  // namespace vnreg_os
