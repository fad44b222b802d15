// The bag at 1920 × 1080 as it redraws every frame while item pictures load:
// a full bag (64 items in the grid, 12 worn on the doll, the selected bow's
// card open against the worn sword) built into the drawing list on the CPU.
// A second case lays out the shop catalogue (_filas_tienda: filter, sort,
// sections, sets and batches of six) over 500 rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "apoyo/contexto_gl.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/base/valor.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/bolsa.h"
#include "ui/pantallas/catalogo_tienda.h"

namespace {

// Times two pieces of interface work on made-up data: redrawing a filled bag and laying out
// catalogue rows. The first case hands the list built here to the bag, draws once, finds the cell
// of item 100 and presses its centre, and only then enters the timed loop. The second prepares its
// rows and set offers beforehand, so the loop holds little but the layout call. Worn entries have
// ids 1 to 12 and bag entries 100 to 163, so the press can match just one item.
std::vector<velmora::ItemRecord> bolsa_llena() {
    motor::Valor l = motor::Valor::nueva_lista();
    const char* iconos[] = {"sword", "bow", "armor3", "ring", "potion", "jewel", "scroll", "wings"};
    for (int i = 0; i < 64; i++)
        l.agregar(motor::Valor::de({{"id", 100 + i},
                                    {"loc", "inv"},
                                    {"slot", i},
                                    {"kind", "weapon"},
                                    {"islot", 1 + i % 12},
                                    {"icon", iconos[i % 8]},
                                    {"name", "Objeto"},
                                    {"plus", i % 13},
                                    {"exc", i % 3 == 0 ? 1 : 0},
                                    {"qty", 1 + i % 4},
                                    {"dmin", 30 + i},
                                    {"dmax", 50 + i},
                                    {"def", i},
                                    {"pw", 10 * i},
                                    {"price", 1000 * i},
                                    {"pv", i % 9 == 0 ? 3600 : 0},
                                    {"req", i},
                                    {"mask", 5},
                                    {"color", "#ffcc66"}}));
    for (int s = 1; s <= 12; s++)
        l.agregar(motor::Valor::de({{"id", s},
                                    {"loc", "equip"},
                                    {"islot", s},
                                    {"kind", "armor"},
                                    {"icon", "armor3"},
                                    {"name", "Puesto"},
                                    {"plus", s},
                                    {"exc", s % 2},
                                    {"dmin", 70},
                                    {"dmax", 100},
                                    {"def", 40},
                                    {"abs", 6},
                                    {"pw", 300}}));
    return velmora::ItemRecord::leer_lista(l);
}

void BM_BolsaLlenaConFicha(benchmark::State& st) {
    auto& gl = prueba::ContextoGL::uno();
    if (gl.ok()) gl.hacer_actual();
    // The device and the sound callback are set on the classes, not on this bag, so both are put
    // in a known state before the bag exists.
    velmora::Estilo::poner_dispositivo({});
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    velmora::Bolsa b;
    b.mostrar(bolsa_llena(), 1284500);
    // Drawn once before the cells are read, at the same size as in the loop, so the point pressed
    // below belongs to the layout being timed.
    b._dibujar_ahora({1920, 1080});
    // Select the first bag item (a weapon with the worn piece of its slot to compare with).
    for (const auto& [id, r] : b.celdas())
        if (id == 100) {
            // Item 100 has islot 1, the same as the worn entry with id 1. Only a press is sent,
            // without a release.
            motor::Evento e;
            e.tipo = motor::TipoEvento::TOQUE;
            e.pulsado = true;
            e.x = r.centro().x, e.y = r.centro().y;
            b._recibir(e);
        }
    for (auto _ : st) {
        b._dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(b.lienzo().lista().vertices.data());
    }
    // Read after the loop, so the counts describe the last redraw. A con_ficha of 0 means item 100
    // was not selected and the time does not cover the intended case.
    st.counters["vertices"] = static_cast<double>(b.lienzo().lista().vertices.size());
    st.counters["celdas"] = static_cast<double>(b.celdas().size());
    st.counters["con_ficha"] = b.elegido() == 100 ? 1 : 0;
    velmora::Pantalla::poner_sonido(nullptr);
}
BENCHMARK(BM_BolsaLlenaConFicha)->Unit(benchmark::kMicrosecond);

void BM_FilasTienda500(benchmark::State& st) {
    motor::Valor l = motor::Valor::nueva_lista();
    const char* tipos[] = {"weapon", "armor", "shield", "ring", "potion", "scroll"};
    // 37 shares no factor with 400, so req takes 400 different values before repeating and the
    // rows arrive unsorted: row 10 has 370, row 11 has 7. Only armor rows (i % 6 == 1) name a set;
    // those i are odd, so the names are the 20 odd ones, s1 to s39. Row 43, for instance, names
    // s3. The other rows carry an empty value.
    for (int i = 0; i < 500; i++)
        l.agregar(motor::Valor::de({{"id", i},
                                    {"kind", tipos[i % 6]},
                                    {"req", (i * 37) % 400},
                                    {"tier", i % 5},
                                    {"islot", 1 + i % 12},
                                    {"mask", 1 << (i % 7)},
                                    {"set", i % 6 == 1 ? motor::Valor(motor::fmt("s%d", i % 40)) : motor::Valor()}}));
    const auto filas = velmora::ItemRecord::leer_lista(l);
    std::vector<velmora::CatalogoTienda::Oferta> sets;
    // The key uses the same "s%d" pattern as the rows' set field; change both together or the
    // names no longer match.
    for (int s = 0; s < 40; s++) sets.push_back({motor::fmt("s%d", s), "Set", "#ffcc00", 10, 20000, 17000});
    for (auto _ : st) {
        auto r = velmora::CatalogoTienda::filas(filas, sets, 0, "todo");
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_FilasTienda500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
