#pragma once
// The few file operations that the standard library and Qt do not offer in a
// safe form: opening without ever waiting on a pipe or a device, putting a
// file's data on disk and reporting whether that worked, and replacing a file
// by another in one step. Everything system-specific of the program's file
// handling is here, one branch per system.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace taludex::plataforma {

namespace fs = std::filesystem;

// The whole content of `p`, read only when the opened handle is a regular
// file: a pipe, a device or a socket is never waited on. `nao_comum` tells
// that the path names something else; `grande_demais` that it holds more than
// `limite` bytes (nothing is then returned).
struct Leitura {
    std::string bytes;
    std::error_code erro;
    bool nao_comum = false;
    bool grande_demais = false;
    bool ok() const { return !erro && !nao_comum && !grande_demais; }
};
Leitura ler_comum(const fs::path& p, std::uintmax_t limite);

// A file opened for writing; closed by its destructor when still open.
class Escrita {
public:
    Escrita() = default;
    ~Escrita();
    Escrita(const Escrita&) = delete;
    Escrita& operator=(const Escrita&) = delete;

    // Creates `p`, which must not exist yet, with the usual permissions of a
    // new file; false, with the reason in `ec`, when it cannot.
    bool criar(const fs::path& p, std::error_code& ec);
    bool escrever(const char* dados, std::size_t n, std::error_code& ec);
    // The data (not necessarily the times) on the disk itself.
    bool sincronizar(std::error_code& ec);
    bool fechar(std::error_code& ec);

private:
    int fd_ = -1;
};

// Puts `origem` in the place of `destino` in one step, replacing it when it
// exists; both in the same folder.
bool substituir(const fs::path& origem, const fs::path& destino, std::error_code& ec);

// The folder's entries (a rename done in it) on disk; best effort.
void sincronizar_pasta(const fs::path& pasta);

// Heap settings for writing PDFs: see the definition for why.
void heap_para_compressao();

// Makes the command line's messages reach the shell that started the
// program, in UTF-8.
void preparar_console();

}  // namespace taludex::plataforma
