// The layers over the world in a busy moment, at 1920 × 1080: the world
// overlay with two event pills, the status line, a running duel in its
// fury, an arena table of 12 rows, three invitation cards, four quest rows
// and three notices (it redraws every frame while the duel runs); and the
// minimap's 0.2 s redraw on the 256 × 256 test map with 12 NPCs, 200
// monsters and players and a party, turned with the camera. Measures each
// redraw's drawing list built on the CPU, and the overlay's list drawn and
// finished on the GPU (offscreen), as a player waits for it in a frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "apoyo/banco_2d.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/nodo3d.h"
#include "ui/hud/cartel.h"
#include "ui/hud/minimapa.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/mapa_prueba.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

namespace {

using motor::Valor;

// Wall time in Unix milliseconds, frozen. The overlay's clocks return this constant, so each
// deadline below stays at the same distance however long the benchmark runs, and each iteration
// draws the same moment.
constexpr std::int64_t PARED = 1'800'000'000'000;

// Builds the server snapshot the overlay reads. Two time units are mixed here: the ends of the
// events and the arena are in seconds, counted from s, while the duel's times and the invitations'
// "until" are in milliseconds, counted from PARED. A new entry has to use the unit of its kind.
Valor foto_ocupada() {
    const std::int64_t s = PARED / 1000;
    Valor top = Valor::nueva_lista();
    // Scores fall by 40 a row, from 900 down to 460, so the table arrives already sorted.
    for (int i = 0; i < 12; i++) top.agregar(Valor::de({{"n", "Jugador" + std::to_string(i)}, {"s", 900 - 40 * i}}));
    Valor preq = Valor::lista_de({Valor::de({{"n", "Ceci"}, {"lv", 40}, {"id", 3}, {"until", PARED + 20000}})});
    return Valor::de(
        {{"now", PARED},
         {"active", Valor::lista_de({Valor::de({{"code", "caza"}, {"end", s + 300}, {"map", "bosque"}}),
                                     Valor::de({{"code", "plaga"}, {"end", s + 60}})})},
         {"arena", Valor::de({{"code", "oro"}, {"end", s + 120}, {"top", top}})},
         {"duel", Valor::de({{"a", Valor::de({{"id", 7}, {"n", "Yo"}})},
                             {"b", Valor::de({{"id", 9}, {"n", "Rival"}})},
                             {"st", 1},
                             {"start", PARED - 40000},
                             {"end", PARED + 20000},
                             {"fd", 30000}})},
         {"me", Valor::de({{"id", 7},
                           {"pinv", Valor::de({{"n", "Ana"}, {"lv", 12}, {"until", PARED + 9000}})},
                           {"dinv", Valor::de({{"n", "Beto"}, {"lv", 30}, {"r", 2}, {"until", PARED + 9000}})},
                           {"preq", preq}})}});
}

// The scene shared by the benchmarks below. Both layers hold raw pointers to members of this
// object, and several callbacks capture this, so it must stay at one address while they are in
// use.
struct Entorno : prueba::Banco2D {
    std::unique_ptr<velmora::Cartel> cartel;
    std::unique_ptr<velmora::Minimapa> mini;
    velmora::Terreno terreno;
    velmora::CamaraJuego camara;
    motor::Nodo3D heroe;
    motor::Camara3D cam3d;
    std::vector<velmora::Minimapa::Actor> actores;
    std::vector<velmora::Minimapa::Npc> npcs;
    // Nothing advances this value, so the overlay's monotonic clock stands at 10.0 for the whole
    // run.
    double mono = 10.0;

    Entorno() {
        // Without a usable bench, cartel and mini stay null, which is why each benchmark asks
        // listo before touching them.
        if (!ok) return;
        velmora::SonidoHud::poner([](const std::string&, double, double) {});

        cartel = std::make_unique<velmora::Cartel>();
        // The clocks go in before the snapshot and the notices, so whatever reads the time there
        // already gets the fixed values.
        cartel->reloj_unix_ms = [] { return PARED; };
        cartel->reloj_mono = [this] { return mono; };
        cartel->ahora_srv = [] { return PARED; };
        cartel->leer_foto(foto_ocupada());
        cartel->linea_extra = "Laberinto: cambia en 42 s · ola 2/5 · salida al norte";
        Valor misiones = Valor::nueva_lista();
        for (int i = 0; i < 4; i++)
            misiones.agregar(Valor::de({{"type", "kill"}, {"mn", "Lobos " + std::to_string(i)}, {"p", i}, {"n", 10}}));
        cartel->poner_misiones(misiones);
        cartel->anunciar("¡Subiste de nivel!", "bueno");
        cartel->anunciar("Te falta zen", "malo");
        cartel->anunciar("Bosque Viejo", "lugar");
        cam3d.mirar_desde({128, 12, 142}, {128, 0, 132});
        heroe.poner_posicion({128, 0, 132});
        cartel->camara = &cam3d;
        cartel->heroe = &heroe;
        cartel->guiar({160, 90}, "la torre");

        const Valor mapa = velmora::MapaPrueba::generar(256, 256, 20260913, "meadow");
        const velmora::ThemeColours tema = velmora::Temas::colores(velmora::Temas::tema("meadow"));
        terreno.configurar(mapa, tema);
        mini = std::make_unique<velmora::Minimapa>();
        mini->armar(&terreno, &tema);
        mini->heroe = &heroe;
        camara.giro = 0.7f;
        mini->camara = &camara;
        mini->mapa_actual = "prueba";
        for (int i = 0; i < 200; i++) {
            velmora::Minimapa::Actor a;
            // Scatters the actors over x and y from 100 to 159 without a random generator: i = 1
            // lands on (137, 153). The pattern repeats every 60 actors, so i = 61 falls on the
            // same point and the 200 share 60 positions.
            a.p = {100.0f + static_cast<float>((i * 37) % 60), 100.0f + static_cast<float>((i * 53) % 60)};
            // One in four is a player: 150 monsters and 50 players. Of those players, 25 carry
            // "pt" 5, the id of the party given to yo below.
            a.mob = i % 4 != 0;
            a.d = a.mob ? Valor::de({{"c", i % 20 == 0 ? "gold_lobo" : "lobo"}, {"ev", i % 9 == 0 ? 1 : 0}})
                        : Valor::de({{"pt", i % 8 == 0 ? 5 : 0}});
            actores.push_back(a);
        }
        const Valor n = mapa.lista("npcs");
        for (std::size_t i = 0; i < n.tam(); i++)
            npcs.push_back({{static_cast<float>(n.en(i).real("x")), static_cast<float>(n.en(i).real("y"))},
                            n.en(i).texto("role")});
        // The lambda returns the vector by value, so a call made during a timed redraw also pays
        // for copying 200 entries.
        mini->actores = [this] { return actores; };
        mini->npcs = [this] { return npcs; };
        mini->conectados = [] { return std::int64_t{321}; };
        Valor grupo = Valor::nueva_lista();
        // Members alternate between "cueva" and "prueba"; just the odd ones are on the map set in
        // mapa_actual.
        for (int i = 0; i < 4; i++)
            grupo.agregar(Valor::de({{"id", 20 + i},
                                     {"n", "Socio" + std::to_string(i)},
                                     {"on", 1},
                                     {"map", i % 2 ? "prueba" : "cueva"},
                                     {"x", 90 + 20 * i},
                                     {"y", 140}}));
        const Valor yo = Valor::de({{"id", 7}, {"party", Valor::de({{"id", 5}, {"m", grupo}})}});
        mini->yo = [yo] { return yo; };
    }
};

// Built on the first call, before that benchmark's timed loop, then reused, so changes one
// benchmark makes to a layer carry over to the next.
Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_CartelLista(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        e.cartel->_dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(e.cartel->lienzo().lista().vertices.data());
    }
    const auto& l = e.cartel->lienzo().lista();
    st.counters["vertices"] = static_cast<double>(l.vertices.size());
    st.counters["glifos"] = static_cast<double>(l.glifos.size());
    st.counters["toques"] = static_cast<double>(e.cartel->toques().size());
}
BENCHMARK(BM_CartelLista)->Unit(benchmark::kMicrosecond);

void BM_CartelRedibujoCompleto(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    e.fbo->enlazar();
    for (auto _ : st) {
        e.cartel->_dibujar_ahora({1920, 1080});
        e.dibujar({&e.cartel->lienzo()});
        // Waits until the GPU has finished; without it the loop could time little more than the
        // submission of commands.
        glFinish();
    }
    st.counters["llamadas"] = e.r->estadisticas().llamadas;
}
BENCHMARK(BM_CartelRedibujoCompleto)->Unit(benchmark::kMicrosecond);

void BM_MinimapaLista(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        e.mini->_dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(e.mini->lienzo().lista().vertices.data());
    }
    st.counters["vertices"] = static_cast<double>(e.mini->lienzo().lista().vertices.size());
}
BENCHMARK(BM_MinimapaLista)->Unit(benchmark::kMicrosecond);

// Times rebuilding the minimap's picture from the terrain, with no redraw. The theme is looked up
// outside the loop to keep that cost out of the figure.
void BM_MinimapaArmar(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    const velmora::ThemeColours tema = velmora::Temas::colores(velmora::Temas::tema("meadow"));
    for (auto _ : st) {
        e.mini->armar(&e.terreno, &tema);
        benchmark::DoNotOptimize(e.mini->imagen().data());
    }
}
BENCHMARK(BM_MinimapaArmar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
