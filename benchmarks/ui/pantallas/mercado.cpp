// Two trading windows redrawn as a player sees them: the player market's
// buy tab with 500 listings while a purchase toast runs (it redraws about 12
// times a second then), and the shop window with a 300-row catalogue turned
// to its third page beside a full bag. Measures one redraw's drawing list
// built on the CPU (goal: at most 1 ms), with the generated art when the
// build made it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apoyo/banco_2d.h"
#include "motor/base/evento.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/mercado.h"
#include "ui/pantallas/mercado_jugadores.h"

namespace {

using motor::Valor;

const char* const TIPOS[] = {"sword", "shield", "potion", "ring", "armor3", "bow", "staff", "jewel"};

struct Entorno : prueba::Banco2D {
    std::unique_ptr<velmora::MercadoJugadores> mercado;
    std::unique_ptr<velmora::Mercado> tienda;
    Entorno() {
        if (!ok) return;
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        mercado = std::make_unique<velmora::MercadoJugadores>();
        mercado->reloj_srv = [] { return std::int64_t{0}; };
        mercado->abrir_con("");
        Valor lista = Valor::nueva_lista();
        for (int i = 0; i < 500; i++)
            lista.agregar(Valor::de({{"id", i},
                                     {"code", "pieza_" + std::to_string(i % 12)},
                                     {"icon", TIPOS[i % 8]},
                                     {"name", "Pieza " + std::to_string(i)},
                                     {"exc", i % 4 == 0 ? 1 : 0},
                                     {"plus", i % 10},
                                     {"qty", 1 + i % 3},
                                     {"precio", 100 + i},
                                     {"vence", 3600000}}));
        mercado->poner(Valor::de({{"gemas", 5000}, {"lista", lista}, {"comprado", Valor::de({{"name", "Arco"}})}}));

        tienda = std::make_unique<velmora::Mercado>();
        Valor catalogo = Valor::nueva_lista(), bolsa = Valor::nueva_lista();
        for (int i = 0; i < 300; i++)
            catalogo.agregar(Valor::de({{"code", "x_" + std::to_string(i % 12)},
                                        {"icon", TIPOS[i % 8]},
                                        {"name", "Fila " + std::to_string(i)},
                                        {"price", 100 * i},
                                        {"kind", "weapon"}}));
        for (int i = 0; i < 64; i++)
            bolsa.agregar(
                Valor::de({{"id", i}, {"slot", i}, {"loc", "inv"}, {"icon", TIPOS[i % 8]}, {"qty", 1 + i % 5}}));
        tienda->mostrar(velmora::Mercado::Modo::TIENDA, catalogo, bolsa, 1284500);
        motor::Evento e;
        e.tipo = motor::TipoEvento::RUEDA;
        e.dy = -1;
        e.x = 400, e.y = 500;
        tienda->_dibujar_ahora({1920, 1080});
        tienda->_recibir(e);
        tienda->_recibir(e);
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_MercadoJugadores500ConAviso(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        e.mercado->_dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(e.mercado->lienzo().lista().vertices.data());
    }
}
BENCHMARK(BM_MercadoJugadores500ConAviso)->Unit(benchmark::kMicrosecond);

void BM_TiendaCatalogo300Paginado(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        e.tienda->_dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(e.tienda->lienzo().lista().vertices.data());
    }
}
BENCHMARK(BM_TiendaCatalogo300Paginado)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
