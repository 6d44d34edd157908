// libFuzzer target: arbitrary text as a host value and as a number text (see
// HostFuzzCheck.h for the checks).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "testkit/HostFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault =
        CheckHostInput(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "host value property broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
