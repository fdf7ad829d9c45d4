#pragma once
// What every harness shares: the input as text, and a check that stops the
// run with the broken rule, under the fuzzer as in the corpus replay.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

namespace taludex::fuzz {

// Two texts that must be equal; otherwise shows where they part and stops.
inline void iguais(const std::string& a, const std::string& b, const char* onde) {
    if (a == b) return;
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const std::size_t ini = i > 80 ? i - 80 : 0;
    std::fprintf(stderr, "texts differ (%s) at byte %zu:\n--- first\n%.160s\n--- second\n%.160s\n", onde, i,
                 a.c_str() + ini, b.c_str() + ini);
    std::abort();
}

inline std::string texto(const std::uint8_t* data, std::size_t size) {
    return size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

// A harness whose reader also takes a path sets this (see CAMINHO below):
// the corpus replay then hands it things that are not files (a pipe, devices,
// a folder, links to them) and stops the run if any of them makes it wait.
inline void (*caminho_hostil)(const char* caminho) = nullptr;

struct Caminho {
    explicit Caminho(void (*f)(const char*)) { caminho_hostil = f; }
};

}  // namespace taludex::fuzz
