/*
 * Keeps a fixed pool of markers in step with the list of drops in each snapshot and animates those
 * in use. actualizar copies the records, hands free markers to drops that have none, and then
 * takes markers and records away from ids no longer listed. _registros holds the data of the drops
 * kept, while _mostrados holds only those that got a marker, so the look-ups differ in which drops
 * they can answer for. A marker is either in _libres or in _mostrados, and _mostrar and _ocultar
 * move it between the two together with their callers. procesar then turns and bobs the shown
 * markers each frame from the ground height stored when they were placed.
 */
#include "world/actores/botin.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/audio.h"
#include "core/catalogo/arte.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/escena3d/arreglos_malla.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/sprite3d.h"
#include "motor/gpu/textura.h"
#include "motor/gpu/textura_gradiente.h"
#include "net/ses.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/terreno.h"

namespace velmora {
namespace {

using namespace std::string_view_literals;

// The tile of a drop record, its x and y read as tiles from outside.
glm::ivec2 casilla_leida_de(const motor::Valor& d) {
    return {casilla_leida(d.real("x", 0.0)), casilla_leida(d.real("y", 0.0))};
}

constexpr std::array<Botin::Categoria, 5> CATEGORIAS_ = {{
    {"exc", {0.38f, 1.0f, 0.48f}, "★ ", true},
    {"joya", {0.45f, 0.85f, 1.0f}, "◆ ", true},
    {"caja", {1.0f, 0.8f, 0.25f}, "▣ ", true},
    {"especial", {0.86f, 0.58f, 1.0f}, "✦ ", true},
    {"mejora", {1.0f, 0.9f, 0.55f}, "+ ", false},
}};

constexpr std::array<Botin::ClaseJuntar, 6> JUNTAR_ = {{
    {"exc", "Excelentes"},
    {"joya", "Joyas"},
    {"caja", "Cofres y cajas"},
    {"especial", "Especiales (alas, mascotas, materiales, orbes)"},
    {"pocion", "Pociones"},
    {"comun", "Equipo común"},
}};

constexpr std::array ESPECIALES = {"wings"sv, "pet"sv, "mount"sv, "mountmat"sv, "petmat"sv, "evomat"sv, "skill"sv, "qmat"sv};

constexpr motor::Color COLOR_SIN_RAREZA{0.85f, 0.82f, 0.55f};
constexpr float RADIO_JOYA = 14.0f;  // tiles from the hero within which a jewel is heard
constexpr double GIRO = 1.4;          // rad per second

motor::Color mezclar(const motor::Color& a, const motor::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

glm::vec4 v4(const motor::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The eight-faced diamond every marker shares.
std::shared_ptr<motor::Malla> malla_diamante() {
    // Built on first use and then shared; the static pointer keeps the mesh alive for the rest of
    // the run.
    static std::shared_ptr<motor::Malla> m = [] {
        const glm::vec3 arriba(0, 0.16f, 0), abajo(0, -0.16f, 0);
        const std::array<glm::vec3, 4> anillo = {glm::vec3(0.11f, 0, 0), glm::vec3(0, 0, 0.11f),
                                                 glm::vec3(-0.11f, 0, 0), glm::vec3(0, 0, -0.11f)};
        motor::ArreglosMalla a;
        auto cara = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
            for (glm::vec3 v : {p, q, r}) {
                a.indices.push_back(static_cast<std::uint32_t>(a.posiciones.size()));
                a.posiciones.push_back(v);
                // Corners are not shared between faces (24 vertices), but the normal depends only
                // on the corner's position, so the light still runs smoothly over the edges.
                a.normales.push_back(glm::normalize(v));  // out from the centre
            }
        };
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::vec3 p = anillo[i], q = anillo[(i + 1) % 4];
            // The upper and lower faces take p and q in opposite order so that both wind the same
            // way seen from outside; swapping one would turn it inward.
            cara(arriba, q, p);
            cara(abajo, p, q);
        }
        return motor::Malla::desde(std::move(a));
    }();
    return m;
}

std::shared_ptr<motor::Malla> malla_halo() {
    static std::shared_ptr<motor::Malla> m = motor::Malla::desde(motor::primitivas::plano(glm::vec2(1.5f)));
    return m;
}

std::shared_ptr<motor::Textura> textura_halo() {
    // The alpha falls from 0.55 at the centre to 0.25, rises to 0.9 at 0.62 of the radius and
    // fades to 0 at the rim: a soft disc inside a bright ring. It is white, so the material's
    // albedo gives the colour.
    static std::shared_ptr<motor::Textura> t = motor::textura_gradiente_radial(
        {{0.0f, {1, 1, 1, 0.55f}}, {0.45f, {1, 1, 1, 0.25f}}, {0.62f, {1, 1, 1, 0.9f}}, {0.72f, {1, 1, 1, 0.15f}},
         {1.0f, {1, 1, 1, 0.0f}}},
        128);
    return t;
}

std::shared_ptr<motor::Material> material_por_defecto(const motor::Color& c, bool especial) {
    // Without the art service, or when it has no "magia" instance to give, a plain emissive
    // material of the same colour and strength is used, without the pulse.
    if (Arte* arte = Arte::uno()) {
        auto m = arte->instancia("magia", c);
        if (m) {
            m->poner("emision_color", glm::vec3(c.r, c.g, c.b));
            m->poner("emision_fuerza", especial ? 1.6f : 0.75f);
            m->poner("emision_pulso", especial ? 3.0f : 1.6f);
            return m;
        }
    }
    auto m = std::make_shared<motor::MaterialEstandar>();
    auto& p = m->editar();
    p.albedo = v4(c);
    p.emision_activa = true;
    p.emision = glm::vec3(c.r, c.g, c.b);
    p.energia_emision = especial ? 1.6f : 0.75f;
    return m;
}

// Height is left out, so neither the bobbing nor a slope changes which drop counts as near.
float distancia_suelo(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

std::span<const Botin::Categoria> Botin::CATEGORIAS() { return CATEGORIAS_; }
std::span<const Botin::ClaseJuntar> Botin::JUNTAR_CLASES() { return JUNTAR_; }

const Botin::Categoria* Botin::categoria_de(std::string_view nombre) {
    for (const auto& c : CATEGORIAS_)
        if (c.nombre == nombre) return &c;
    return nullptr;
}

// The first match wins, so the order is part of the rule: a jewel with e = 1 is "exc", not "joya",
// and p or a only count for a drop that fits none of the earlier categories.
std::string Botin::categoria(const motor::Valor& d) {
    const std::string k = d.texto("k");
    if (d.entero("e") > 0) return "exc";
    if (k == "jewel") return "joya";
    if (k == "box" || d.texto("c").starts_with("bx_")) return "caja";
    if (std::find(ESPECIALES.begin(), ESPECIALES.end(), k) != ESPECIALES.end()) return "especial";
    if (d.entero("p") > 0 || d.entero("a") > 0) return "mejora";
    return {};
}

std::string Botin::clase_juntar(const motor::Valor& d) {
    // Tested before the category, so a potion stays "pocion" even with e or p set. A drop of
    // category "mejora", or of none, ends up in "comun".
    if (d.texto("k") == "potion") return "pocion";
    std::string c = categoria(d);
    if (c == "exc" || c == "joya" || c == "caja" || c == "especial") return c;
    return "comun";
}

bool Botin::junta_activa(const motor::Valor& yo, std::int64_t ahora_unix_s) { return yo.entero("aj") > ahora_unix_s; }

bool Botin::junta_activa() {
    Ses* ses = Ses::uno();
    if (!ses) return false;
    // The server's clock when it is known: a device clock that is off must not decide.
    const std::int64_t srv_ms = ses->ahora_srv();
    // Both clocks are in milliseconds and `aj` is in seconds, hence the division; a server time of
    // 0 or less counts as unknown.
    const std::int64_t ahora = srv_ms > 0 ? srv_ms / 1000 : motor::Reloj::unix_ms() / 1000;
    return junta_activa(ses->yo, ahora);
}

Botin::Botin() : motor::Nodo3D("Botin") {
    poner_proceso(true);
    _material = material_por_defecto;
    sonar = [](const std::string& n, double v) {
        if (Audio* a = Audio::uno()) a->sonar(n, v);
    };
    // All nodes are made here once and reused. The picture and the halo are children of the
    // diamond, so they inherit its position, turn and scale, which _mostrar and procesar have to
    // offset.
    for (int i = 0; i < MAX_VISIBLES; ++i) {
        auto m = std::make_unique<Marcador>();
        m->nodo = crear<motor::InstanciaMalla>("marcador");
        m->nodo->poner_malla(malla_diamante());
        m->nodo->poner_proyecta_sombra(false);
        m->dibujo = m->nodo->crear<motor::Sprite3D>("dibujo");
        m->dibujo->poner_cartel(motor::Cartel::SI);
        m->dibujo->poner_sombreado(false);
        m->dibujo->poner_corte_alfa(true);
        m->haz = m->nodo->crear<motor::InstanciaMalla>("haz");
        m->haz->poner_malla(malla_halo());
        m->haz->poner_proyecta_sombra(false);
        m->haz->poner_visible(false);
        m->nodo->poner_visible(false);
        // _libres and _mostrados hold plain pointers into the objects owned by _todos, which is
        // not changed after the constructor, so they stay valid as long as the node.
        _libres.push_back(m.get());
        _todos.push_back(std::move(m));
    }
}

Botin::~Botin() = default;

// One material per category, made on first use and shared by all its halos; changing it for one
// marker would change the others too.
std::shared_ptr<motor::Material> Botin::_material_halo(const Categoria& c) {
    auto& m = _halos[std::string(c.nombre)];
    if (!m) {
        auto e = std::make_shared<motor::MaterialEstandar>();
        auto& p = e->editar();
        p.sin_sombreado = true;
        p.transparencia = motor::Transparencia::ALFA;
        p.aditivo = true;
        // Drawn from both sides, so the flat halo does not vanish when seen from below.
        p.cull = motor::Cara::NINGUNA;
        p.sombra = false;
        p.albedo = glm::vec4(c.color.r, c.color.g, c.color.b, 0.85f);
        p.textura_albedo = textura_halo();
        m = e;
    }
    return m;
}

// Dresses a marker already taken from _libres and enters it in _mostrados. Since the marker may
// have served another drop, every visible property is set again here.
void Botin::_mostrar(int id, const motor::Valor& d, Marcador& m, bool& sono_joya) {
    const std::string cat = categoria(d);
    const Categoria* c = categoria_de(cat);
    const bool especial = c != nullptr;
    const std::string col = d.texto("col");
    motor::Color color = COLOR_SIN_RAREZA;
    // A missing or unreadable colour leaves the default in place.
    if (col.starts_with("#"))
        if (auto h = motor::Color::desde_hex(col)) color = *h;
    const glm::ivec2 en = casilla_leida_de(d);
    // The middle of the tile: tile (3, 7) gives x = 3.5, z = 7.5.
    const glm::vec3 punto(static_cast<float>(en.x) + 0.5f, 0.0f, static_cast<float>(en.y) + 0.5f);

    // A jewel that drops near the hero is heard, once per update, never on arrival.
    if (cat == "joya" && !_primera && !sono_joya) {
        std::optional<glm::vec2> heroe = posicion_heroe ? posicion_heroe() : std::nullopt;
        // With no hero position known the jewel is heard at any distance. sono_joya belongs to
        // actualizar and is shared by all drops of one update, so three jewels at once make one
        // sound.
        if (!heroe || glm::length(*heroe - glm::vec2(en)) <= RADIO_JOYA) {
            sono_joya = true;
            if (sonar) sonar("joya", 0.9);
            if (reri_dice) reri_dice("joya");
        }
    }
    // Goes 65% of the way to the category's colour, so the rarity still shows: a red of 0.85
    // towards the 0.38 of "exc" gives about 0.54.
    if (c) color = mezclar(color, c->color, 0.65f);

    m.haz->poner_visible(c && c->halo);
    if (c && c->halo) {
        m.haz->poner_material(_material_halo(*c));
        m.haz->poner_posicion({0.0f, -ALTURA + 0.04f, 0.0f});
    }
    if (_material) m.nodo->poner_material(_material(color, especial));

    std::shared_ptr<motor::Textura> tex;
    bool generico = false;
    // Without the hook or without a picture, only the floating image is hidden; the diamond still
    // marks the drop.
    if (_iconos) std::tie(tex, generico) = _iconos(d.texto("c"), d.texto("ic", "misc"), true);
    m.dibujo->poner_visible(tex != nullptr);
    if (tex) {
        m.dibujo->poner_textura(tex);
        // Scales any picture to a height of 0.62 units: at 64 pixels high each pixel is about
        // 0.0097. The max avoids a division by zero.
        m.dibujo->poner_tamano_pixel(0.62f / static_cast<float>(std::max(1, tex->alto())));
        // Only generic icons are tinted, with the drop's colour lightened by a quarter; an item's
        // own picture keeps its colours.
        const motor::Color tinte = generico ? mezclar(color, {1, 1, 1, 1}, 0.25f) : motor::Color{1, 1, 1, 1};
        m.dibujo->poner_modulacion(v4(tinte));
    }

    m.suelo = _terreno ? _terreno->altura(punto.x, punto.z) : 0.0f;
    m.angulo = 0.0f;
    const float escala = especial ? 0.8f : 0.6f;
    m.nodo->poner_posicion({punto.x, m.suelo + ALTURA, punto.z});
    m.nodo->poner_rotacion_euler({0.0f, 0.0f, 0.0f});
    m.nodo->poner_escala(escala);
    // Undoes the parent's scale, so pictures have the same size over notable and common drops. The
    // offset below is divided for the same reason: 0.34 / 0.8 = 0.425 locally is 0.34 in the
    // world.
    m.dibujo->poner_escala(1.0f / escala);
    m.dibujo->poner_posicion({0.0f, 0.34f / escala, 0.0f});
    m.nodo->poner_visible(true);
    _mostrados[id] = &m;
}

// Gives the marker back to the pool but leaves _mostrados alone; the caller must remove the entry,
// or the same marker could serve two drops.
void Botin::_ocultar(Marcador& m) {
    m.nodo->poner_visible(false);
    m.haz->poner_visible(false);
    m.nodo->poner_material(nullptr);
    _libres.push_back(&m);
}

void Botin::actualizar(const motor::Valor& items) {
    std::vector<int>& listados = _listados;
    listados.clear();
    bool sono_joya = false;
    // Logged when the list first goes over the cap; the flag follows the current size, so the line
    // can come again only after a list that fits.
    if (items.tam() > MAX_REGISTROS && !_avisado_tope)
        motor::avisar(
            motor::fmt("[botin] la foto trae %zu objetos en el suelo; se toman %zu", items.tam(), MAX_REGISTROS));
    _avisado_tope = items.tam() > MAX_REGISTROS;
    for (std::size_t i = 0; i < std::min(items.tam(), MAX_REGISTROS); ++i) {
        motor::Valor d = items.en(i);
        const int id = static_cast<int>(d.entero("id"));
        // Id 0 is what cerca_de and apuntar return for "nothing", so it cannot stand for a drop.
        if (id == 0) continue;
        listados.push_back(id);
        motor::Valor& guardado = _registros[id];
        if (!(guardado == d)) guardado = d.copia();  // ours, whatever becomes of the snapshot
        // A drop that already has a marker keeps it. When all 40 are taken the drop stays in
        // _registros only, and later updates try again. An id listed twice gets one marker,
        // because the first pass enters it in _mostrados.
        if (_mostrados.count(id) || _libres.empty()) continue;
        Marcador* m = _libres.back();
        _libres.pop_back();
        _mostrar(id, _registros[id], *m, sono_joya);
    }
    // Cleared even after an empty list, so a jewel that appears in the next update counts as newly
    // dropped.
    _primera = false;
    // binary_search below needs the ids sorted; duplicates do no harm.
    std::sort(listados.begin(), listados.end());
    auto listado = [&](int id) { return std::binary_search(listados.begin(), listados.end(), id); };
    for (auto it = _mostrados.begin(); it != _mostrados.end();) {
        if (listado(it->first)) {
            ++it;
            continue;
        }
        // Markers freed here come after the loop that hands them out, so a waiting drop can get
        // one at the next update.
        _ocultar(*it->second);
        it = _mostrados.erase(it);
    }
    for (auto it = _registros.begin(); it != _registros.end();)
        it = listado(it->first) ? std::next(it) : _registros.erase(it);
}

void Botin::limpiar() {
    for (auto& [id, m] : _mostrados) _ocultar(*m);
    _mostrados.clear();
    _registros.clear();
    // The first list after a map load shows what already lay there, so its jewels must stay
    // silent.
    _primera = true;
}

void Botin::procesar(double delta) {
    if (_mostrados.empty()) return;
    _reloj += delta;
    const double t = _reloj;
    for (auto& [id, m] : _mostrados) {
        // Spreads the markers over 17 phases so that neighbours do not bob in step: id 20 gives 3
        // * 0.37 = 1.11.
        const double fase = (id % 17) * 0.37;
        const float vaiven = VAIVEN * static_cast<float>(std::sin(2.2 * t + fase));
        // Wrapped at a full turn so the float angle does not grow and lose precision.
        m->angulo = static_cast<float>(std::fmod(m->angulo + GIRO * delta, 2.0 * M_PI));
        m->nodo->poner_rotacion_euler({0.0f, m->angulo, 0.0f});
        glm::vec3 p = m->nodo->posicion();
        // Worked out from the stored ground height rather than added to the last position, so the
        // bobbing cannot drift; it stays between 0.32 and 0.52 above the ground.
        p.y = m->suelo + ALTURA + vaiven;
        m->nodo->poner_posicion(p);
        if (m->haz->visible()) {
            // Held on the ground, not turning, breathing.
            const float s = 1.0f + 0.12f * static_cast<float>(std::sin(3.0 * t + fase));
            m->haz->poner_posicion({0.0f, -ALTURA - vaiven + 0.04f, 0.0f});
            // Cancels the turn inherited from the diamond.
            m->haz->poner_rotacion_euler({0.0f, -m->angulo, 0.0f});
            m->haz->poner_escala(glm::vec3(s, 1.0f, s));
        }
    }
}

int Botin::cerca_de(glm::vec3 punto, float radio) const {
    int mejor = 0;
    float mejor_d = radio;
    for (const auto& [id, m] : _mostrados) {
        const float d = distancia_suelo(m->nodo->posicion(), punto);
        // Starting from the radius, only a strictly nearer drop is taken, so one exactly at the
        // radius gives 0. Only drops with a marker are considered.
        if (d < mejor_d) {
            mejor_d = d;
            mejor = id;
        }
    }
    return mejor;
}

std::vector<int> Botin::ids_cerca(glm::vec3 punto, float radio) const {
    std::vector<std::pair<float, int>> r;
    for (const auto& [id, m] : _mostrados) {
        const float d = distancia_suelo(m->nodo->posicion(), punto);
        if (d <= radio) r.push_back({d, id});
    }
    // Pairs sort by distance and then by id, so equal distances come out in a stable order,
    // nearest first.
    std::sort(r.begin(), r.end());
    std::vector<int> ids;
    for (auto& [d, id] : r) ids.push_back(id);
    return ids;
}

int Botin::apuntar(const motor::Camara3D& camara, glm::vec2 pantalla, glm::vec2 tamano, float max_px) const {
    int mejor = 0;
    float mejor_d = max_px;
    for (const auto& [id, m] : _mostrados) {
        // Three heights are tested, from the diamond up through the picture to the label, so a tap
        // on any of them finds the drop. The closest in pixels wins, and 0 means none within
        // max_px.
        for (float alto : {0.0f, 0.45f, 0.78f}) {
            const glm::vec3 p = m->nodo->posicion() + glm::vec3(0.0f, alto, 0.0f);
            // A point behind the camera has no useful screen position and could otherwise land
            // near the tap.
            if (camara.esta_detras(p)) continue;
            const float d = glm::length(camara.proyectar(p, tamano) - pantalla);
            if (d < mejor_d) {
                mejor_d = d;
                mejor = id;
            }
        }
    }
    return mejor;
}

glm::ivec2 Botin::casilla_de(int id) const {
    auto it = _registros.find(id);
    // Reads the records, so it also answers for drops without a marker. An unknown id gives (0,
    // 0), which alone does not tell it from a drop on that tile.
    if (it == _registros.end()) return {0, 0};
    return casilla_leida_de(it->second);
}

motor::Valor Botin::datos_de(int id) const {
    auto it = _registros.find(id);
    // A copy, so the caller can change it without touching the kept record; an unknown id gives an
    // empty dictionary.
    return it == _registros.end() ? motor::Valor::nuevo_dic() : it->second.copia();
}

std::optional<glm::vec3> Botin::posicion_de(int id) const {
    auto it = _mostrados.find(id);
    if (it == _mostrados.end()) return std::nullopt;
    return it->second->nodo->posicion();
}

motor::InstanciaMalla* Botin::marcador_de(int id) const {
    auto it = _mostrados.find(id);
    // The node goes back to the pool when the drop leaves and may then mark another, so the
    // pointer should not be kept across updates.
    return it == _mostrados.end() ? nullptr : it->second->nodo;
}

std::vector<Botin::Cartel> Botin::carteles() const {
    std::vector<Cartel> r;
    for (const auto& [id, m] : _mostrados) {
        auto it = _registros.find(id);
        if (it == _registros.end()) continue;
        const motor::Valor& d = it->second;
        Cartel c;
        c.cat = categoria(d);
        c.esp = !c.cat.empty();
        // Taken from the marker's current position, so the label bobs with it; 0.78 is also the
        // highest point apuntar tests.
        c.pos = m->nodo->posicion() + glm::vec3(0.0f, 0.78f, 0.0f);
        c.txt = Textos::nombre_objeto(d.texto("n"), c.cat == "exc", d.entero("p"));
        // A missing quantity reads as 1 and adds nothing; q = 3 appends " x3".
        if (d.entero("q", 1) > 1) c.txt += " x" + std::to_string(d.entero("q", 1));
        c.col = d.texto("col");
        if (c.col.empty()) c.col = "#d8d2b0";
        r.push_back(std::move(c));
    }
    return r;
}

}  // namespace velmora
