// A shop panel on the interface frame redrawn while its item pictures load
// (the panel redraws every frame then): the frame with title, tabs, close
// button and ornate border, 48 item cells through Iconos (glow, picture or
// fall-back, name, count) and paging arrows, with the generated art when the
// build made it. Measures one redraw's drawing list built on the CPU, and
// that list drawn and finished on the GPU (offscreen), as a player waits
// for it in a frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "apoyo/banco_2d.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos.h"
#include "ui/marco/pantalla.h"

namespace {

using motor::Rect;
using motor::Valor;

const char* const TIPOS[] = {"sword", "shield", "potion", "ring", "armor3", "bow", "staff", "jewel"};

class Tienda : public velmora::Pantalla {
public:
    Tienda() : Pantalla("Tienda") {
        titulo = "Tienda";
        solapas = {"Armas", "Armaduras", "Pociones"};
        for (int i = 0; i < 48; i++)
            objetos.push_back(Valor::de({{"code", "pieza_" + std::to_string(i % 12)},
                                         {"icon", TIPOS[i % 8]},
                                         {"name", "Pieza número " + std::to_string(i)},
                                         {"plus", i % 10},
                                         {"qty", 1 + i % 3}}));
    }
    std::vector<Valor> objetos;

protected:
    void _cuerpo(const Rect& r) override {
        const float e = _escala, lado = 84 * e;
        flechas(r, 12, 6);
        for (std::size_t i = 0; i < objetos.size(); i++) {
            const Rect c{r.x + static_cast<float>(i % 8) * (lado + 6 * e),
                         r.y + static_cast<float>(i / 8) * (lado + 6 * e), lado, lado};
            caja(c, i % 5 == 0);
            velmora::Iconos::halo(*_lienzo, objetos[i], c);
            velmora::Iconos::dibujar_objeto(*_lienzo, objetos[i], c.crecido(-8 * e), {0.8f, 0.75f, 0.6f});
            texto({c.x + 4 * e, c.abajo() - 6 * e}, objetos[i].texto("name"), 11, velmora::Estilo::TEXTO_SUAVE, false,
                  lado - 8 * e);
            zona(c, "ver", static_cast<int>(i));
        }
        boton({r.x, r.abajo() - 50 * e, 220 * e, 46 * e}, "Comprar", "buy", {0.2f, 0.5f, 0.28f});
    }
};

struct Entorno : prueba::Banco2D {
    std::unique_ptr<Tienda> tienda;
    Entorno() {
        if (!ok) return;
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        tienda = std::make_unique<Tienda>();
        tienda->abrir();
    }
};

Entorno& entorno() {
    static Entorno e;
    return e;
}

void BM_TiendaLista(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    for (auto _ : st) {
        e.tienda->_dibujar_ahora({1920, 1080});
        benchmark::DoNotOptimize(e.tienda->lienzo().lista().vertices.data());
    }
    const auto& l = e.tienda->lienzo().lista();
    st.counters["vertices"] = static_cast<double>(l.vertices.size());
    st.counters["glifos"] = static_cast<double>(l.glifos.size());
    st.counters["entradas"] = static_cast<double>(e.tienda->botones().size());
}
BENCHMARK(BM_TiendaLista)->Unit(benchmark::kMicrosecond);

void BM_TiendaRedibujoCompleto(benchmark::State& st) {
    auto& e = entorno();
    if (!e.listo(st)) return;
    e.fbo->enlazar();
    for (auto _ : st) {
        e.tienda->_dibujar_ahora({1920, 1080});
        e.dibujar({&e.tienda->lienzo()});
        glFinish();
    }
    st.counters["llamadas"] = e.r->estadisticas().llamadas;
}
BENCHMARK(BM_TiendaRedibujoCompleto)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
