// The guide's "novedades": what is new in the game, one heading and one
// paragraph per item in the guide's own words, with the text table's items
// and the catalogue's numbers for air, death, pets and the bubble fish.
#include <algorithm>
#include <iterator>
#include <string>

#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/pantallas/guia_bloques.h"
#include "ui/pantallas/guia_secciones.h"

namespace velmora {
using motor::Valor;
using namespace bloques_guia;

namespace {

// One news item, with its heading and its paragraph. Both pointers refer to string literals, which
// live as long as the program, so the tables can be constexpr and nothing has to be freed.
struct Novedad {
    const char* titulo;
    const char* texto;
};

// The items before the treasure maps' row.
constexpr Novedad ANTES[] = {
    {"El Asedio de todos los días", "Defendé tu propio castillo contra oleadas de bichos y cobrá por cada una."},
    {"El dragón del sur",
     "Los sábados y domingos a la noche aparece el dragón del sur: tiene muchísima vida, dura una hora y "
     "reparte premios entre todos los que le pegaron."},
    {"La Cripta", "Salas cada vez más difíciles, con un jefe al final. Se entra solo o en party."},
    {"Medallas", "Cada logro te da una medalla, y cada medalla un premio."},
    {"Gestos", "Saludá, bailá o festejá: tocá el botón de gestos y elegí uno."},
    {"El mercado de jugadores", "Comprá y vendé con gemas lo que publican los demás."},
    {"Plantas y comida desde el principio", "Las plantas ya crecen en Derivud: juntalas desde el primer día."},
    {"Comida, hambre y plantas",
     "Desde el nivel 15 te da hambre cuando peleás afuera; comé y se te pasa. Cada mapa tiene su planta."},
    {"Tareas, ruleta y temporada",
     "Tres tareas por día, una vuelta de ruleta gratis y la temporada con premios para todos."},
    {"Títulos y bestiario", "Ganá títulos jugando y completá el bestiario cazando de todo."},
    {"Compartir con premio y el padrino", "Compartí el juego y cobrá; quien te invitó también gana."},
    {"Avisos al celular", "El juego te avisa de los eventos y del premio del día, si querés."},
    {"Los trueques del Cambista", "El Cambista cambia plantas por comida y pociones."},
    {"Amigos, mensajes y regalos", "Agregá amigos, escribiles en privado y mandales regalitos."},
    {"Seguir a un jugador", "Desde su tarjeta, seguí a un amigo: tu personaje camina detrás."},
    {"Party y clan en el minimapa", "Los tuyos se ven en el minimapa, cada grupo con su color."},
    {"Mapas más grandes y la brújula", "Los mapas crecieron; la brújula del minimapa te orienta."},
    {"Misiones nuevas", "La Capitana tiene misiones de caza, de cosecha, de entregas y de reliquias."},
};

// The items after the treasure maps' row.
constexpr Novedad DESPUES[] = {
    {"Entregas escondidas",
     "Algunas misiones piden encontrar a alguien escondido en el mapa: seguí las pistas y las voces."},
    {"Probá lo mejor antes de tenerlo", "Algunas misiones te prestan por unas horas las mejores alas o armas."},
    {"Alas y capas", "Las capas llegan desde el nivel 200 y se unen a las alas."},
};

// Like Novedad, but the second member is a key of the text table, not the text itself. The lookup
// waits until the section is built, since a constexpr table can't hold the result of t().
struct Clave {
    const char* titulo;
    const char* clave;
};
// The loop in novedades() runs over the whole array, so a new pair needs no other change; the
// order here is the order on the page.
constexpr Clave DEL_TEXTO[] = {
    {"Dos torres", "g.towers_d"},          {"El Laberinto", "g.maze_d"},     {"Vista anime y cámaras", "g.view_d"},
    {"Lo que cae al suelo", "g.loot_d"},   {"Juntar solo", "g.junta_d"},     {"Vender lo que no sirve", "g.sell_d"},
};

// Appends two blocks per item, heading first, straight into the caller's list. The range is
// half-open, so hasta itself is not read and an empty range adds nothing; the three items of
// DESPUES add six blocks.
void novedades_de(Valor& b, const Novedad* desde, const Novedad* hasta) {
    for (const Novedad* n = desde; n != hasta; ++n) {
        b.agregar(bloque("h", n->titulo));
        b.agregar(bloque("p", n->texto));
    }
}

}  // namespace

// The page follows the order of the calls below, and a new item goes where it should be read. The
// catalogue changes only numbers inside sentences: the headings and the count of blocks are the
// same without it.
Valor SeccionesGuia::novedades(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p", "Lo último que llegó al juego, de lo más nuevo a lo de siempre:"));
    // The plain items are split into two tables because the treasure maps between them need a row
    // of pictures, which a Novedad has no member for.
    novedades_de(b, std::begin(ANTES), std::end(ANTES));
    b.agregar(bloque("h", "Mapas del tesoro"));
    b.agregar(bloque("p", "Juntá los cuatro trozos cazando y armá el mapa: te lleva hasta el tesoro."));
    // Five cells fill a row completely; another picture would need a second call.
    b.agregar(fila({celda("i", "qt_trozo_1", "Trozo 1"), celda("i", "qt_trozo_2", "Trozo 2"),
                    celda("i", "qt_trozo_3", "Trozo 3"), celda("i", "qt_trozo_4", "Trozo 4"),
                    celda("i", "qt_mapa", "Mapa armado")}));
    novedades_de(b, std::begin(DESPUES), std::end(DESPUES));
    // These items keep their heading in the code and take their paragraph from the text table, so
    // the two are edited in different places.
    for (const Clave& c : DEL_TEXTO) {
        b.agregar(bloque("h", c.titulo));
        b.agregar(bloque("p", t(c.clave)));
    }
    b.agregar(bloque("h", "Misiones"));
    // The quest limit shows as 10 when the catalogue does not give one.
    b.agregar(bloque(
        "p", t("g.quests_d", Valor::de({{"n", constante_entera(catalogo, "QUEST_MAX_ACTIVE", 10)}}))));
    b.agregar(bloque("h", "La cámara en tercera persona"));
    b.agregar(bloque("p", "Ahora podés jugar con la cámara detrás de tu personaje."));
    b.agregar(bloque("i", "Cambiala con el botón de la cámara."));
    b.agregar(bloque("i", "Arrastrá para girar."));
    b.agregar(bloque("i", "La rueda o dos dedos acercan y alejan."));
    b.agregar(bloque("i", "El joystick camina hacia donde mira la cámara."));
    b.agregar(bloque("h", "Mapas con relieve"));
    b.agregar(bloque("p", "Los mapas tienen colinas, valles y agua: hay caminos que rodean."));
    b.agregar(bloque("h", "Nerith, el mapa bajo el agua"));
    // The share of life is kept as a double because a whole number could not hold 0.8. It is
    // turned into text first and so uses %s, while the seconds stay a %d; the doubled sign after
    // it prints one percent sign.
    b.agregar(bloque("p", motor::fmt("Bajo el agua te falta el aire: perdés un %s %% de vida cada %d segundos, salvo "
                                     "que tengas el pez burbuja.",
                                     Textos::con_coma(constante(catalogo, "AHOGO_PCT", 0.8)).c_str(),
                                     constante_entera(catalogo, "REGEN_S", 3))));
    // A single picture also goes through fila, so it is built the same way as the longer rows.
    b.agregar(fila({celda("i", "pet_pez", "Pez burbuja")}));
    b.agregar(bloque("i", "La barra de vida se pone celeste cuando te falta el aire."));
    b.agregar(bloque("i", "Las burbujas del fondo te devuelven aire."));
    b.agregar(bloque("i", "Los bichos de Nerith nadan: se mueven arriba y abajo."));
    // The price has two parts with different types: the essences are a small whole number, the zen
    // a double cast to 64 bits so that it isn't held to the range of an int. The fall-backs are 5
    // essences and 150000 zen.
    b.agregar(bloque("i", motor::fmt("El pez burbuja lo da la Domadora por %d esencias de bestia y %s zen.",
                                     constante_entera(catalogo, "PEZ_ESENCIAS", 5),
                                     Textos::miles(static_cast<std::int64_t>(
                                                       constante(catalogo, "PEZ_ZEN", 150000)))
                                         .c_str())));
    b.agregar(bloque("h", "El premio del día"));
    b.agregar(bloque("p", "Entrá todos los días y cobrá: cada día de la semana da algo mejor."));
    b.agregar(fila({celda("i", "jw_bless", "Joya de bendición"), celda("i", "jw_soul", "Joya del alma"),
                    celda("i", "jw_chaos", "Joya del caos"), celda("i", "bx_gold_6", "Cofre dorado")}));
    b.agregar(bloque("h", "Videos con premio"));
    b.agregar(bloque("p", "Mirá un video y llevate zen, una bendición, un duelo más o una vuelta de ruleta."));
    b.agregar(bloque("h", "El ranking semanal de duelos"));
    b.agregar(bloque("p", "Cada semana, los que más duelos ganan cobran premios."));
    b.agregar(bloque("h", "El Cambista"));
    // The exchange rates here and two lines below (5 pieces for one with 2 options, 4 plants for a
    // meal) are plain text and do not follow the catalogue.
    b.agregar(bloque("p", "El Cambista cambia 5 piezas excelentes de set por una excelente con 2 opciones."));
    b.agregar(bloque("p", "También vende materiales para tu mascota y le sube el nivel."));
    b.agregar(bloque("p", "Y cambia plantas por comida: 4 plantas de un mapa por una comida de ese mapa."));
    b.agregar(bloque("h", "Lo que cuesta morir"));
    // Two numbers with different units, in this order: a percentage of the zen carried, then
    // points of wear out of 100. With the fall-backs it reads "perdés el 2 % del zen que llevás y
    // cada pieza puesta se gasta 3 de 100."
    b.agregar(bloque("p", motor::fmt("Al morir perdés el %d %% del zen que llevás y cada pieza puesta se gasta %d de "
                                     "100.",
                                     constante_entera(catalogo, "DEATH_ZEN_PCT", 2),
                                     constante_entera(catalogo, "EQ_GASTE_MUERTE", 3))));
    b.agregar(bloque("p", "El herrero arregla lo gastado; una pieza muy gastada pega o protege menos."));
    b.agregar(bloque("h", "La vida de tu mascota"));
    // The pet's loss has its own constant, separate from the wear on gear above, so the two can be
    // changed independently.
    b.agregar(bloque("p", motor::fmt("Cada vez que morís, tu mascota pierde %d de 100 de vida.",
                                     constante_entera(catalogo, "PET_VIDA_MUERTE", 2))));
    b.agregar(bloque("p", "La Domadora la cura con zen o con joyas de la vida."));
    // These pictures come between two paragraphs on purpose of reading order: the row illustrates
    // the rarer pets that the next sentence speaks of.
    b.agregar(fila({celda("i", "pet_dragon", "Dragón ancestral"), celda("i", "pet_leon", "León solar")}));
    b.agregar(bloque("p", "Las mascotas más raras dan más, pero también sufren más."));
    b.agregar(bloque("h", "Misiones de bienvenida"));
    b.agregar(bloque("p", "Los personajes nuevos siguen una línea de misiones que enseña todo el juego."));
    b.agregar(bloque("h", "El ranking de la quincena"));
    b.agregar(bloque("p", "Cada quince días, los mejores de cada clase cobran premios."));
    b.agregar(bloque("h", "Cambiar de aspecto"));
    b.agregar(bloque("p", "Cambiá la cara, el pelo y el cuerpo de tu personaje desde los ajustes."));
    b.agregar(bloque("h", "Bichos dorados"));
    b.agregar(bloque("p", "A veces aparece un bicho dorado: vale mucho más que uno común. ¡No lo dejes escapar!"));
    // These cells take their pictures from folder "m", unlike the other rows of this section,
    // which use "i".
    b.agregar(fila({celda("m", "gold_beetle", "Araña dorada"), celda("m", "gold_scorpion", "Demonio dorado"),
                    celda("m", "gold_dragon", "Dragón dorado")}));
    return b;
}

}  // namespace velmora
