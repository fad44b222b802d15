/*
 * Keeps the constant table of map names and turns a server map id into the text a player reads. A
 * name is sought in a fixed order: the two numbered prefixes first, then the exact row of the
 * table, and last the id itself respelled as words, so an unknown id still gets a name. Nothing
 * here changes after start-up, and the rows handed out by pointer or span live for the whole run.
 */
#include "core/catalogo/mapas.h"

#include <array>

namespace velmora {

namespace {

constexpr std::string_view PISO_TORRE = "Evento: subí piso por piso";

// The declared 26 must equal the number of rows: with fewer rows the rest would be blank, and an
// empty id would then match one of them.
constexpr std::array<Mapas::Fila, 26> TABLA = {{
    {"derivud", "Derivud", "La pradera y la ciudad donde empieza todo"},
    {"escarcha", "Escarcha", "Bosque nevado; de noche cae la temperatura"},
    {"umbra", "Umbra", "Mazmorra bajo la montaña, sin cielo"},
    {"nerith", "Nerith", "Bajo el mar: se nada entre algas y cardúmenes"},
    {"eclipse", "Eclipse", "La torre; se sube peleando piso por piso"},
    {"karsh", "Karsh", "Desierto de dunas y ruinas enterradas"},
    {"aerion", "Aerion", "Islas flotantes sobre las nubes"},
    {"carmesi", "Carmesí", "Volcán en actividad; el suelo quema"},
    {"glaciar", "Glaciar", "Hielo eterno; lo peor del mundo conocido"},
    {"vacio", "El Vacío", "Donde el mundo se termina"},
    {"alba", "Alba", "Cielo del amanecer, sólo para evolucionados"},
    {"astral", "Astral", "Entre las estrellas"},
    {"eterno", "Eterno", "La torre sin final"},
    {"coliseo", "Coliseo", "Arena de eventos"},
    {"bastion", "Bastión", "Arena de clanes"},
    {"laberinto", "El Laberinto", "Evento: los muros cambian solos"},
    {"torre_1", "Torre de la Gloria · piso 1", PISO_TORRE},
    {"torre_2", "Torre de la Gloria · piso 2", PISO_TORRE},
    {"torre_3", "Torre de la Gloria · piso 3", PISO_TORRE},
    {"torre_4", "Torre de la Gloria · piso 4", PISO_TORRE},
    {"torre_5", "Torre de la Gloria · piso 5", PISO_TORRE},
    {"torre_6", "Torre de la Gloria · piso 6", PISO_TORRE},
    {"torre_7", "Torre de la Gloria · piso 7", PISO_TORRE},
    {"torre_8", "Torre de la Gloria · piso 8", PISO_TORRE},
    {"torre_9", "Torre de la Gloria · piso 9", PISO_TORRE},
    {"torre_10", "Torre de la Gloria · piso 10", PISO_TORRE},
}};

// The part of an id between its first and its second underscore (to the end without a second).
std::string_view segunda_parte(std::string_view id) {
    // From "cripta_4_b" comes "4": the underscores are at 6 and 8, so one character is taken from
    // 7.
    const std::size_t a = id.find('_');
    if (a == std::string_view::npos) return {};
    const std::size_t b = id.find('_', a + 1);
    return id.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
}

// These test ASCII only, so the bytes of an accented letter count as neither case and pass through
// legible unchanged.
bool minuscula(char c) { return c >= 'a' && c <= 'z'; }
bool mayuscula(char c) { return c >= 'A' && c <= 'Z'; }
bool digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const std::span<const Mapas::Fila> Mapas::MAPAS{TABLA};

const Mapas::Fila* Mapas::fila(std::string_view id) {
    for (const Fila& f : TABLA)
        if (f.id == id) return &f;
    return nullptr;
}

std::string Mapas::nombre_de(std::string_view id) {
    if (id.starts_with("solo_")) return "Torre del Desafío · piso " + std::string(segunda_parte(id));
    if (id.starts_with("cripta_")) {
        const std::string_view sala = segunda_parte(id);
        if (sala == "4") return "Cripta de Ónix · sala del jefe";
        return "Cripta de Ónix · sala " + std::string(sala);
    }
    if (const Fila* f = fila(id)) return std::string(f->nombre);
    return legible(id);
}

std::string Mapas::legible(std::string_view id) {
    std::string r;
    r.reserve(id.size() + 4);
    bool inicio = true;  // the next letter begins a word
    char antes = ' ';
    for (const char c : id) {
        if (c == '_') {
            r += ' ';
            inicio = true;
            antes = c;
            continue;
        }
        const bool letra_antes = minuscula(antes) || mayuscula(antes);
        // A digit after an underscore adds no second blank, because antes is then '_' and no
        // letter: "torre_11" and "torre11" both give "Torre 11".
        if ((minuscula(antes) && mayuscula(c)) || (letra_antes && digito(c))) {
            r += ' ';
            inicio = true;
        }
        // Capitals inside a word are lowered, so "ABC" becomes "Abc"; a digit also ends the word's
        // start, so "2B" becomes "2b".
        if (mayuscula(c) && !inicio)
            r += static_cast<char>(c - 'A' + 'a');
        else if (minuscula(c) && inicio)
            r += static_cast<char>(c - 'a' + 'A');
        else
            r += c;
        inicio = false;
        antes = c;
    }
    return r;
}

}  // namespace velmora
