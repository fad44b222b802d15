/*
 * Picks a random line from fixed tables and remembers what was said and when. decir is the one
 * place that chooses a line and updates that memory; charla_si_toca keeps a timer of its own and
 * then goes through decir, so idle chatter respects the same pause. Both compare the caller's time
 * with stored times, so all calls must use the same clock.
 */
#include "world/actores/reri_voz.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

using namespace std::string_view_literals;

// Reri: an apprentice of the town guard, eager, a little clumsy, fond of jokes
// at his own expense; he looks up to his captain and dreams of a cape and wings.
constexpr std::array APARECE = {
    "¡Acá estoy! El capitán me dijo que no te pierda de vista, así que no te pierdo de vista."sv,
    "Llegué. Tropecé dos veces en el camino, pero llegué."sv,
    "¡Reri, aprendiz de la guardia, listo para lo que mandes!"sv,
};
constexpr std::array NIVEL = {
    "¡Subiste de nivel! Cuando se entere el capitán no lo va a creer."sv,
    "¡Qué fuerza! Yo sigo en el mismo nivel que el año pasado."sv,
    "Otro nivel más. En Derivud ya van a hablar de vos."sv,
    "¡Eso! Un paso más cerca de una capa como la del capitán."sv,
    "¡Nivel nuevo! Si seguís así, algún día me vas a conseguir unas alas."sv,
    "Te estás volviendo una leyenda. Yo me conformo con no caerme de la escalera."sv,
};
constexpr std::array JOYA = {
    "¡Mirá, una joya! Brilla más que mi armadura recién lustrada."sv,
    "¡Una joya en el suelo! Juntala antes de que me tropiece con ella."sv,
    "Eso que brilla es una joya. Ni se te ocurra dejarla."sv,
    "¡Joya a la vista! Con unas cuantas así me compro una capa."sv,
};
constexpr std::array EXCELENTE = {
    "¡Eso es excelente! Hasta yo me doy cuenta, y eso que no me doy cuenta de nada."sv,
    "¡Un objeto excelente! El herrero de Derivud se va a poner verde de envidia."sv,
    "Qué brillo tiene eso. Excelente, ¿no? Yo lo sabía."sv,
};
constexpr std::array JEFE = {
    "¡Cayó el jefe! Yo lo tenía distraído, que conste."sv,
    "¡Lo venciste! Le voy a contar al capitán que ayudé un poquito."sv,
    "¡Qué bicho enorme! Y vos lo bajaste como si nada."sv,
    "¡Ganamos! Bueno, ganaste. Yo aplaudí fuerte."sv,
};
constexpr std::array PELIGRO = {
    "¡Cuidado, te queda poca vida! Tomá una poción, por favor."sv,
    "¡Esto se puso feo! Retrocedé un poco, que yo te cubro. Más o menos."sv,
    "¡Estás muy lastimado! El capitán siempre dice que un héroe vivo vale por dos."sv,
};
constexpr std::array MUERTE = {
    "¡No! Levantate, que sin vos me pierdo de nuevo."sv,
    "Eso dolió hasta acá. Volvamos a intentarlo, ¿sí?"sv,
    "Tranquilo, a mí me pasa todos los días. ¡Arriba!"sv,
};
constexpr std::array MISION = {
    "¡Misión cumplida! Anotala en la lista, que yo siempre me olvido."sv,
    "¡Listo el encargo! Alguien en Derivud va a estar contento."sv,
    "¡Otra misión terminada! El capitán dice que así se hace carrera."sv,
};
constexpr std::array CHARLA = {
    "¿Sabías que el capitán una vez venció a un dragón? Bueno, eso dice él."sv,
    "Algún día voy a tener alas. Por ahora tengo ampollas."sv,
    "Extraño la fuente de Derivud. El agua ahí sabe a casa."sv,
    "Estuve practicando con la espada. Casi no me corté."sv,
    "Si ves una capa linda tirada por ahí, avisame."sv,
    "En la guardia dicen que hablo mucho. No sé de dónde lo sacan."sv,
    "¿Te conté que me perdí en el mercado? Tres veces. Esta semana."sv,
    "Me gusta viajar con vos. Pasan cosas, y casi ninguna me pasa a mí."sv,
};

// The spans point at the constexpr arrays above, which last for the whole run, so callers may keep
// the views. The count in the type has to grow with any new row.
constexpr std::array<ReriVoz::Categoria, 9> CATEGORIAS = {{
    {"aparece", APARECE},
    {"nivel", NIVEL},
    {"joya", JOYA},
    {"excelente", EXCELENTE},
    {"jefe", JEFE},
    {"peligro", PELIGRO},
    {"muerte", MUERTE},
    {"mision", MISION},
    {"charla", CHARLA},
}};

// These skip the pause but still restart it for the others: a "nivel" line at 100 s holds back
// "joya" until 125 s.
constexpr std::array IMPORTANTES = {"nivel"sv, "muerte"sv, "aparece"sv};

}  // namespace

std::span<const ReriVoz::Categoria> ReriVoz::FRASES() { return CATEGORIAS; }

std::span<const std::string_view> ReriVoz::frases_de(std::string_view categoria) {
    for (const auto& c : CATEGORIAS)
        if (c.nombre == categoria) return c.frases;
    // An unknown category gives an empty span, which decir turns into an empty text before it
    // draws a random index.
    return {};
}

bool ReriVoz::importante(std::string_view categoria) {
    return std::find(IMPORTANTES.begin(), IMPORTANTES.end(), categoria) != IMPORTANTES.end();
}

ReriVoz::ReriVoz(std::optional<std::uint64_t> semilla) {
    if (semilla) _azar.sembrar(*semilla);
    else _azar.aleatorizar();
}

std::string ReriVoz::decir(std::string_view categoria, double ahora) {
    const auto frases = frases_de(categoria);
    if (frases.empty()) return {};
    // A refused request returns before touching any state, so it does not lengthen the wait. The
    // starting value of -999 lets the very first line through even at time 0, and a line exactly
    // PAUSA seconds after the last is allowed.
    if (!importante(categoria) && ahora - _ultima < PAUSA) return {};
    std::size_t i = _azar.indice(frases.size());
    auto ultima = _ultima_de.find(categoria);
    // On a repeat it steps to the next line, wrapping at the end, instead of drawing again: with
    // four lines, a repeated index 3 becomes 0. A category with a single line has no alternative
    // and may repeat.
    if (frases.size() > 1 && ultima != _ultima_de.end() && frases[i] == ultima->second) i = (i + 1) % frases.size();
    std::string linea(frases[i]);
    _ultima_de[std::string(categoria)] = linea;
    _ultima = ahora;
    return linea;
}

std::string ReriVoz::charla_si_toca(double ahora) {
    if (!_proxima_charla) {
        // The first call only starts the timer, so no chatter comes at once; the earliest is 180 s
        // later.
        _proxima_charla = ahora + _azar.real(CHARLA_MIN, CHARLA_MAX);
        return {};
    }
    if (ahora < *_proxima_charla) return {};
    // The next time is set before decir is asked, so chatter blocked by the pause is dropped, not
    // retried on the next call. If it is due at 300 s but a line was spoken at 290 s, the result
    // is empty and the next chance falls between 480 and 660 s.
    _proxima_charla = ahora + _azar.real(CHARLA_MIN, CHARLA_MAX);
    return decir("charla", ahora);
}

}  // namespace velmora
