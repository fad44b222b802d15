// generador: makes the game's resources into the build's resource folder.
//
//   generador <output folder> [--rapido] [--solo=a,b,...]
//
// Runs every registered family (familia.h), the plain ones in parallel on the
// engine's worker pool and those that need a GL context afterwards on this
// thread, and exits non-zero when any family failed.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "generador/familia.h"
#include "motor/base/log.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/base/reloj.h"

namespace {

std::vector<std::string> partir(std::string_view s) {
    std::vector<std::string> r;
    while (!s.empty()) {
        auto coma = s.find(',');
        r.emplace_back(s.substr(0, coma));
        if (coma == std::string_view::npos) break;
        s.remove_prefix(coma + 1);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: generador <carpeta de salida> [--rapido] [--solo=a,b]\n");
        return 2;
    }
    gen::Contexto c;
    c.salida = argv[1];
    std::vector<std::string> solo;
    for (int i = 2; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--rapido") c.rapido = true;
        else if (a.starts_with("--solo=")) solo = partir(a.substr(7));
        else { std::fprintf(stderr, "[generador] opción desconocida: %s\n", argv[i]); return 2; }
    }
    auto elegida = [&](const gen::Familia& f) {
        return solo.empty() || std::find(solo.begin(), solo.end(), f.nombre) != solo.end();
    };

    const auto inicio = motor::Reloj::ms();
    std::atomic<int> fallas{0};
    auto correr = [&](const gen::Familia& f) {
        const auto t0 = motor::Reloj::ms();
        bool ok = f.hacer(c);
        if (!ok) ++fallas;
        motor::imprimir(motor::fmt("[generador] %s: %s (%lld ms)", f.nombre.c_str(), ok ? "listo" : "FALLÓ",
                                   static_cast<long long>(motor::Reloj::ms() - t0)));
    };
    {
        motor::HilosTrabajo hilos;
        for (const auto& f : gen::familias())
            if (!f.necesita_gl && elegida(f)) hilos.agregar([&correr, &f] { correr(f); });
        hilos.esperar_todas();
    }
    for (const auto& f : gen::familias())
        if (f.necesita_gl && elegida(f)) correr(f);
    motor::imprimir(motor::fmt("[generador] %zu familias en %lld ms", gen::familias().size(),
                               static_cast<long long>(motor::Reloj::ms() - inicio)));
    return fallas == 0 ? 0 : 1;
}
