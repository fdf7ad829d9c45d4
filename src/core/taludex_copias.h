#pragma once
// The pictures and plans a user chooses are copied into the program's own
// folders (photos, sketches, cover pictures, core boxes), and the records keep
// the path of the copy: a record never depends on a file the user may move.
// One rule for every folder: unique names, nothing replaced, the same file
// never copied twice, no half copy left behind.
#include <QString>

#include <filesystem>

namespace taludex::copias {

namespace fs = std::filesystem;

// What a folder's copies are called.
struct Destino {
    fs::path pasta;
    QString nome_pasta;  // for the messages: "a pasta de <nome_pasta>"
    QString prefixo;     // put before the file's own name ("SP-001_")
    // The k-th name (k from 2) when the name is taken by another file:
    // "foto_2.jpg" or "planta (2).png".
    enum class Numeracao { Sublinhado, Parenteses } numeracao = Numeracao::Parenteses;
};

struct Copia {
    bool ok = true;
    QString caminho;  // the path to store
    QString erro;     // why the copy failed (Portuguese), when it did
};

// The path to store for a file the user chose, copying it into the folder:
// - an empty path, or one that names no existing file, is stored unchanged;
// - a file already in the folder is stored as it is (an edit copies nothing);
// - otherwise the copy is named prefix + the file's name, made safe for every
//   file system, and keeps the file's times. A different file of that name
//   already there is never replaced: the copy takes the first free numbered
//   name; a copy of the very same content already there is reused instead.
// The copy is written under a working name and renamed, so a failed copy
// leaves nothing behind; it says why it failed.
Copia copiar(const QString& caminho, const Destino& destino);

}  // namespace taludex::copias
