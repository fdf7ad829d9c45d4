#pragma once
// What a document is to the rest of the program: something that draws its
// pages on a canvas and names the file it goes to by default. gravar writes
// any of them the same way.
#include <QString>

#include <filesystem>
#include <optional>

namespace taludex::pdf {
class Canvas;
}

namespace taludex::documento {

class Documento {
public:
    virtual ~Documento() = default;
    // Draws every page on `c`.
    virtual void desenhar(pdf::Canvas& c) const = 0;
    // The file name used when no path is given, safe as one file-name
    // component.
    virtual QString nome_arquivo() const = 0;
    // Title and author a viewer shows in the document's properties; nothing
    // leaves them unset.
    struct Metadados {
        QString titulo, autor;
    };
    virtual std::optional<Metadados> metadados() const { return std::nullopt; }
};

// Draws the document and writes it atomically to `saida`, or without it to
// the reports folder under its default name, creating the folders it needs.
// Returns the path written. Throws io::ErroGravacao (or another
// std::exception with a Portuguese message) when it cannot be written; a file
// already there is then left as it was.
std::filesystem::path gravar(const Documento& d,
                             const std::optional<std::filesystem::path>& saida = std::nullopt);

// Draws the document and writes it atomically to `saida`, creating the
// missing folders on its way but none of the program's own. Returns `saida`;
// throws as gravar does.
std::filesystem::path gravar_em(const Documento& d, const std::filesystem::path& saida);

}  // namespace taludex::documento
