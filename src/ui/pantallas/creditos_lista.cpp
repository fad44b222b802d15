/*
 * Holds the credits as a constant table of tagged texts and hands it out as a span. The
 * constructor of Creditos takes that span through Creditos::lista() and keeps it; the drawing
 * turns each tag into a layout, with 'h' as a gold title, 'i' as an indented line with a dot and
 * other tags as a soft paragraph. The order of the table is the order on screen. Paging moves by
 * whole rows, so the way the text is divided into rows also decides where a page can start.
 */
#include "ui/pantallas/creditos_lista.h"

namespace velmora {

namespace {

using F = Creditos::Fila;

// Neighbouring literals without a comma between them join into one row: the first paragraph spans
// two source lines but is a single entry, and the space that closes its first piece keeps the
// words apart. The texts are string_views over literals, so nothing here is allocated or freed. A
// row is not split between pages, so a paragraph taller than the box has an end that paging cannot
// reach; long text belongs in several rows. A mistyped tag gives no error, as it falls into the
// paragraph branch.
const F FILAS[] = {
    {'h', "Velmora II"},
    {'p', "Un juego del equipo de Velmora: diseño, programación, arte, sonido y textos hechos por nosotros, "
          "con la ayuda de las herramientas y bibliotecas libres que se nombran abajo."},

    {'h', "Personajes, monstruos y animaciones"},
    {'p', "Todos los modelos 3D salen de nuestro propio generador de recursos, que los arma desde código "
          "cada vez que se compila el juego: nada se dibuja a mano ni se trae de afuera."},
    {'i', "Cuerpos, caras, peinados y ropa base de las siete clases: familia «modelos_humanos» del generador."},
    {'i', "Armaduras, armas, alas y capas: familia «modelos_equipo»."},
    {'i', "Monstruos, jefes, mascotas y monturas: familia «modelos_criaturas»."},
    {'i', "Vecinos del pueblo y figuras de los retratos: familia «modelos_persona»."},
    {'i', "Esqueletos, poses y animaciones compartidas por nombre de hueso: el rig y los clips del generador."},

    {'h', "El mundo"},
    {'p', "El terreno, el agua, la vegetación y el pueblo se calculan con ruido y reglas propias; sus "
          "materiales son sombreadores escritos para el juego."},
    {'i', "Texturas de suelo, roca, madera y telas: familia «texturas»."},
    {'i', "Árboles, rocas, plantas y adornos: familia «decorado»."},
    {'i', "Edificios y calles de la ciudad: familia «ciudad»."},
    {'i', "Agua, fuego, auras y partículas: sombreadores GLSL propios."},

    {'h', "Interfaz"},
    {'i', "Íconos de botones, de objetos y de clases, logos y fondos de carga: familias «iconos», «objetos» "
          "y «fondos», dibujadas con nuestro propio lienzo 2D."},
    {'i', "Escenas de la bienvenida, retratos de las clases, de Elara y de la capitana: familia «bienvenida»."},

    {'h', "Letras (SIL Open Font License y licencias libres)"},
    {'i', "Inter, de Rasmus Andersson: el texto de la interfaz (OFL 1.1)."},
    {'i', "Linux Libertine Display, de Philipp H. Poll: los títulos (OFL 1.1)."},
    {'i', "DejaVu Sans, del proyecto DejaVu: la letra por defecto (licencia de Bitstream Vera, libre)."},
    {'i', "Symbola, de George Douros: símbolos y emojis (uso libre)."},

    {'h', "Sonido, música y voces"},
    {'i', "Efectos de sonido: familia «sonidos», sintetizados con envolventes, ruido filtrado y FM."},
    {'i', "Música: familia «musica», compuesta por reglas de estilo para cada lugar."},
    {'i', "Voces de la historia, de Elara y de los vecinos: eSpeak NG (GPL 3), codificadas en Ogg Vorbis."},

    {'h', "El motor"},
    {'p', "Velmora corre sobre un motor propio escrito en C++20: árbol de nodos, escena 3D, animación por "
          "huesos, lienzo 2D por capas, sonido y plataforma. Por debajo usa estas bibliotecas:"},
    {'i', "SDL2: ventana, entrada y plataforma (licencia zlib)."},
    {'i', "libepoxy: acceso a OpenGL (MIT)."},
    {'i', "OpenGL Mathematics (GLM): matemática de vectores y matrices (MIT)."},
    {'i', "FreeType: dibujo de letras (FreeType License)."},
    {'i', "OpenAL Soft: sonido 3D (LGPL 2.1)."},
    {'i', "libogg y libvorbis, de Xiph.Org: música y voces (BSD de 3 cláusulas)."},
    {'i', "libwebp: imágenes WebP (BSD de 3 cláusulas)."},
    {'i', "libjpeg-turbo: imágenes JPEG (IJG y BSD)."},
    {'i', "zlib, de Jean-loup Gailly y Mark Adler: compresión (licencia zlib)."},
    {'i', "PhysicsFS, de Ryan C. Gordon: recursos y parches montados (licencia zlib)."},
    {'i', "libcurl, de Daniel Stenberg y colaboradores: pedidos al servidor (licencia curl)."},
    {'i', "OpenSSL: conexiones seguras (Apache 2.0)."},
    {'i', "JSON for Modern C++, de Niels Lohmann: lectura y escritura de JSON (MIT)."},
    {'i', "simdjson: lectura rápida de JSON (Apache 2.0)."},

    {'h', "Herramientas"},
    {'i', "GCC y Clang/LLVM: compiladores (GPL 3 con excepción de runtime; Apache 2.0 con excepción LLVM)."},
    {'i', "CMake (BSD de 3 cláusulas) y Ninja (Apache 2.0): la compilación."},
    {'i', "GoogleTest (BSD de 3 cláusulas), Google Benchmark (Apache 2.0) y cpp-httplib (MIT): las pruebas."},
    {'i', "libFuzzer del proyecto LLVM (Apache 2.0 con excepción LLVM): la búsqueda de fallos."},

    {'h', "Gracias"},
    {'p', "A quienes escriben y mantienen software libre, y a cada jugador que recorre Derivud."},
};

}  // namespace

// The span takes its length from the array type, so adding or removing a row needs no count to be
// updated. It stays valid for the whole run because the table has static storage, which lets the
// panel keep the span instead of a copy.
std::span<const Creditos::Fila> creditos_del_juego() { return FILAS; }

}  // namespace velmora
