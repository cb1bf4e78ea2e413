// Replays every file of the given folders (or files) through the fuzz entry point.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Each fuzz target defines this function, so this main is linked with one target at a time and
// serves them all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

// The fuzzer never hands a target a null pointer, not even for an empty input; an empty
// vector's data() may be one, so empty inputs point here.
static void Run(const std::vector<uint8_t>& bytes)
{
    static const uint8_t kNone = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &kNone : bytes.data(), bytes.size());
}

static void RunFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Run(bytes);
}

int main(int argc, char** argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i)
    {
        fs::path root(argv[i]);
        std::error_code ec;
        if (fs::is_directory(root, ec))
        {
            for (const auto& entry : fs::recursive_directory_iterator(root, ec))
                if (entry.is_regular_file())
                {
                    RunFile(entry.path());
                    ++count;
                }
        }
        else if (fs::is_regular_file(root, ec))
        {
            RunFile(root);
            ++count;
        }
    }
    // Random inputs too, so a missing corpus still exercises the parser.
    uint64_t x = 88172645463325252ULL;
    std::vector<uint8_t> noise;
    for (int n = 0; n < 200; ++n)
    {
        noise.resize(static_cast<size_t>(n * 7));
        for (auto& b : noise)
        {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            b = static_cast<uint8_t>(x);
        }
        Run(noise);
    }
    std::printf("replayed %d corpus files and 200 random inputs\n", count);
    return 0;
}
