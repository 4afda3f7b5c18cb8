// Replays a fuzz target's corpus as an ordinary test: every file under the folders (or the
// files) named on the command line goes through LLVMFuzzerTestOneInput once, in name
// order. A crash, a sanitizer report or a broken invariant fails the test, so an input
// that once broke the program stays in the corpus and keeps it fixed.
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> CorpusFiles(const fs::path& root)
{
    std::vector<fs::path> files;
    if (fs::is_regular_file(root)) {
        files.push_back(root);
        return files;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    size_t nInputs = 0;
    for (int i = 1; i < argc; ++i) {
        if (!fs::exists(argv[i])) {
            std::fprintf(stderr, "%s: no such corpus: %s\n", argv[0], argv[i]);
            return 2;
        }
        for (const fs::path& file : CorpusFiles(argv[i])) {
            const std::vector<uint8_t> data = ReadAll(file);
            std::fprintf(stderr, "replay %s (%zu bytes)\n", file.c_str(), data.size());
            LLVMFuzzerTestOneInput(data.data(), data.size());
            ++nInputs;
        }
    }
    if (nInputs == 0) {
        std::fprintf(stderr, "%s: the corpus is empty\n", argv[0]);
        return 2;
    }
    std::printf("%zu inputs replayed\n", nInputs);
    return 0;
}
