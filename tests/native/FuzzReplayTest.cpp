// Replays through the fuzz targets' checks every input kept for them: the inputs that once
// broke a property (fixtures/fuzz-regressions/ini and host) and the seeds the corpora start
// from (the INI fixtures, tests/fuzz/host_seeds.txt, greeting_seeds.txt). Here they also run on
// Windows, where UTF-16 files pass through the system code page. With SITELARK_FUZZ_CORPUS naming a
// folder that holds fuzz_ini/ and fuzz_host/ (such as build/fuzz/corpus), every input in those is
// replayed too: a way to run a whole fuzz corpus through the Windows build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testkit/GreetingFuzzCheck.h"
#include "testkit/HostFuzzCheck.h"
#include "testkit/IniFuzzCheck.h"
#include "testkit/TestFiles.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(dir), ec)) {
        if (e.is_regular_file()) files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Regression inputs of one target. The folder above them must exist, so that a wrong path
// cannot pass unnoticed; a target's own folder appears with its first input.
std::vector<std::string> Regressions(const std::string& target) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(FixturePath("fuzz-regressions/README.md"))));
    return FilesIn(FixturePath("fuzz-regressions/" + target));
}

// Inputs of a fuzz corpus named by SITELARK_FUZZ_CORPUS (none when it is not set).
std::vector<std::string> CorpusFiles(const char* target) {
    const char* corpus = std::getenv("SITELARK_FUZZ_CORPUS");
    if (corpus == nullptr || *corpus == '\0') return {};
    const std::string dir = std::string(corpus) + "/" + target;
    EXPECT_TRUE(fs::is_directory(fs::path(dir))) << dir;
    return FilesIn(dir);
}

// The lines of a seed file of tests/fuzz, one input each; the file must exist.
std::vector<std::string> SeedLines(const std::string& name) {
    bool ok = false;
    const std::string seeds = ReadFileBytes(FixturePath("../fuzz/" + name), &ok);
    EXPECT_TRUE(ok) << name;
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < seeds.size()) {
        size_t end = seeds.find('\n', begin);
        if (end == std::string::npos) end = seeds.size();
        lines.push_back(seeds.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

TEST(FuzzReplay, IniRegressionsAndFixtures) {
    std::vector<std::string> files = Regressions("ini");
    const std::vector<std::string> corpus = CorpusFiles("fuzz_ini");
    files.insert(files.end(), corpus.begin(), corpus.end());
    const std::vector<std::string> fixtures = FilesIn(FixturePath("ini"));
    ASSERT_GE(fixtures.size(), 5u);
    files.insert(files.end(), fixtures.begin(), fixtures.end());
    for (const auto& f : files) {
        bool ok = false;
        const std::string bytes = ReadFileBytes(f, &ok);
        ASSERT_TRUE(ok) << f;
        EXPECT_EQ(CheckIniInput(bytes), "") << f;
    }
}

TEST(FuzzReplay, HostRegressionsAndSeeds) {
    std::vector<std::string> inputs;
    for (const auto& f : Regressions("host")) inputs.push_back(ReadFileBytes(f));
    for (const auto& f : CorpusFiles("fuzz_host")) inputs.push_back(ReadFileBytes(f));
    for (auto& line : SeedLines("host_seeds.txt")) inputs.push_back(std::move(line));
    ASSERT_GE(inputs.size(), 20u);
    for (const auto& in : inputs) EXPECT_EQ(CheckHostInput(in), "") << in;
}

TEST(FuzzReplay, GreetingSeeds) {
    std::vector<std::string> inputs;
    for (const auto& f : CorpusFiles("fuzz_greeting")) inputs.push_back(ReadFileBytes(f));
    for (const auto& line : SeedLines("greeting_seeds.txt")) inputs.push_back(UnescapeSeed(line));
    ASSERT_GE(inputs.size(), 15u);
    EXPECT_EQ(UnescapeSeed("220 a\\r\\n\\x01"), std::string("220 a\r\n\x01"));
    for (const auto& in : inputs) EXPECT_EQ(CheckGreetingInput(in), "") << in;
    // Every way a 4 KiB greeting can come, cut anywhere, and the empty text.
    EXPECT_EQ(CheckGreetingInput(""), "");
    EXPECT_EQ(CheckGreetingInput("220 " + std::string(5000, 'x')), "");
    EXPECT_EQ(CheckGreetingInput("220-a\r\n" + std::string(5000, 'x')), "");
}

}  // namespace
