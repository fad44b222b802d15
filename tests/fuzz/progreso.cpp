// An answer of the progression endpoints, as the server could send it,
// through every panel that reads one: the daily reward (its record and a
// claim answer), the tasks window (merged, then each tab drawn), the
// character sheet (the record shown) and the evolution window (the status and
// the capes record, each tab drawn); each draws on a recording canvas. The
// tasks window reads the server's clock from the session as in the game: the
// answer's `now` goes through a snapshot, and the clock runs on between tabs.
#include <cstdint>
#include <memory>
#include <string>

#include "apoyo_fuzz.h"
#include "motor/base/arbol.h"
#include "motor/base/valor.h"
#include "net/ses.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/diario.h"
#include "ui/pantallas/evolucion.h"
#include "ui/pantallas/ficha.h"
#include "ui/pantallas/tareas.h"

namespace {
constexpr glm::vec2 TAM{1280, 720};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static const bool listo = [] {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        return true;
    }();
    (void)listo;
    static motor::Arbol arbol;
    static std::int64_t reloj = 0;
    static velmora::Ses* ses = [] {
        velmora::Ses* s = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        s->poner_reloj([] { return reloj; });
        return s;
    }();
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;

    velmora::Diario diario;
    diario.usar_grabador();
    diario.abrir_con();
    diario.poner(d);
    diario._dibujar_ahora(TAM);
    diario.paso(0.5);
    (void)diario.texto_boton();
    (void)diario.relleno_quincena();

    velmora::Tareas tareas;
    tareas.usar_grabador();
    // Each input starts from the same clock: a sane server time, then the answer's own `now` if it has one.
    reloj = 0;
    ses->aplicar(motor::Valor::de({{"now", std::int64_t{1'800'000'000'000}}}));
    ses->aplicar(motor::Valor::de({{"now", d.obtener("now")}}));
    tareas.abrir();
    tareas.poner(d);
    tareas.poner(d.dic("temporada").es_dic() ? d : motor::Valor::de({{"x", 1}}));
    for (int s = 0; s < velmora::Tareas::NUM_SOLAPAS; s++) {
        tareas.ir_a_solapa(s);
        tareas._dibujar_ahora(TAM);
        reloj += 3'600'000;
    }

    velmora::Ficha ficha;
    ficha.usar_grabador();
    ficha.mostrar(d);
    ficha._dibujar_ahora(TAM);
    (void)velmora::Ficha::falta_reset(d);

    velmora::Evolucion evo;
    evo.usar_grabador();
    evo.abrir();
    evo.poner(d);
    evo.poner_capas(d);
    for (int s = 0; s < 4; s++) {
        evo.ir_a_solapa(s);
        evo._dibujar_ahora(TAM);
    }
    (void)evo.chance();
    return 0;
}
