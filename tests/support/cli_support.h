#pragma once
// The command line run in process, with what it prints kept for the checks.
#include <QStringList>

#include <sstream>
#include <string>

#include "cli/taludex_cli.h"

namespace taludex::test {

struct Resultado {
    int codigo;
    std::string out, err;
};

inline Resultado executar(const QStringList& args) {
    std::ostringstream out, err;
    const int codigo = cli::executar(args, out, err);
    return {codigo, out.str(), err.str()};
}

}  // namespace taludex::test
