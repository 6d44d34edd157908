// libFuzzer target: arbitrary bytes as a server's greeting (see GreetingFuzzCheck.h for the
// checks).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "testkit/GreetingFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault =
        CheckGreetingInput(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "greeting property broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
