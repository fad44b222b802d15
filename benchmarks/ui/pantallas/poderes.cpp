// The powers panel at 1280 × 720 as a player sees it, redrawn once: the
// powers tab with the nine powers of the sample class (the rows of a page
// with their pictures, texts and buttons, reasons from an online record) and
// the assistant tab (check boxes, steppers, the power toggles). What is
// measured is the CPU of one redraw (the canvas the 2D renderer gets); the
// panel redraws only on a press, so the goal is at most 1 ms each.
#include <benchmark/benchmark.h>

#include <memory>

#include "apoyo/banco_2d.h"
#include "core/catalogo/elenco.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "net/ses.h"
#include "ui/pantallas/poderes.h"
#include "world/actores/combate.h"
#include "world/actores/combate_escena.h"

namespace {

using motor::Valor;

struct EscenaEnLinea : velmora::EscenaCombate {
    bool con_servidor() const override { return true; }
};

void redibujar(benchmark::State& st, int solapa) {
    prueba::Banco2D b(1280, 720);
    if (!b.listo(st)) return;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    motor::Arbol arbol;
    arbol.poner_salir_al_cerrar(false);
    arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
    velmora::Ses* ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
    velmora::Elenco* elenco = arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    elenco->poderes_de_prueba();
    ses->yo = Valor::de({{"level", 120}, {"resets", 0}, {"evo", 1}, {"mp", 30},
                         {"skills", Valor::lista_de({"k_strike", "k_whirl", "k_vigor", "k_charge", "k_dawn"})}});
    EscenaEnLinea escena;
    velmora::Combate c(escena);
    c.botones = {"k_strike", "k_whirl", "k_charge"};
    velmora::Poderes p;
    p.abrir_con(c, solapa);
    for (auto _ : st) {
        p._dibujar_ahora({1280, 720});
        benchmark::DoNotOptimize(p.lienzo());
    }
    velmora::Pantalla::poner_sonido(nullptr);
}

void BM_PoderesSolapaPoderes(benchmark::State& st) { redibujar(st, velmora::Poderes::PODERES); }
BENCHMARK(BM_PoderesSolapaPoderes)->Unit(benchmark::kMicrosecond);

void BM_PoderesSolapaAyudante(benchmark::State& st) { redibujar(st, velmora::Poderes::AYUDANTE); }
BENCHMARK(BM_PoderesSolapaAyudante)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
