// Feeds every file of the given folders (or the given files) to the harness's
// entry function once, in name order, so a corpus kept with the sources is
// replayed by the ordinary test run, built with any compiler. An input that
// breaks a check aborts, as it would under the fuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "fuzz_apoio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> arquivos;
    for (int i = 1; i < argc; ++i) {
        const fs::path p = argv[i];
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (const auto& e : fs::directory_iterator(p, ec))
                if (e.is_regular_file()) arquivos.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            arquivos.push_back(p);
        } else {
            std::fprintf(stderr, "not found: %s\n", argv[i]);
            return 2;
        }
    }
    if (arquivos.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }
    std::sort(arquivos.begin(), arquivos.end());
    for (const auto& p : arquivos) {
        std::ifstream f(p, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (!f.good() && !f.eof()) {
            std::fprintf(stderr, "cannot read %s\n", p.c_str());
            return 2;
        }
        std::fprintf(stderr, "%s (%zu bytes)\n", p.filename().c_str(), bytes.size());
        // A copy of exactly the input's size, so reading past its end is caught
        // by the address sanitizer, as under the fuzzer.
        std::vector<std::uint8_t> copia(bytes.begin(), bytes.end());
        LLVMFuzzerTestOneInput(copia.empty() ? nullptr : copia.data(), copia.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", arquivos.size());
#ifndef _WIN32
    if (taludex::fuzz::caminho_hostil) {
        // Not files at all, where the reader expects one: each must be refused
        // at once. A reader that waits is stopped by the alarm, and the run fails.
        std::error_code ec;
        const fs::path pasta = fs::temp_directory_path() / ("taludex-replay-" + std::to_string(::getpid()));
        fs::create_directories(pasta / "pasta", ec);
        ::mkfifo((pasta / "canal").c_str(), 0600);
        fs::create_symlink("/dev/zero", pasta / "link-dispositivo", ec);
        fs::create_symlink(pasta / "canal", pasta / "link-canal", ec);
        fs::create_symlink(pasta / "nada", pasta / "link-quebrado", ec);
        const fs::path hostis[] = {pasta / "canal",
                                   "/dev/null",
                                   "/dev/zero",
                                   pasta / "pasta",
                                   pasta / "link-dispositivo",
                                   pasta / "link-canal",
                                   pasta / "link-quebrado"};
        for (const fs::path& h : hostis) {
            std::fprintf(stderr, "%s (not a file)\n", h.c_str());
            ::alarm(20);
            taludex::fuzz::caminho_hostil(h.c_str());
            ::alarm(0);
        }
        fs::remove_all(pasta, ec);
        std::fprintf(stderr, "%zu paths that are not files refused\n", std::size(hostis));
    }
#endif
    return 0;
}
