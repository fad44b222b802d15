// DibujoDescrito: a draw about to be made, told as plain data: the
// program's texts and its samplers' units and blocks, the formats and
// sampling of the textures it reads, its vertex layout, the target's formats
// and sample counts, and the render state. A driver that compiles a program
// for each such combination at its first draw (a software renderer does)
// compiles the same code for a copy of the draw made elsewhere: repeated on
// a worker's own context, the draw leaves the driver's shader cache holding
// what the main thread's first draw will look for.
//
// describir() reads the current GL state on the thread that is about to
// draw (the main thread; it changes no state). repetir() runs on a worker
// with a context of its own current: it makes small objects of the same
// formats (a 4 × 4 target, a 4 × 4 texture per sampler, three zero
// vertices), draws once and deletes them; the pixels are of no use.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "motor/gpu/programa_gl.h"

namespace motor {

struct DibujoDescrito {
    struct Muestreo {  // a sampler of the program: its unit and the 2D texture bound there (formato 0: none)
        std::string nombre;
        int unidad = 0;
        int formato = 0;
        bool ancho_pot = true, alto_pot = true, con_niveles = false;
        int min = 0, mag = 0, envolver_s = 0, envolver_t = 0, comparar = 0, funcion = 0;
        int mezcla[4] = {};  // swizzle
    };
    struct Bloque {
        std::string nombre;
        int enlace = 0, bytes = 0;
    };
    struct Atributo {
        int ubicacion = 0, tam = 4, tipo = 0, paso = 0, divisor = 0, bufer = 0;  // bufer: which of the draw's buffers
        bool normalizado = false, entero = false;
        std::uint64_t desplazamiento = 0;
    };
    struct Destino {
        int color = 0, muestras_color = 0;  // color 0: no colour target
        int profundidad = 0, muestras_profundidad = 0;
        bool ventana = false;  // the window's own buffers: the worker draws into its own
    };
    std::shared_ptr<const ProgramaGL::Fuentes> programa;  // shared with the program: one copy of the texts
    std::vector<Muestreo> muestreos;
    std::vector<Bloque> bloques;
    std::vector<Atributo> atributos;
    Destino destino;
    bool indexado = false, instancias = false;
    // Render state.
    bool mezcla = false;
    int mezcla_origen = 0, mezcla_destino = 0, mezcla_origen_alfa = 0, mezcla_destino_alfa = 0;
    int ecuacion = 0, ecuacion_alfa = 0;
    bool mascara[4] = {true, true, true, true};
    bool prueba_profundidad = false, escribe_profundidad = true;
    int funcion_profundidad = 0;
    bool cull = false;
    int cara_cull = 0, frente = 0;
    bool desplazamiento_poligono = false;
    float desplazamiento_factor = 0.0f, desplazamiento_unidades = 0.0f;
    bool pinza_profundidad = false, alfa_a_cobertura = false, multimuestreo = true, srgb = false;
    int recortes = 0;  // clip distances on, one bit each

    // The draw about to be made with `p` (current, with its state bound);
    // nothing when it cannot be told (no texts kept for the program, a target
    // or sampler of a kind this does not copy, the stencil test on). A draw
    // into the window's own buffers is told only `en_ventana`: a worker's
    // hidden window is made with the window's attributes, so its own buffers
    // have the pixel format the driver compiles the main thread's draw for.
    static std::optional<DibujoDescrito> describir(const ProgramaGL& p, bool indexado, bool instancias,
                                                   bool en_ventana = false);
    // Equal for draws that tell the driver the same (the texts compared by their shared copy).
    std::uint64_t huella() const;
    // On a worker with its own context current: the same draw, once. False
    // (with a log line) when the program does not build there.
    bool repetir() const;
    // On a worker with its own context current: links a program and lets it
    // go, so that the driver's cache holds it when the main thread links it.
    static bool enlazar(const ProgramaGL::Fuentes& f);
    // The values read for the vertex arrays a mesh lacks (normal, tangent,
    // colour, both uvs, bones and weights), on the current context. A
    // software renderer compiles a vertex variant for each such value's size
    // and type, so the renderer's context and a repetition's set the same.
    static void poner_atributos_sueltos();
};

}  // namespace motor
