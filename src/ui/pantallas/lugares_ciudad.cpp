/*
 * Builds and shows a list of town services, and turns a press on a row into a request to walk to
 * an NPC. abrir_con stores the NPC list, map and hero position, _armar makes the rows from them,
 * and the frame then draws through _cuerpo and _fila. A press comes back through _accion, which
 * emits ir_pedido with the record attached to the row. Three constant tables translate a role into
 * its description, its service type and its icon.
 */
#include "ui/pantallas/lugares_ciudad.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "motor/dibujo2d/lienzo.h"
#include "ui/hud/hud.h"
#include "ui/marco/iconos3d.h"

namespace velmora {
using motor::Valor;

namespace {

// A key and its value for the lookup tables below; both are views of string literals, so they stay
// valid for the whole run.
struct Par {
    std::string_view a, b;
};

// Both the descriptions and the list of the capital's services: EN_DERIVUD takes its keys from
// here in this order. A line added here therefore also appears as a far row on every other map
// that lacks that role.
constexpr Par QUE_HACE[] = {
    {"warp", "Viajar a otros mapas"},
    {"quest", "Misiones con premio de experiencia y objetos"},
    {"sage", "Evoluciones del personaje, después de los resets"},
    {"herald", "Los eventos: cuándo empiezan y cómo se entra"},
    {"alchemist", "Pociones de vida y de maná, y antídotos"},
    {"smith", "Armas y armaduras para pelear cuerpo a cuerpo"},
    {"mage", "Bastones, libros de poderes y equipo de mago"},
    {"ranger", "Arcos, ballestas y equipo de arquero"},
    {"vault", "Guardar lo que no querés llevar encima"},
    {"bless", "Una bendición corta: más daño, defensa y vida"},
    {"gems", "VIP, objetos y sets que se pagan con gemas"},
    {"duel", "Duelos uno contra uno con alguien de tu rango"},
    {"clan", "Fundar un clan o entrar a uno, y las guerras"},
    {"guide", "Cómo se juega y adónde ir según tu nivel"},
    {"beasts", "Criar mascotas con lo de la Noche de bestias"},
    {"mounts", "Armar y evolucionar tu montura"},
    {"exchange", "5 piezas excelentes de set por un excelente con 2 opciones"},
    {"market", "Vender tus cosas a otros jugadores por gemas (desde el nivel 30)"},
    {"crypt", "La Cripta de Ónix: la mazmorra de grupo, con un cofre por semana"},
    {"siege", "El Asedio de Derivud: defendé el castillo de las oleadas (todos los días)"},
};

// Holds just the roles whose type differs from their own name; tipo_de returns any other role
// unchanged.
constexpr Par TIPO[] = {
    {"smith", "shop"},   {"mage", "shop"},     {"ranger", "shop"},    {"alchemist", "shop"}, {"quest", "quests"},
    {"sage", "evolve"},  {"herald", "events"}, {"duel", "pvp"},       {"beasts", "pets"},    {"market", "mercado"},
    {"crypt", "cripta"}, {"siege", "asedio"},  {"exchange", "canje"},
};

// Keyed by service type, not by role. "smith" becomes "shop" through TIPO and then "boton_tienda",
// while "vault" is not in TIPO and is found here directly.
constexpr Par ICONO[] = {
    {"shop", "boton_tienda"},      {"vault", "boton_baul"},  {"warp", "boton_portal"},     {"bless", "boton_santuario"},
    {"events", "boton_eventos"},   {"gems", "boton_gemas"},  {"pvp", "boton_duelo"},       {"quests", "boton_misiones"},
    {"evolve", "boton_evolucion"}, {"clan", "boton_clan"},   {"guide", "boton_guia"},      {"pets", "boton_gente"},
    {"mounts", "boton_evolucion"}, {"canje", "boton_gemas"}, {"mercado", "boton_mercado"}, {"cripta", "boton_cripta"},
    {"asedio", "boton_asedio"},
};

// Linear search where the first match wins. `def` is handed back as the same view, so when tipo_de
// falls back to its argument the result lives no longer than the caller's string.
template <std::size_t N>
std::string_view en_tabla(const Par (&t)[N], std::string_view k, std::string_view def) {
    for (const Par& p : t)
        if (p.a == k) return p.b;
    return def;
}

}  // namespace

LugaresCiudad::LugaresCiudad() : Pantalla("lugares") {
    titulo = "Ciudad";
    ancho_base = 720;
    alto_base = 640;
}

std::string_view LugaresCiudad::que_hace(std::string_view rol) { return en_tabla(QUE_HACE, rol, ""); }

const std::vector<std::string_view>& LugaresCiudad::EN_DERIVUD() {
    // Built once, on the first call; later calls return the same vector.
    static const std::vector<std::string_view> v = [] {
        std::vector<std::string_view> r;
        for (const Par& p : QUE_HACE) r.push_back(p.a);
        return r;
    }();
    return v;
}

std::string_view LugaresCiudad::tipo_de(std::string_view rol) { return en_tabla(TIPO, rol, rol); }

std::string_view LugaresCiudad::icono(std::string_view rol) { return en_tabla(ICONO, tipo_de(rol), "boton_gente"); }

void LugaresCiudad::abrir_con(const Valor& lista, const std::string& codigo_mapa, glm::vec2 heroe) {
    // Anything that is not a list becomes an empty one. The three fields must be set before
    // _armar, which reads them all.
    _npcs = lista.es_lista() ? lista : Valor::nueva_lista();
    _mapa = codigo_mapa;
    _desde_donde = heroe;
    _armar();
    abrir();
}

void LugaresCiudad::_armar() {
    _filas.clear();
    std::set<std::string> hay;
    // Stays null until a travel NPC turns up, and then serves as the destination of the far rows.
    Valor portal;
    for (std::size_t i = 0; i < _npcs.tam(); i++) {
        const Valor n = _npcs.en(i);
        if (!n.es_dic()) continue;
        const std::string rol = n.texto("role");
        // Remembered so that the capital's services already present here are not listed a second
        // time.
        hay.insert(rol);
        // The first travel NPC in list order is kept, whether or not it is the nearest.
        if (rol == "warp" && portal.es_nulo()) portal = n;
        const glm::vec2 d =
            glm::vec2(static_cast<float>(n.real("x", 0)), static_cast<float>(n.real("y", 0))) - _desde_donde;
        _filas.push_back({n, std::sqrt(d.x * d.x + d.y * d.y), false, {}});
    }
    // Sorts before the far rows are added: their distance is 0 and would put them on top. Being
    // stable, it leaves NPCs at equal distance in the order of the given list.
    std::stable_sort(_filas.begin(), _filas.end(),
                     [](const Fila& a, const Fila& b) { return a.distancia < b.distancia; });
    if (_mapa == CAPITAL) return;
    for (const std::string_view rol : EN_DERIVUD()) {
        if (hay.count(std::string(rol))) continue;
        // A far row carries a made-up record with just the role, enough for its caption, text and
        // icon. The place to walk to is in `portal`.
        _filas.push_back({Valor::de({{"role", std::string(rol)}}), 0, true, portal.es_dic() ? portal : Valor()});
    }
}

void LugaresCiudad::_cuerpo(const Rect& r) {
    const float e = _escala;
    texto({r.x, r.y + 14 * e}, "Tocá uno y vas caminando hasta él", 14, Estilo::TEXTO_SUAVE);
    const Rect lista{r.x, r.y + 26 * e, r.ancho, r.alto - 26 * e};
    const int total = static_cast<int>(_filas.size());
    // Each row takes 60 scaled units, 54 of box and 6 of gap. A list 540 high at scale 1 holds 9
    // rows; the minimum of 1 keeps a very low panel from showing none.
    const int caben = std::max(1, static_cast<int>(std::floor(lista.alto / (60 * e))));
    float ancho = lista.ancho;
    if (total > caben) {
        flechas(lista, total, caben);
        // Leaves a strip at the right for the paging arrows, taken from the rows only when there
        // is more than one page.
        ancho -= 44 * e;
    }
    for (int i = _desde; i < std::min(total, _desde + caben); i++)
        _fila(_filas[static_cast<std::size_t>(i)],
              {lista.x, lista.y + static_cast<float>(i - _desde) * 60 * e, ancho - 6 * e, 54 * e});
}

void LugaresCiudad::_fila(const Fila& f, const Rect& r) {
    const float e = _escala;
    const std::string rol = f.npc.texto("role");
    // A far row without a travel NPC gets an empty record. Its zone still answers "ir", and
    // _accion then discards the press because the record is empty.
    const Valor destino = f.lejos ? (f.portal.es_dic() ? f.portal : Valor::nuevo_dic()) : f.npc;
    // The whole row first, so its button (registered later) wins the press.
    zona(r, "ir", destino);
    caja(r);
    if (_lienzo)
        Iconos3D::dibujar(*_lienzo, Iconos3D::textura(icono(rol)), {r.x + 4 * e + r.alto / 2, r.y + r.alto / 2},
                          0.4f * r.alto, f.lejos);
    const float x = r.x + 4 * e + r.alto + 10 * e;
    // The text ends where the button's column of 118 scaled units begins; the button is 104 wide,
    // with 7 free on each side.
    const float ancho = r.derecha() - 118 * e - x;
    std::string cab(Hud::oficio(rol));
    // A role without a caption in Hud shows its raw code, so the row is never left without a
    // title.
    if (cab.empty()) cab = rol;
    if (f.lejos) cab += " · en Derivud";
    texto({x, r.y + 23 * e}, cab, 18, f.lejos ? Estilo::TEXTO_SUAVE : Estilo::TEXTO, false, ancho);
    texto({x, r.y + 43 * e}, que_hace(rol), 13, Estilo::TEXTO_SUAVE, false, ancho);
    const Rect b{r.derecha() - 118 * e + 7 * e, r.y + (r.alto - 36 * e) / 2, 104 * e, 36 * e};
    // Without a travel NPC the button is given no action, though it is still drawn.
    if (f.lejos)
        boton(b, "Viajar", f.portal.es_dic() ? "ir" : "", {0.34f, 0.42f, 0.56f}, destino);
    else
        boton(b, "Ir", "ir", {0.24f, 0.62f, 0.32f}, destino);
}

void LugaresCiudad::_accion(const std::string& accion, const Valor& dato) {
    // The single gate before the signal: listeners of ir_pedido always receive a record with
    // content.
    if (accion != "ir" || !dato.es_dic() || dato.vacio()) return;
    ir_pedido.emitir(dato);
}

}  // namespace velmora
