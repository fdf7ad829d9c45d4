#pragma once
// Realistic data for the benchmarks.
#include <filesystem>
#include <functional>
#include <string>

#include "core/taludex_models.h"

namespace taludex::bench {

// A work of `n_furos` boreholes, each with `n_amostras` field-sheet rows (one
// per metre, with blows, partial drives and PH marks) and `n_camadas`
// classified layers, water, casing and a billing measurement.
models::Projeto projeto_grande(int n_furos = 50, int n_amostras = 40, int n_camadas = 10);

// A folder for one benchmark's files under the system's temporary folder,
// emptied when first asked for in the run.
std::filesystem::path pasta(const std::string& nome);

// What must go before the application does (a window kept across runs):
// called once, after the last benchmark.
void ao_terminar(std::function<void()> f);
void terminar();

}  // namespace taludex::bench
