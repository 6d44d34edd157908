// libFuzzer target: arbitrary bytes as an INI document (see IniFuzzCheck.h for the checks).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "testkit/IniFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault =
        CheckIniInput(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "INI property broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
