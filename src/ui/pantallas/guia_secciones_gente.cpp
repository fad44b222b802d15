// The guide's sections on playing with others: "pvp" (duels and the
// player-killer mode), "clanes" and "party", from the catalogue's constants
// told through the text table, and "amigos" (friends, messages, gifts, the
// player market and direct trade, in the guide's own words).
#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/pantallas/guia_bloques.h"
#include "ui/pantallas/guia_secciones.h"

namespace velmora {
using motor::Valor;
using namespace bloques_guia;

// Mixes fixed sentences with entries of the text table. The limits come from the catalogue at each
// call, each with its own fall-back, so the section has the same blocks with or without a
// catalogue.
Valor SeccionesGuia::pvp(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("h", "Ranking semanal"));
    b.agregar(bloque("p",
                     "Cada duelo ganado suma puntos al ranking de la semana; los primeros cobran premios el lunes."));
    b.agregar(bloque("i", "Los duelos que suman por día son pocos: elegí bien a quién desafiás."));
    b.agregar(bloque("i", "En la arena, la furia sube con cada golpe y al final pega el doble."));
    b.agregar(bloque("i", "En un duelo las pociones también valen, pero tardan en volver."));
    b.agregar(bloque("h", t("g.duel_t")));
    // The one-letter keys tie each number to its place in the table's text, so they must stay in
    // step with that entry. Without a catalogue a fight shows as 90 seconds, while the minimum
    // level and the daily count show as 0.
    b.agregar(bloque("p", t("g.duel_d", Valor::de({{"n", constante_entera(catalogo, "PVP_MIN_LEVEL", 0)},
                                                   {"s", constante_entera(catalogo, "PVP_FIGHT_S", 90)},
                                                   {"w", constante_entera(catalogo, "PVP_DAILY_REWARDS", 0)}}))));
    b.agregar(bloque("p", t("g.duel_note")));
    b.agregar(bloque("h", t("g.pk_mode_t")));
    // Read once because two lines below need it, the paragraph on the mode and the first rule;
    // both then show the same level.
    const int pk = constante_entera(catalogo, "PK_MIN_LEVEL", 0);
    b.agregar(bloque("p", motor::fmt("Desde el nivel %d podés prender el modo asesino en tu ficha: así podés atacar a "
                                     "otros jugadores fuera de la ciudad, y ellos a vos.",
                                     pk)));
    // This is the starting price, which is why the sentence says "desde"; 80 gems is shown when
    // the catalogue does not name one.
    b.agregar(bloque("i", motor::fmt("Para limpiar tu nombre de asesino esperá, o pagá desde %d gemas.",
                                     constante_entera(catalogo, "PK_GEMS_BASE", 80))));
    b.agregar(bloque("i", t("g.pk_rule1", Valor::de({{"n", pk}}))));
    b.agregar(bloque("i", t("g.pk_rule2")));
    b.agregar(bloque("i", t("g.pk_rule3")));
    b.agregar(bloque("i", t("g.pk_rule4", Valor::de({{"s", constante_entera(catalogo, "PK_SELF_DEFENSE_S", 0)}}))));
    b.agregar(bloque("i", t("g.pk_rule5")));
    b.agregar(bloque("h", t("g.pk_states_t")));
    // Each state is told by two table entries, its name and its description, joined here with a
    // colon. The next two states follow the same pattern but also pass numbers to the description.
    b.agregar(bloque("i", t("g.pk_danger") + ": " + t("g.pk_danger_d")));
    b.agregar(bloque("i", t("g.pk_killer") + ": " +
                              t("g.pk_killer_d", Valor::de({{"n", constante_entera(catalogo, "PK_KILLER_AT", 0)}}))));
    // The hero's description takes three numbers in one go; a key dropped here would leave its
    // place in the sentence without a value.
    b.agregar(bloque("i", t("g.pk_hero") + ": " +
                              t("g.pk_hero_d", Valor::de({{"m", constante_entera(catalogo, "HERO_MIN", 0)},
                                                          {"p", constante_entera(catalogo, "HERO_PCT", 0)},
                                                          {"e", constante_entera(catalogo, "HERO_EXP", 0)}}))));
    return b;
}

// The treasury part is written out here, while founding, joining, ranks and wars come from the
// text table with the catalogue's limits.
Valor SeccionesGuia::clanes(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Un clan es tu grupo fijo: tiene nombre, sigla y color, chat propio, misiones y guerras contra "
                     "otros clanes."));
    b.agregar(bloque("h", "Tesoro, bendición y llamado"));
    // The blessing's price is written into this call and does not follow the catalogue, so a new
    // price has to be entered here. Textos::miles returns text, hence the %s.
    b.agregar(bloque("p", motor::fmt("Los miembros donan zen al tesoro del clan. Con %s zen del tesoro, el líder "
                                     "bendice a todo el clan por un rato.",
                                     Textos::miles(5000000).c_str())));
    b.agregar(bloque("i", "La bendición sube la experiencia de todos los que estén conectados."));
    b.agregar(bloque("i", "El llamado trae a los miembros al lado del líder, estén donde estén."));
    b.agregar(bloque("h", t("g.clan_create_t")));
    // The zen cost is read as a double and cast to 64 bits, not through constante_entera, which
    // holds its result to the range of an int: a cost of 3000000000 keeps its value here but would
    // be capped at 2147483647 there. The cast drops any fraction.
    b.agregar(bloque("p", t("g.clan_create", Valor::de({{"r", constante_entera(catalogo, "CLAN_CREATE_RESETS", 1)},
                                                        {"z", Textos::miles(static_cast<std::int64_t>(
                                                                  constante(catalogo, "CLAN_CREATE_ZEN", 0)))}}))));
    // Level, member limit and waiting time all belong to one sentence of the table, so they are
    // passed together.
    b.agregar(bloque("p", t("g.clan_join", Valor::de({{"n", constante_entera(catalogo, "CLAN_JOIN_LEVEL", 0)},
                                                      {"m", constante_entera(catalogo, "CLAN_MAX_MEMBERS", 0)},
                                                      {"h", constante_entera(catalogo, "CLAN_HOP_MIN", 0)}}))));
    b.agregar(bloque("p", t("g.clan_ranks", Valor::de({{"o", constante_entera(catalogo, "CLAN_MAX_OFFICERS", 0)}}))));
    b.agregar(bloque("p", t("g.clan_chat")));
    b.agregar(bloque("h", t("g.clan_wars_t")));
    // The five war rules are separate entries, each given just the numbers it speaks of; the third
    // takes none. Their order on the page is the order of these calls.
    b.agregar(bloque("i", t("g.war1", Valor::de({{"a", constante_entera(catalogo, "CLAN_WAR_ASK_MIN", 0)}}))));
    b.agregar(bloque("i", t("g.war2", Valor::de({{"m", constante_entera(catalogo, "CLAN_WAR_MIN", 0)},
                                                 {"g", constante_entera(catalogo, "CLAN_WAR_GOAL", 0)}}))));
    b.agregar(bloque("i", t("g.war3")));
    b.agregar(bloque("i", t("g.war4", Valor::de({{"p", constante_entera(catalogo, "CLAN_WAR_WIN_PTS", 0)},
                                                 {"f", constante_entera(catalogo, "CLAN_WAR_MIN_FOES", 0)}}))));
    b.agregar(bloque("i", t("g.war5", Valor::de({{"h", constante_entera(catalogo, "CLAN_WAR_AGAIN_MIN", 0)}}))));
    b.agregar(bloque("h", t("g.clan_events_t")));
    b.agregar(bloque("p", t("g.clan_events_d")));
    return b;
}

// Goes from inviting and forming a party to sharing the gains, hunting alone and healing. The
// headings of the last three come from the "g.party_k." entries of the text table.
Valor SeccionesGuia::party(const Valor& catalogo) {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p", t("g.party_d")));
    b.agregar(bloque("i", "Invitá desde la pantalla de gente: tocá a alguien cerca y «Invitar»."));
    b.agregar(bloque("i", "En los ajustes elegís si aceptás invitaciones de cualquiera, sólo de amigos o de nadie."));
    b.agregar(bloque("i", "Los de tu party se ven en el minimapa con su propio color."));
    // The fall-backs 5 and 30 keep this sentence meaningful without a catalogue, where a zero
    // would say that nobody fits in a party.
    b.agregar(bloque("i", t("g.party_form2", Valor::de({{"m", constante_entera(catalogo, "PARTY_MAX", 5)},
                                                        {"s", constante_entera(catalogo, "PARTY_INVITE_S", 30)}}))));
    b.agregar(bloque("i", t("g.party_form3")));
    b.agregar(bloque("i", t("g.party_form5", Valor::de({{"o", constante_entera(catalogo, "PARTY_OFFLINE_MIN", 0)}}))));
    b.agregar(bloque("h", t("g.party_k.reparto")));
    b.agregar(bloque("p", t("g.party_split")));
    b.agregar(bloque("h", t("g.party_k.solo")));
    b.agregar(bloque("p", t("g.party_solo1")));
    // The range goes into the second paragraph only; the first one is plain text.
    b.agregar(bloque("p", t("g.party_solo2", Valor::de({{"r", constante_entera(catalogo, "PARTY_RANGE", 0)}}))));
    b.agregar(bloque("h", t("g.party_k.cura")));
    // The seconds and the percentage describe one rule, so both go into the same entry; each falls
    // back to 0 on its own.
    b.agregar(bloque("p", t("g.party_heal", Valor::de({{"s", constante_entera(catalogo, "MOB_REGEN_S", 0)},
                                                       {"p", constante_entera(catalogo, "MOB_REGEN_PCT", 0)}}))));
    return b;
}

// Takes no catalogue: every limit named in this section is part of a sentence. If the rules for
// gifts, the market or trading change, these strings have to be edited by hand.
Valor SeccionesGuia::amigos() {
    Valor b = Valor::nueva_lista();
    b.agregar(bloque("p",
                     "Agregá amigos desde su tarjeta o por su nombre: ves cuándo anduvieron por última vez y dónde. "
                     "Si alguien te molesta, bloquealo y no te escribe más."));
    b.agregar(bloque("i", "Para escribirle a alguien en privado, en el chat poné «/Nombre» y tu mensaje."));
    b.agregar(bloque("i", "Para contestarle al último que te escribió, «/r» y el mensaje."));
    // Two separate limits share this line: 20 pieces of one stack for a gift, and 5 gifts in a
    // day.
    b.agregar(bloque("i", "Podés regalarle cosas chicas de la bolsa: hasta 20 de una pila, 5 regalos por día."));
    b.agregar(bloque("i", "Desde su tarjeta podés seguirlo: tu personaje camina detrás de él."));
    b.agregar(bloque("h", "El mercado de jugadores"));
    // A row can mix picture folders: the market button comes from "u" and the other three cells
    // from "i". Four cells stay within the five a row may hold.
    b.agregar(fila({celda("u", "boton_mercado", "Mercado"), celda("i", "jw_chaos", "Joyas"), celda("i", "wg_2", "Alas"),
                    celda("i", "pet_lobo", "Mascotas")}));
    b.agregar(bloque("p",
                     "En el mercado comprás y vendés con gemas lo que otros jugadores publican: joyas, alas, "
                     "mascotas, piezas excelentes."));
    // The 10 % cut, the 3 days of the next line and the 8 offers after it are fixed text too,
    // independent of one another.
    b.agregar(bloque("i", "Al vender, el servidor se queda con el 10 %."));
    b.agregar(bloque("i", "Lo que publicás queda 3 días; si nadie lo compra, vuelve a tu bolsa."));
    b.agregar(bloque("i", "Podés tener hasta 8 cosas publicadas a la vez."));
    b.agregar(bloque("i", "Lo prestado, lo que está puesto y lo que no se puede comerciar no se vende."));
    b.agregar(bloque("h", "Comerciar cara a cara"));
    b.agregar(bloque("p",
                     "Tocá a alguien cerca y «Comerciar»: cada uno pone cosas y zen en la mesa y, cuando los dos "
                     "confirman, se cambia todo junto."));
    // Tells the player that a confirmation holds just for the goods shown at that moment, which
    // explains why it may vanish during a trade.
    b.agregar(bloque("i", "Si alguien cambia lo que puso, las confirmaciones se borran: mirá bien antes de aceptar."));
    b.agregar(bloque("i", "Lo que no se puede comerciar no entra en la mesa."));
    return b;
}

}  // namespace velmora
