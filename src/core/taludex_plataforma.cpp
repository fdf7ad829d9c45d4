#include "taludex_plataforma.h"

#include <cerrno>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace taludex::plataforma {

namespace {

std::error_code do_errno() {
    return {errno, std::generic_category()};
}

// Reads what is left of `fd`, at most `limite` + 1 bytes, so that a file that
// grew while it was read is still seen as too big.
template <class Ler>
void ler_ate(Leitura& r, std::uintmax_t limite, Ler ler) {
    char bloco[1 << 16];
    for (;;) {
        const long n = ler(bloco, sizeof bloco);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.erro = do_errno();
            return;
        }
        if (n == 0) return;
        r.bytes.append(bloco, std::size_t(n));
        if (r.bytes.size() > limite) {
            r.grande_demais = true;
            r.bytes.clear();
            return;
        }
    }
}

}  // namespace

#ifdef _WIN32

Leitura ler_comum(const fs::path& p, std::uintmax_t limite) {
    Leitura r;
    // Windows opens no pipe of the file system by a path: the kind is checked
    // before and again on the open handle.
    const fs::file_status st = fs::status(p, r.erro);
    if (r.erro) return r;
    if (!fs::is_regular_file(st)) {
        r.nao_comum = true;
        return r;
    }
    const int fd = ::_wopen(p.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        r.erro = do_errno();
        return r;
    }
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0) {
        r.erro = do_errno();
    } else if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        r.nao_comum = true;
    } else if (std::uintmax_t(info.st_size) > limite) {
        r.grande_demais = true;
    } else {
        r.bytes.reserve(std::size_t(info.st_size));
        ler_ate(r, limite, [fd](char* b, std::size_t n) { return long(::_read(fd, b, unsigned(n))); });
    }
    ::_close(fd);
    return r;
}

Escrita::~Escrita() {
    if (fd_ >= 0) ::_close(fd_);
}

bool Escrita::criar(const fs::path& p, std::error_code& ec) {
    fd_ =
        ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd_ < 0) ec = do_errno();
    return fd_ >= 0;
}

bool Escrita::escrever(const char* dados, std::size_t n, std::error_code& ec) {
    while (n > 0) {
        const unsigned parte = n > (1u << 30) ? (1u << 30) : unsigned(n);
        const int w = ::_write(fd_, dados, parte);
        if (w < 0) {
            ec = do_errno();
            return false;
        }
        dados += w;
        n -= std::size_t(w);
    }
    return true;
}

bool Escrita::sincronizar(std::error_code& ec) {
    if (::_commit(fd_) == 0) return true;
    ec = do_errno();
    return false;
}

bool Escrita::fechar(std::error_code& ec) {
    const int fd = fd_;
    fd_ = -1;
    if (::_close(fd) == 0) return true;
    ec = do_errno();
    return false;
}

bool substituir(const fs::path& origem, const fs::path& destino, std::error_code& ec) {
    if (::MoveFileExW(origem.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    ec = std::error_code(int(::GetLastError()), std::system_category());
    return false;
}

void sincronizar_pasta(const fs::path&) {
    // MOVEFILE_WRITE_THROUGH has already put the rename on disk.
}

#else

Leitura ler_comum(const fs::path& p, std::uintmax_t limite) {
    Leitura r;
    // O_NONBLOCK: opening a pipe would otherwise wait for a writer for ever.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.erro = do_errno();
        return r;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        r.erro = do_errno();
    } else if (!S_ISREG(info.st_mode)) {
        r.nao_comum = true;
    } else if (std::uintmax_t(info.st_size) > limite) {
        r.grande_demais = true;
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        r.bytes.reserve(std::size_t(info.st_size));
        ler_ate(r, limite, [fd](char* b, std::size_t n) { return long(::read(fd, b, n)); });
    }
    ::close(fd);
    return r;
}

Escrita::~Escrita() {
    if (fd_ >= 0) ::close(fd_);
}

bool Escrita::criar(const fs::path& p, std::error_code& ec) {
    fd_ = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) ec = do_errno();
    return fd_ >= 0;
}

bool Escrita::escrever(const char* dados, std::size_t n, std::error_code& ec) {
    while (n > 0) {
        const ssize_t w = ::write(fd_, dados, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            ec = do_errno();
            return false;
        }
        dados += w;
        n -= std::size_t(w);
    }
    return true;
}

bool Escrita::sincronizar(std::error_code& ec) {
#ifdef __APPLE__
    const int r = ::fsync(fd_);
#else
    const int r = ::fdatasync(fd_);
#endif
    if (r == 0) return true;
    ec = do_errno();
    return false;
}

bool Escrita::fechar(std::error_code& ec) {
    const int fd = fd_;
    fd_ = -1;
    // After EINTR the descriptor is gone all the same on the systems we run on.
    if (::close(fd) == 0 || errno == EINTR) return true;
    ec = do_errno();
    return false;
}

bool substituir(const fs::path& origem, const fs::path& destino, std::error_code& ec) {
    if (::rename(origem.c_str(), destino.c_str()) == 0) return true;
    ec = do_errno();
    return false;
}

void sincronizar_pasta(const fs::path& pasta) {
    if (const int d = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

#endif

// Every compressed stream of a document (one per page, picture and font)
// gets a fresh zlib state of about 256 KB, freed again when the stream is
// written. glibc hands such a freed top of the heap straight back to the
// system, so a 55-page report paid a brk round trip and a quarter megabyte of
// newly zeroed pages per page, more than the drawing itself. Freed heap is
// kept at hand instead, and blocks below 32 MB (a phone photo's file, its
// scaled copy) come from the heap too: the limits glibc itself would adapt
// to after the first large picture, set from the start.
// The Windows heap has no such setting at run time (its thresholds for giving
// memory back are fixed in the program's image), and other C libraries keep
// their own policy: there is nothing to set.
void heap_para_compressao() {
#if defined(__GLIBC__)
    static const bool feito = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_TOP_PAD, 1 << 20);
        return true;
    }();
    (void)feito;
#endif
}

void preparar_console() {
#ifdef _WIN32
    // The program is built for the window subsystem and starts without a
    // console: the command line attaches to the shell's own, unless its
    // output already goes to a file or a pipe.
    const auto sem_destino = [](DWORD qual) {
        const HANDLE h = ::GetStdHandle(qual);
        return h == nullptr || h == INVALID_HANDLE_VALUE || ::GetFileType(h) == FILE_TYPE_UNKNOWN;
    };
    const bool saida = sem_destino(STD_OUTPUT_HANDLE), erro = sem_destino(STD_ERROR_HANDLE);
    if ((saida || erro) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (saida) std::freopen("CONOUT$", "w", stdout);
        if (erro) std::freopen("CONOUT$", "w", stderr);
    }
    // The messages are UTF-8 ("Não foi possível ..."); the console's code
    // page is put back when the program ends.
    static const UINT anterior = ::GetConsoleOutputCP();
    if (anterior != 0 && anterior != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { ::SetConsoleOutputCP(anterior); });
#endif
}

}  // namespace taludex::plataforma
