// The welcome script datos/bienvenida.json as the story, the card and the
// guided tour read it: a story gone through its scenes, the card, the tour's
// steps and a few tips, on the recording canvas. The script is read once per
// input and given to both layers, as the world scene does; the layers live
// for the whole run and each input leaves them idle (card closed, tour
// ended, no tip waiting, no script held). Each input draws one scene and two steps of the
// tour (which, it picks), each text once: the drawing is the cost of a run,
// the frames between add nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/evento.h"
#include "ui/pantallas/bienvenida.h"
#include "ui/pantallas/tutorial.h"

namespace {

constexpr glm::vec2 PANTALLA{640, 360};

// A press of the left button, through the layer's own input.
void pulsar(motor::Capa& c, glm::vec2 p) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::BOTON_RATON;
    e.pulsado = true;
    e.boton = 1;
    e.x = p.x;
    e.y = p.y;
    c._recibir(e);
}

std::optional<std::string> nada(std::string_view) { return std::nullopt; }

velmora::Bienvenida& historia() {
    static velmora::Bienvenida& b = []() -> velmora::Bienvenida& {
        auto& h = fuzz::grabando<velmora::Bienvenida>();
        h.lienzo().poner_tam(PANTALLA);
        h.leer = nada;
        h.imagen = [](const std::string&) { return nullptr; };
        h.sonar = [](const std::string&, double, double) {};
        h.musica = [](bool) {};
        h.voz = {};
        h.idioma = "pt";
        h.nombre = "Nombre";
        return h;
    }();
    return b;
}

velmora::Tutorial& tour() {
    static velmora::Tutorial& t = []() -> velmora::Tutorial& {
        auto& r = fuzz::grabando<velmora::Tutorial>();
        r.lienzo().poner_tam(PANTALLA);
        r.leer = nada;
        r.imagen = [](const std::string&) { return nullptr; };
        r.sonar = [](const std::string&, double) {};
        r.musica = [](bool) {};
        r.voz = {};
        return r;
    }();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    // libFuzzer's first call, an empty input, is not counted: the layers are
    // made (their set-up reached) in the first input that is.
    if (n == 0) return 0;
    fuzz::preparar();
    std::string texto(reinterpret_cast<const char*>(datos), n);
    // Which story scene and which tour step this input draws: every one over a run.
    const std::size_t eleccion = std::hash<std::string_view>{}(texto);
    const motor::Valor guion = velmora::Bienvenida::leer_guion(std::move(texto));
    velmora::Bienvenida& b = historia();
    velmora::Tutorial& t = tour();
    b.poner_guion(guion);
    t.poner_guion(guion);
    // The story gone through by presses, as a player taps on, one scene
    // drawn (its texts laid out), then its end's fade and the card, closed.
    b.historia();
    const int escena = static_cast<int>(eleccion % 8);
    for (int i = 0; i <= escena && b.activa() && !b.desvaneciendo(); i++) {
        b.paso(0.9);
        if (i < escena)
            pulsar(b, PANTALLA / 2.0f);
        else
            b._dibujar_ahora(PANTALLA);
    }
    b.saltar();
    b.paso(0.25);
    b._dibujar_ahora(PANTALLA);
    b.cartel();
    b.paso(0.6);
    b._dibujar_ahora(PANTALLA);
    (void)b.txt("ir");
    (void)b.id_de(3);
    b.saltar();
    // The tour from the step the input picks, its last step and its end by
    // the "ready" button, then the tips one after another, each taken away
    // by a press on its balloon: each text laid out once.
    const int paso = static_cast<int>(eleccion / 8 % velmora::Tutorial::PASOS_N);
    for (int desde : {paso, velmora::Tutorial::PASOS_N - 1}) {
        t.empezar(desde);
        t.paso(2.0);
        t._dibujar_ahora(PANTALLA);
        pulsar(t, t.rect_siguiente().centro());
    }
    for (const char* id : {"c_nivel", "n_capitana", "ev_golden", "e_hola"}) t.consejo(id);
    for (int i = 0; i < 5 && t.ocupada(); i++) {
        t.paso(4.0);
        t._dibujar_ahora(PANTALLA);
        pulsar(t, t.rect_globo().centro());
    }
    (void)t.nombre_de("quest");
    // The script goes with its input: a fault in freeing it is this input's.
    b.poner_guion({});
    t.poner_guion({});
    return 0;
}
