// The welcome script datos/bienvenida.json as the story, the card and the
// guided tour read it: a story played through its scenes, the card, the
// tour's steps and a few tips, each drawn on the recording canvas.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apoyo_fuzz.h"
#include "ui/pantallas/bienvenida.h"
#include "ui/pantallas/tutorial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    const std::string texto(reinterpret_cast<const char*>(datos), n);
    auto leer = [texto](std::string_view) { return std::optional<std::string>(texto); };
    {
        velmora::Bienvenida b;
        b.usar_grabador();
        b.leer = leer;
        b.imagen = [](const std::string&) { return nullptr; };
        b.sonar = [](const std::string&, double, double) {};
        b.musica = [](bool) {};
        b.voz = {};
        b.idioma = "pt";
        b.nombre = "Nombre";
        b.historia();
        // Drawn every fourth frame and after each skip: the script's texts
        // are laid out again on every drawing, the frames between add nothing.
        for (int i = 0; i < 40 && b.activa(); i++) {
            b.paso(0.25);
            if (i % 4 == 3 || i % 7 == 0) b._dibujar_ahora({640, 360});
            if (i % 7 == 6) b.saltar();
        }
        b.cartel();
        b.paso(0.6);
        b._dibujar_ahora({640, 360});
        (void)b.txt("ir");
        (void)b.id_de(3);
    }
    velmora::Tutorial t;
    t.usar_grabador();
    t.leer = leer;
    t.imagen = [](const std::string&) { return nullptr; };
    t.sonar = [](const std::string&, double) {};
    t.musica = [](bool) {};
    t.voz = {};
    t.empezar(0);
    for (int i = 0; i < 16; i++) {
        t.paso(2.0);
        if (i % 2 == 1) t._dibujar_ahora({640, 360});
    }
    for (const char* id : {"c_nivel", "n_capitana", "ev_golden", "e_hola"}) t.consejo(id);
    for (int i = 0; i < 8; i++) {
        t.paso(4.0);
        if (i % 2 == 1) t._dibujar_ahora({640, 360});
    }
    (void)t.nombre_de("quest");
    return 0;
}
