// The guide's sections told mostly in its own words: "inicio" (first
// steps, with the catalogue's points, loot times and the attributes),
// "eventos" (the catalogue's timed events), "asedio", "diarios" and
// "avisos".
#include <string>

#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/pantallas/guia_bloques.h"
#include "ui/pantallas/guia_secciones.h"
#include "ui/pantallas/heraldo.h"

namespace velmora {
using motor::Valor;
using namespace bloques_guia;

namespace {

// The clave is only the tail of a text key: inicio puts "g.stat_" in front of it. The nombre is
// shown as it stands, without going through t().
struct Atributo {
    const char* clave;
    const char* nombre;
};
// The order here is the order on the page. A new row needs a text under its own key, so "str" is
// explained by "g.stat_str".
constexpr Atributo ATRIBUTOS[] = {{"str", "Fuerza"}, {"agi", "Agilidad"}, {"vit", "Vitalidad"}, {"ene", "Energía"}};

}  // namespace

// Builds the page as a flat list of blocks in reading order. Only the points per level and the two
// loot times are asked of the catalogue. The levels 5, 15 and 30 are written into the sentences,
// so a change of those rules must be repeated here by hand.
Valor SeccionesGuia::inicio(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Esta guía te cuenta cómo funciona todo, con los números del juego. Elegí un tema a la "
                     "izquierda y bajá con las flechas o la rueda."));
    b.agregar(bloque("h", "Cómo se juega"));
    // A row of pictures with a caption under the same cell: the second argument names the picture,
    // the third is the word the player reads. The first one goes with the family of the name: "u"
    // with boton_ and objeto_, "p" with a power, "i" with f_pan and pl_trigo.
    b.agregar(fila({celda("u", "boton_atacar", "Atacar"), celda("u", "boton_auto", "AUTO"),
                    celda("p", "fire", "Poderes"), celda("u", "boton_juntar", "Levantar"),
                    celda("u", "boton_bolsa", "Bolsa")}));
    b.agregar(bloque("i", "El botón grande ataca al bicho más cercano; tocalo seguido y no para."));
    b.agregar(bloque("i", "Desde el nivel 5, AUTO pelea solo: busca bichos, pega y usa tus poderes."));
    b.agregar(fila({celda("u", "objeto_potion_hp", "Vida"), celda("u", "objeto_potion_mp", "Maná"),
                    celda("u", "objeto_potion_antidote", "Antídoto"), celda("u", "boton_menu", "Menú"),
                    celda("u", "boton_ficha", "Ficha")}));
    b.agregar(bloque("i", "Tres pociones: vida, maná y el antídoto, que cura el veneno, el frío y las quemaduras."));
    b.agregar(fila({celda("u", "boton_comida", "Comida"), celda("i", "f_pan", "Pan"), celda("i", "pl_trigo", "Trigo")}));
    b.agregar(fila({celda("u", "boton_asedio", "Asedio")}));
    // The same level 15 stands in the opening paragraph of asedio(), which also admits a reset;
    // the two sentences have to be changed together.
    b.agregar(bloque("i", "Desde el nivel 15 tenés el Asedio de todos los días: defendé tu castillo y cobrá."));
    b.agregar(fila({celda("u", "boton_mercado", "Mercado"), celda("u", "boton_gemas", "Gemas")}));
    b.agregar(bloque("i", "Desde el nivel 30 podés comprar y vender en el mercado de jugadores."));
    b.agregar(bloque("i", "Desde el nivel 15 te da hambre cuando peleás afuera: comé y se te pasa."));
    b.agregar(bloque("i",
                     "El color de la barra de vida te avisa: verde es veneno, azul frío, naranja quemadura, celeste "
                     "falta de aire y color tierra hambre."));
    b.agregar(bloque("i", "Tocá el suelo para caminar y un bicho para atacarlo."));
    b.agregar(bloque("i", "Los botones de abajo son la pelea; los del costado, el menú con todo lo demás."));
    b.agregar(bloque("i", "Hablá con la gente de la ciudad: cada uno te ayuda con algo."));
    // Asked of the catalogue by key so that the sentence follows the game's rules. With a value of
    // 5 it reads "Cada nivel te da 5 puntos para repartir en la ficha."
    b.agregar(bloque("i", motor::fmt("Cada nivel te da %d puntos para repartir en la ficha.",
                                     constante_entera(catalogo, "POINTS_PER_LEVEL", 5))));
    // Both placeholders are %d, so the order of the arguments alone decides the meaning: first the
    // seconds of ownership, then the seconds until the item vanishes. With 30 and 90, the loot
    // belongs to the killer for 30 seconds and is gone at 90. Swapped arguments would still
    // compile and tell the player the reverse.
    b.agregar(bloque("i",
                     motor::fmt("Lo que cae al suelo es sólo de quien mató al bicho durante %d segundos; a los %d "
                                "segundos desaparece.",
                                constante_entera(catalogo, "DROP_OWNER_S", 30),
                                constante_entera(catalogo, "DROP_KEEP_S", 90))));
    b.agregar(bloque("h", "En la computadora"));
    b.agregar(bloque("i",
                     "C abre la ficha, M la guía de la ciudad, G la gente, R el ranking, F1 esta guía y Esc cierra "
                     "la pantalla abierta."));
    b.agregar(bloque("h", t("g.stats_t")));
    // For "str" the line is "Fuerza: " followed by the text of "g.stat_str". The string returned
    // by t() is a temporary that lives until the whole statement ends, so its c_str() stays valid
    // while fmt reads it.
    for (const Atributo& a : ATRIBUTOS)
        b.agregar(bloque("i", motor::fmt("%s: %s", a.nombre, t(std::string("g.stat_") + a.clave).c_str())));
    return b;
}

// Gives each usable event a heading and a paragraph, in the catalogue's own order; the sorting by
// running and next belongs to Heraldo::poner. Both screens read the same keys, "ev.<code>" for the
// name and "ev.<code>.d" for the description, so one text serves the two.
Valor SeccionesGuia::eventos(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Los eventos van con el reloj del servidor, el mismo para todos. El cartel de arriba y el "
                     "Heraldo de la ciudad te dicen cuánto falta para el próximo o cuánto le queda al que está en "
                     "curso."));
    // With an empty list the loop does nothing and the page is just the paragraph about the clock.
    const Valor lista = catalogo.lista("events");
    for (std::size_t i = 0; i < lista.tam(); i++) {
        const Valor e = lista.en(i);
        // Entries that are not dictionaries are passed over before their fields are read.
        if (!e.es_dic()) continue;
        const std::string codigo = e.texto("code");
        // The code is the only link to the texts. Without it the keys would shrink to "ev." and
        // "ev..d", which name no event.
        if (codigo.empty()) continue;
        // The code goes along as the third argument of the name, while the description is given
        // parameters instead.
        b.agregar(bloque("h", t("ev." + codigo, {}, codigo)));
        // The herald's parameters of the event (level, zen, map name…) fill its description.
        b.agregar(bloque("p", t("ev." + codigo + ".d", Heraldo::variables(e))));
    }
    return b;
}

// Takes no catalogue: the page is fixed prose, and its numbers (level 15 to enter, 10, 20 and 30
// for the heroes) are typed into the sentences.
Valor SeccionesGuia::asedio() {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Todos los días podés defender tu propio castillo. Se entra hablando con la Capitana de la "
                     "puerta norte de Derivud, desde el nivel 15 o con un reset. Cada jugador tiene su castillo."));
    b.agregar(bloque("h", "Cómo se juega"));
    b.agregar(bloque("i", "Los bichos llegan en oleadas por los caminos y van derecho a la puerta."));
    b.agregar(bloque("i", "Vos peleás como siempre: con el botón de ataque, tus poderes y las pociones."));
    b.agregar(bloque("i", "Tus héroes y tus torres pelean solos; vos elegís dónde ponerlos."));
    b.agregar(bloque("i", "Si la puerta cae, la corrida termina y cobrás lo que ganaste hasta ahí."));
    b.agregar(bloque("i", "Entre oleada y oleada tenés un respiro para mejorar las defensas."));
    b.agregar(bloque("h", "Lo que paga cada oleada"));
    b.agregar(bloque("p",
                     "Cada oleada que aguantás paga zen y experiencia, y las últimas también joyas. Cuantas más "
                     "aguantes, más cobrás."));
    b.agregar(bloque("h", "Los héroes"));
    // The ceiling of 30 named here is also the last of the three steps listed below it, so moving
    // the ceiling means rewriting that item too.
    b.agregar(bloque("p", "Los héroes defienden los caminos y suben de nivel con las corridas, hasta el 30."));
    b.agregar(bloque("i", "En el nivel 10 elegís su especialidad."));
    b.agregar(bloque("i", "En el 20 se vuelven veteranos."));
    b.agregar(bloque("i", "En el 30 son leyenda."));
    b.agregar(bloque("h", "Torres y defensas"));
    b.agregar(bloque("p",
                     "Las torres disparan solas a lo que se acerca; en la puerta podés poner barricadas, pinchos y "
                     "runas."));
    b.agregar(bloque("i", "Cada torre tiene lo suyo: una pega fuerte, otra frena, otra pega a muchos."));
    b.agregar(bloque("i", "Las defensas de la puerta se gastan: reponelas entre oleadas."));
    b.agregar(bloque("h", "Mejoras del castillo"));
    b.agregar(bloque("i", "El muro, la campana y el estandarte mejoran el castillo para siempre."));
    b.agregar(bloque("h", "Cuántas veces por día"));
    b.agregar(bloque("p", "Tenés algunas corridas gratis cada día; un video te da una más."));
    return b;
}

// Walks a table of topics, so the usual topic is one row of data. Two topics carry extra points,
// which are hung on by matching their titles inside the loop.
Valor SeccionesGuia::diarios() {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Todos los días hay premios para juntar. Cuando algo se puede cobrar, su botón late: tocalo y "
                     "listo."));
    // Both pointers refer to string literals, which live as long as the program, so the static
    // table owns nothing and needs no copies.
    struct Tema {
        const char* titulo;
        const char* texto;
    };
    // The order of the rows is the order on the page. A new topic needs only a row here, unless it
    // wants points of its own below its paragraph.
    static constexpr Tema TEMAS[] = {
        {"El Asedio", "Defendé tu castillo una vez por día y cobrá por cada oleada que aguantes."},
        {"Tareas del día", "Tres tareas cortas por día; cada una suma para los cofres."},
        {"La temporada", "Cada tarea suma puntos a la temporada, que tiene premios gratis y premios VIP."},
        {"La ruleta del día", "Una vuelta gratis por día, y una más con un video."},
        {"Videos con premio", "Mirá un video y llevate zen, una bendición o una vuelta más."},
        {"Títulos", "Los títulos se ganan jugando y se muestran arriba de tu nombre."},
        {"El bestiario", "Cada bicho que cazás suma al bestiario; completar una página da premios."},
        {"Mentor y aprendiz", "Ayudá a alguien nuevo a subir y los dos cobran."},
        {"El padrino", "Quien te invitó al juego cobra cuando vos subís, y vos también."},
        {"Compartir con premio", "Compartí el juego y llevate un premio una vez por día."},
        {"Volver tiene premio", "Si pasaste unos días sin entrar, al volver te espera un regalo."},
        {"La Cripta", "Una cripta de salas cada vez más difíciles, con su jefe al final."},
        {"Medallas", "Las medallas marcan lo que lograste y dan premios al ganarlas."},
        {"Felicitar amigos", "Cuando un amigo logra algo, felicitalo: los dos ganan un poco."},
    };
    // The heading and paragraph go in first because the list is only appended to: the extra points
    // must follow their own topic and come before the next heading.
    for (const Tema& tm : TEMAS) {
        b.agregar(bloque("h", tm.titulo));
        b.agregar(bloque("p", tm.texto));
        // Wrapping the title in std::string compares the characters; == between two const char*
        // would compare addresses. The visible title doubles as the key, so rewording it in the
        // table without doing the same here makes these points vanish without an error.
        if (std::string(tm.titulo) == "Tareas del día") {
            b.agregar(bloque("i", "El cofre del día se abre con las tres tareas hechas."));
            b.agregar(bloque("i", "El cofre de la semana, con cinco días completos."));
        }
        // Tied to the table's title in the same way as the daily tasks above.
        if (std::string(tm.titulo) == "La Cripta") {
            b.agregar(bloque("i", "Se entra con el NPC de la cripta, solo o con tu party."));
            b.agregar(bloque("i", "Cada sala tiene más bichos que la anterior."));
            b.agregar(bloque("i", "El jefe de la última sala deja lo mejor."));
        }
    }
    return b;
}

// Fixed prose, like asedio(): the kinds of notice and the daily limit are not read from anywhere.
Valor SeccionesGuia::avisos() {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p", "El juego te puede avisar al celular cuando pasa algo que te importa:"));
    b.agregar(bloque("i", "Cuando empieza un evento que te gusta."));
    b.agregar(bloque("i", "Cuando tenés el premio del día para cobrar."));
    b.agregar(bloque("i", "Cuando un amigo te escribe o te manda algo."));
    b.agregar(bloque("i", "Cuando tu clan te llama."));
    b.agregar(bloque("i", "En las fechas especiales."));
    // The limit of 2 is worded for events and reminders, not for the messages from friends or the
    // clan listed above it.
    b.agregar(bloque("p",
                     "Como mucho son 2 avisos por día de eventos y recordatorios. Los elegís, o los apagás, en los "
                     "ajustes."));
    return b;
}

}  // namespace velmora
