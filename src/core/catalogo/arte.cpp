/*
 * Turns the named rows of a static table into shared materials on the main shader. The constructor
 * settles the style and loads the shaders, and mat then does the work: it tries the cache, finds
 * the row, takes a snapshot of the graphics level, fills in parameters and textures, hangs an
 * outline pass on the result and stores it under a string key. Texture sets and gains are read on
 * first use and kept in their own maps, apart from the material cache. Since the key holds neither
 * style nor level, a cached material stays as it was made until the cache is emptied.
 */
#include "core/catalogo/arte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/valor.h"
#include "motor/escena3d/material.h"
#include "motor/gpu/sombreador.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/sistema.h"

namespace velmora {

namespace {

constexpr std::string_view SIN = "";

// clang-format off
const std::array<MaterialRecipe, Arte::RECETAS_N> TABLA_RECETAS = {{
    // nombre          asp   metal esp   sat   brillo varia cont  mapa                     uv    color rel
    {"personaje",     0.72f, 0.0f, 0.42f, 1.0f,  1.0f,  0.2f,  0.0f, "piel",                 7.0f, 0.45f, 0.7f},
    {"piel",          0.62f, 0.0f, 0.46f, 1.0f,  1.0f,  0.16f, 0.0f, "piel",                 7.0f, 0.45f, 0.7f},
    {"pelo",          0.48f, 0.0f, 0.52f, 1.0f,  1.0f,  0.22f, 0.0f, "pelo",                 5.0f, 0.6f,  1.5f},
    {"ojos",          0.1f,  0.0f, 0.95f, 1.0f,  1.0f,  0.0f,  0.0f, SIN,                    0.0f, 0.0f,  0.0f},
    {"criatura",      0.8f,  0.0f, 0.26f, 1.04f, 1.0f,  0.22f, 0.0f, "piel",                 5.0f, 0.42f, 1.1f},
    {"terreno",       0.96f, 0.0f, 0.16f, 1.0f,  1.0f,  0.1f,  0.0f, "grass_ground",         0.5f, 0.75f, 1.0f},
    {"roca",          0.88f, 0.0f, 0.3f,  0.98f, 1.0f,  0.26f, 0.0f, "rock_wall_10",         0.8f, 0.85f, 1.3f},
    {"planta",        0.8f,  0.0f, 0.34f, 1.06f, 1.0f,  0.18f, 0.0f, SIN,                    0.0f, 0.0f,  0.0f},
    {"pasto",         0.85f, 0.0f, 0.28f, 1.04f, 1.0f,  0.14f, 0.0f, SIN,                    0.0f, 0.0f,  0.0f},
    {"corteza",       0.9f,  0.0f, 0.26f, 1.0f,  1.0f,  0.24f, 0.0f, "bark_brown_02",        2.0f, 0.8f,  1.4f},
    {"madera",        0.82f, 0.0f, 0.32f, 1.0f,  1.0f,  0.24f, 0.0f, "medieval_wood",        1.6f, 0.78f, 1.2f},
    {"tablas",        0.84f, 0.0f, 0.3f,  1.0f,  1.0f,  0.24f, 0.0f, "dark_wooden_planks",   1.1f, 0.8f,  1.2f},
    {"piedra",        0.92f, 0.0f, 0.24f, 1.0f,  1.0f,  0.22f, 0.0f, "medieval_blocks_05",   0.55f, 0.85f, 1.5f},
    {"ladrillo",      0.93f, 0.0f, 0.22f, 1.0f,  1.0f,  0.22f, 0.0f, "castle_brick_broken_06", 0.55f, 0.85f, 1.5f},
    {"techo",         0.86f, 0.0f, 0.28f, 1.0f,  1.0f,  0.2f,  0.0f, "clay_roof_tiles_02",   1.0f, 0.82f, 1.4f},
    {"tela",          0.94f, 0.0f, 0.18f, 1.0f,  1.0f,  0.12f, 0.0f, "lino",                 4.5f, 0.6f,  1.2f},
    {"capa",          0.92f, 0.0f, 0.2f,  1.0f,  1.0f,  0.14f, 0.0f, "lona",                 3.0f, 0.55f, 1.2f},
    {"arpillera",     0.96f, 0.0f, 0.14f, 1.0f,  1.0f,  0.16f, 0.0f, "arpillera",            3.2f, 0.65f, 1.4f},
    {"cuero",         0.78f, 0.0f, 0.36f, 1.0f,  1.0f,  0.22f, 0.0f, "cuero",                3.2f, 0.65f, 1.3f},
    {"cuero_gastado", 0.84f, 0.0f, 0.3f,  1.0f,  1.0f,  0.28f, 0.0f, "cuero_gastado",        2.6f, 0.72f, 1.4f},
    {"metal",         0.42f, 1.0f, 0.6f,  1.0f,  1.0f,  0.3f,  0.0f, "acero",                2.2f, 0.55f, 1.2f},
    {"filo",          0.22f, 1.0f, 0.7f,  1.0f,  1.0f,  0.22f, 0.0f, "acero_pulido",         1.8f, 0.45f, 0.8f},
    {"acero_viejo",   0.62f, 1.0f, 0.45f, 1.0f,  1.0f,  0.34f, 0.0f, "acero_gastado",        2.0f, 0.75f, 1.5f},
    {"laton",         0.34f, 1.0f, 0.62f, 1.0f,  1.0f,  0.26f, 0.0f, "laton",                2.4f, 0.6f,  1.0f},
    {"malla",         0.46f, 1.0f, 0.55f, 1.0f,  1.0f,  0.3f,  0.0f, "malla",                6.0f, 0.7f,  2.0f},
    {"magia",         0.3f,  0.0f, 0.7f,  1.2f,  1.0f,  0.0f,  0.0f, SIN,                    0.0f, 0.0f,  0.0f},
    {"pez",           0.32f, 0.0f, 0.8f,  1.1f,  1.0f,  0.1f,  0.0f, SIN,                    0.0f, 0.0f,  0.0f},
    {"coral",         0.78f, 0.0f, 0.3f,  1.25f, 1.45f, 0.2f,  0.0f, SIN,                    0.0f, 0.0f,  0.0f},
}};

// Looked up by the name the caller asked for. A recipe without an entry keeps its own row's width,
// which is 0, so it gets no outline even in the anime style.
const std::array<Arte::Contorno, 8> TABLA_CONTORNO = {{
    {"personaje", 1.6f}, {"piel", 1.6f}, {"criatura", 1.8f}, {"metal", 1.4f},
    {"filo", 1.2f}, {"cuero", 1.4f}, {"tela", 1.4f}, {"capa", 1.4f},
}};

// Each row lists its sets in the order of CAPAS, and suelo pairs them by index. The "meadow" row
// has to stay first, because capas_de falls back to index 0.
const std::array<Arte::CapasTema, 10> TABLA_CAPAS = {{
    {"meadow",  {"grass_ground", "stony_dirt_path", "cobblestone_05", "rock_wall_10"}},
    {"snow",    {"nieve", "snow_02", "cobblestone_05", "rock_wall_10"}},
    {"dungeon", {"slate_floor", "brown_mud_rocks_01", "medieval_blocks_05", "rock_wall_10"}},
    {"sea",     {"coral_ground_02", "coast_sand_01", "cobblestone_05", "rock_wall_10"}},
    {"tower",   {"marble_01", "slate_floor", "marmol", "rock_wall_10"}},
    {"desert",  {"arena", "aerial_sand", "cobblestone_05", "rock_wall_10"}},
    {"sky",     {"marble_01", "grass_ground", "marmol", "rock_wall_10"}},
    {"volcano", {"lava_frio", "burned_ground_01", "slate_floor", "lava"}},
    {"frozen",  {"nieve", "hielo", "cobblestone_05", "hielo"}},
    {"void",    {"marmol_negro", "slate_floor", "marmol", "rock_wall_10"}},
}};
// clang-format on

constexpr const char* SUFIJOS[3] = {"_c", "_n", "_arm"};

// Ignores alpha, so a black accent counts as no colour even when it is opaque.
bool sin_color(const glm::vec4& c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f; }

}  // namespace

// ------------------------------------------------------------------ programs

std::string Arte::fuera_de_la_superficie(const motor::MaterialShader& m) {
    // The defines are joined with single spaces in a fixed order. Equal sets of left-out features
    // therefore give equal strings, and materials with the same string can ask for the same
    // program.
    std::string d;
    auto fuera = [&d](bool si, const char* define) {
        if (!si) return;
        if (!d.empty()) d += ' ';
        d += define;
    };
    const bool mapas = m.logico("con_mapas");
    fuera(!mapas, "SUP_SIN_MAPAS");
    // Relief is named only for a material with maps. Without maps the result is SUP_SIN_MAPAS
    // alone, whatever fuerza_relieve holds, which keeps two strings from describing the same
    // surface.
    fuera(mapas && m.real("fuerza_relieve") <= 0.0f, "SUP_SIN_RELIEVE");
    fuera(m.real("alpha_corte") <= 0.0f, "SUP_SIN_CORTE");
    const glm::vec4 acento = m.vec4("ropa_acento");
    // The skin, clothing and accent tints go together as one feature. An accent with alpha 0 still
    // keeps it when acento_luz is not zero and the accent has some colour, because the light term
    // uses that colour without its alpha.
    fuera(m.vec4("piel_color").a <= 0.0f && m.vec4("ropa_color").a <= 0.0f && acento.a <= 0.0f &&
              (m.real("acento_luz") == 0.0f || sin_color(acento)),
          "SUP_SIN_ASPECTO");
    fuera(!m.logico("con_pelo"), "SUP_SIN_PELO");
    fuera(m.real("grabado") <= 0.0f, "SUP_SIN_GRABADO");
    fuera(m.real("destello") <= 0.0f, "SUP_SIN_DESTELLO");
    fuera(m.real("flujo") <= 0.0f, "SUP_SIN_FLUJO");
    return d;
}

// ------------------------------------------------------------------ tables

const std::array<MaterialRecipe, Arte::RECETAS_N>& Arte::RECETAS() { return TABLA_RECETAS; }
const std::array<Arte::Contorno, 8>& Arte::CONTORNO_ANIME() { return TABLA_CONTORNO; }
const std::array<Arte::CapasTema, 10>& Arte::CAPAS_TEMA() { return TABLA_CAPAS; }

// The pointer leads into the static table, so it stays valid for the whole run and the caller must
// not free it. Names match exactly, including case.
const MaterialRecipe* Arte::receta(std::string_view nombre) {
    for (const auto& r : TABLA_RECETAS)
        if (r.nombre == nombre) return &r;
    return nullptr;
}

float Arte::contorno_anime_de(std::string_view receta) {
    for (const auto& c : TABLA_CONTORNO)
        if (c.receta == receta) return c.ancho;
    return 0.0f;
}

const std::array<std::string_view, 4>& Arte::capas_de(std::string_view tema) {
    for (const auto& c : TABLA_CAPAS)
        if (c.tema == tema) return c.juegos;
    return TABLA_CAPAS[0].juegos;
}

// Cache keys are built from this, so colours that round to the same bytes share one material, and
// that material keeps the exact tint of whoever asked first. Components above 1 are clamped, so
// 1.5 and 1.0 give the same key.
std::string Arte::clave_color(const motor::Color& c) {
    auto byte = [](float x) {
        // The finite test comes first because clamp lets a NaN through and lround has no defined
        // result for it. Infinity also becomes 0 here, not 1.
        float v = std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f;
        return static_cast<std::uint32_t>(std::lround(v * 255.0f));
    };
    // Unsigned arithmetic lets red reach the top byte without overflow. Opaque red is 255 << 24
    // plus 255, which gives "4278190335".
    std::uint32_t n = (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
    return std::to_string(n);
}

// ------------------------------------------------------------------ service

Arte::Arranque Arte::Arranque::del_sistema() {
    Arranque a;
    a.argumento_anime = motor::Sistema::tiene_argumento("--anime");
    return a;
}

Arte::Arte(AccesoAjustes& ajustes, Arranque arranque) : motor::Nodo("Arte"), _ajustes(ajustes), _arranque(arranque) {
    _decidir_estilo();
    _cargar_sombreadores();
}

Arte::~Arte() = default;

Arte* Arte::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Arte>("Arte") : nullptr;
}

void Arte::_decidir_estilo() {
    // Either source is enough to ask for anime, so with the argument present, saving the setting
    // as false does not leave the style. The compatibility flag overrides both.
    bool pedido = _ajustes.leer("video", "anime", false).a_logico(false) || _arranque.argumento_anime;
    _anime = pedido && !_arranque.compatibilidad;
}

// Both styles are loaded whichever is active, so a later switch has no shader to load. A shader
// that fails to load stays null in its member, and sombreador hands that null on.
void Arte::_cargar_sombreadores() {
    auto cargar = [](const char* n) {
        auto s = motor::Sombreador::cargar(n);
        if (!s) motor::avisar(std::string("[arte] falta el shader shaders/") + n + ".glsl");
        return s;
    };
    _realista = cargar("realista");
    _anime_s = cargar("anime");
    _contorno = cargar("outline");
    _terreno = cargar("terreno");
    _terreno_anime = cargar("terreno_anime");
    _agua = cargar("agua");
    _f_agua = cargar("fuente_agua");
    _f_chorro = cargar("fuente_chorro");
}

// Only the main surface and the ground depend on the style; the other kinds use one shader for
// both. The reference is to a member, so ask again after a style switch instead of keeping it.
const std::shared_ptr<motor::Sombreador>& Arte::sombreador(Tipo t) const {
    switch (t) {
        case Tipo::PRINCIPAL: return _anime ? _anime_s : _realista;
        case Tipo::CONTORNO: return _contorno;
        case Tipo::SUELO: return _anime ? _terreno_anime : _terreno;
        case Tipo::AGUA: return _agua;
        case Tipo::FUENTE_AGUA: return _f_agua;
        case Tipo::FUENTE_CHORRO: return _f_chorro;
    }
    return _realista;
}

MaterialJuego Arte::_nuevo(Tipo t) const { return std::make_shared<motor::MaterialShader>(sombreador(t)); }

// The separate flag lets a caller set a null level on purpose: _nivel then uses its defaults
// instead of the running Quality.
Quality* Arte::_q() const { return _calidad_propia ? _calidad : Quality::uno(); }

Arte::Nivel Arte::_nivel() const {
    Nivel n;
    if (Quality* q = _q()) {
        n.texturas = q->texturas;
        n.relieve = q->relieve;
        n.contornos = q->contornos;
        n.capas_suelo = q->capas_suelo;
        n.sombras = q->sombras;
    }
    return n;
}

// Takes the key by value and moves it into the map, so a caller that passes its own key with
// std::move must not read it afterwards. An entry under the same key is replaced.
MaterialJuego Arte::_guardar(std::string clave, MaterialJuego m) {
    _cache[std::move(clave)] = m;
    return m;
}

// ------------------------------------------------------------------ texture sets and gains

void Arte::_leer_ganancias() {
    // The map is created before anything can fail. Each early return then leaves it present but
    // empty, and ganancia_de does not try the file again.
    _ganancias.emplace();
    const std::string ruta = "textures/ganancias.json";
    auto& rec = motor::Recursos::global();
    if (!rec.existe(ruta)) return;
    auto texto = rec.leer_texto(ruta);
    if (!texto) return;
    bool ok = false;
    motor::Valor v = motor::Valor::desde_json(*texto, &ok);
    if (!ok || !v.es_dic()) {
        motor::avisar("[arte] " + ruta + " no es un objeto JSON; todas las ganancias valen 1.0");
        return;
    }
    for (const std::string& k : v.claves()) {
        motor::Valor x = v.obtener(k);
        // A bad entry costs only its own gain: it is reported and skipped, and the remaining keys
        // are still read.
        if (x.es_numero() && std::isfinite(x.a_real())) (*_ganancias)[k] = static_cast<float>(x.a_real());
        else motor::avisar("[arte] ganancia no numérica para " + k + " en " + ruta);
    }
}

float Arte::ganancia_de(std::string_view juego) {
    if (!_ganancias) _leer_ganancias();
    auto it = _ganancias->find(std::string(juego));
    return it == _ganancias->end() ? 1.0f : it->second;
}

const JuegoTexturas& Arte::texturas_de(std::string_view juego, bool con_normal) {
    // Creates the entry on first use. References to unordered_map elements survive later
    // insertions, so the returned set stays valid while other sets are added, and a later call can
    // fill in a normal map that was skipped before.
    JuegoTexturas& j = _juegos[std::string(juego)];
    std::shared_ptr<motor::Textura>* destino[3] = {&j.color, &j.normal, &j.arm};
    auto& rec = motor::Recursos::global();
    for (int i = 0; i < 3; ++i) {
        // A normal map skipped for lack of relief is not marked as looked for, so a later call
        // with con_normal true still loads it.
        if (j.buscada[i] || (i == 1 && !con_normal)) continue;
        // Marked before the file is checked, so a missing texture is reported once and not on
        // every request.
        j.buscada[i] = true;
        std::string ruta = "textures/" + std::string(juego) + SUFIJOS[i] + ".png";
        if (!rec.existe(ruta)) {
            motor::avisar("[arte] falta la textura " + ruta);
            continue;
        }
        motor::OpcionesTextura op;
        op.mipmaps = true;
        op.envoltura = motor::EnvolturaTextura::REPETIR;
        // Only the colour image is sRGB. Normals and the ARM channels are plain data, and decoding
        // them as colour would bend their values.
        op.srgb = i == 0;
        *destino[i] = motor::Texturas::global().cargar(ruta, op);
    }
    return j;
}

// ------------------------------------------------------------------ recipes

MaterialJuego Arte::mat(std::string_view receta_pedida, const motor::Color& tinte, bool liviano) {
    // The key uses the requested name, not the row finally used. White "piel" gives
    // "piel|4294967295", and the lightweight form adds "|liviano" because it lacks the outline
    // pass.
    std::string clave = std::string(receta_pedida) + "|" + clave_color(tinte) + (liviano ? "|liviano" : "");
    if (auto it = _cache.find(clave); it != _cache.end()) return it->second;
    const MaterialRecipe* fila = receta(receta_pedida);
    if (!fila) fila = receta(RECETA_POR_DEFECTO);
    const Nivel nv = _nivel();
    MaterialJuego m = _nuevo(Tipo::PRINCIPAL);
    m->poner_color("tinte", tinte.vec4());
    m->poner("aspereza", fila->aspereza);
    m->poner("metal", fila->metal);
    m->poner("especular", fila->especular);
    m->poner("saturacion", fila->saturacion);
    m->poner("brillo", fila->brillo);
    m->poner("aspereza_varia", fila->varia);
    if (!fila->mapa.empty() && nv.texturas) {
        const JuegoTexturas& j = texturas_de(fila->mapa, nv.relieve);
        if (j.color) m->poner("mapa_color", j.color);
        if (j.normal) m->poner("mapa_normal", j.normal);
        if (j.arm) m->poner("mapa_arm", j.arm);
        // The colour texture alone decides whether maps are used. If it is missing, the material
        // counts as unmapped even when its normal or ARM texture was found.
        m->poner("con_mapas", j.color != nullptr);
        m->poner("escala_uv", fila->uv > 0.0f ? fila->uv : 2.0f);
        m->poner("ganancia", ganancia_de(fila->mapa));
        m->poner("fuerza_color", fila->color_tex > 0.0f ? fila->color_tex : 1.0f);
        // Zero relief makes the define rule add SUP_SIN_RELIEVE, which matches the normal map not
        // being requested above.
        m->poner("fuerza_relieve", nv.relieve ? (fila->relieve > 0.0f ? fila->relieve : 1.0f) : 0.0f);
    } else {
        m->poner("con_mapas", false);
    }
    float ancho = fila->contorno;
    // The anime width replaces the row's width. "piel" goes from 0 to 1.6 and gets a pass; in the
    // realistic style it stays at 0 and gets none. An unknown name takes the default row's surface
    // but not its anime outline, since the lookup uses the requested name.
    if (_anime)
        if (float a = contorno_anime_de(receta_pedida); a > 0.0f) ancho = a;
    if (ancho > 0.0f && nv.contornos && !liviano) m->poner_siguiente_pasada(contorno_receta(ancho));
    m->poner_regla_defines(Arte::fuera_de_la_superficie);
    return _guardar(std::move(clave), m);
}

MaterialJuego Arte::_trazo(const std::string& clave, const Trazo& t, bool registrar) {
    if (auto it = _cache.find(clave); it != _cache.end()) return it->second;
    MaterialJuego m = _nuevo(Tipo::CONTORNO);
    m->poner("grosor_px", t.grosor_px);
    m->poner("usar_uv2", t.usar_uv2);
    m->poner_color("linea_color", t.linea_color.vec4());
    m->poner("linea_tinte", t.linea_tinte);
    m->poner("lejos_desde", t.lejos_desde);
    m->poner("lejos_hasta", t.lejos_hasta);
    // Registration happens only when the material is created; a cache hit returns before this
    // point, so one outline is not registered twice while it stays cached.
    if (registrar)
        if (Quality* q = _q()) q->registrar_contorno(m);
    return _guardar(clave, m);
}

MaterialJuego Arte::contorno_receta(float ancho) {
    Trazo t = TRAZO_RECETA;
    t.grosor_px = ancho;
    // Two decimals in the key let recipes of equal width share a pass: "personaje" and "piel" both
    // use "contorno|1.60". TRAZO_RECETA's own width of 0 is just a slot filled in above.
    return _trazo(motor::fmt("contorno|%.2f", static_cast<double>(ancho)), t, true);
}

MaterialJuego Arte::contorno_anime() { return _trazo("contorno|anime", TRAZO_ANIME, true); }
MaterialJuego Arte::contorno_mascota() { return _trazo("contorno|mascota", TRAZO_MASCOTA, false); }

}  // namespace velmora
