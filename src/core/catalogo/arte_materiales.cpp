// Arte: ground, water, fountains, private copies, imported materials, the
// style switch and the warm-up (the recipes and texture sets are in arte.cpp).
#include <algorithm>
#include <cmath>

#include "core/catalogo/arte.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/valor.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/sombreador.h"

namespace velmora {

// ------------------------------------------------------------------ ground and water

namespace {

// What a ground leaves out is also left out of its program: a renderer in
// software pays for every branch, taken or not.
std::string fuera_del_suelo(int capas, bool relieve, bool causticas) {
    // With 2 layers, relief on and no caustics, the result is "SUELO_SIN_ROCA
    // SUELO_SIN_CAUSTICAS". Any count other than 1 or 2 names no layer, so a full ground with
    // relief and caustics gives an empty string.
    std::string fuera = capas == 1 ? "SUELO_CAPA_UNICA" : capas == 2 ? "SUELO_SIN_ROCA" : "";
    if (!relieve) fuera += " SUELO_SIN_RELIEVE";
    if (!causticas) fuera += " SUELO_SIN_CAUSTICAS";
    return fuera;
}

}  // namespace

MaterialJuego Arte::suelo(std::string_view tema) {
    // An unknown theme is cached under its own name, although its texture sets are those of
    // "meadow".
    std::string clave = "suelo:" + std::string(tema);
    if (auto it = _cache.find(clave); it != _cache.end()) return it->second;
    const Nivel nv = _nivel();
    const auto& juegos = capas_de(tema);
    MaterialJuego m = _nuevo(Tipo::SUELO);
    // Without textures the ground drops to its first layer whatever the level asks for. Otherwise
    // the level's count is held to 1..3, so 0 becomes 1.
    const int capas = nv.texturas ? std::clamp(nv.capas_suelo, 1, 3) : 1;
    for (std::size_t i = 0; i < CAPAS.size(); ++i) {
        std::string capa(CAPAS[i]);
        // Gains are set for all four layers, including those whose textures are skipped below.
        m->poner("ganancia_" + capa, ganancia_de(juegos[i]));
        // Only the layers drawn at this count hold their textures (pasto;
        // tierra and piso from 2; roca from 3): the others are never sampled.
        if (i > 0 && (capas < 2 || (i == 3 && capas < 3))) continue;
        const JuegoTexturas& j = texturas_de(juegos[i], nv.relieve);
        if (j.color) m->poner(capa + "_c", j.color);
        if (j.normal) m->poner(capa + "_n", j.normal);
        if (j.arm) m->poner(capa + "_arm", j.arm);
    }
    const bool causticas = tema == "sea";
    m->poner("capas", capas);
    m->poner("fuerza_relieve", nv.relieve ? 1.0f : 0.0f);
    m->poner("fuerza_color", nv.texturas ? 0.8f : 0.0f);
    m->poner("causticas", causticas ? 0.55f : 0.0f);
    // The defines are set as a fixed string here, not through a rule as on the main shader, so a
    // parameter changed later does not alter which parts the program leaves out.
    m->poner_defines(fuera_del_suelo(capas, nv.relieve, causticas));
    return _guardar(std::move(clave), m);
}

MaterialJuego Arte::suelo(std::string_view tema, int capas) {
    MaterialJuego base = suelo(tema);
    // The count is read from the material and not from the current level, because a cached ground
    // may have been made under an earlier level.
    const int propias = base->entero("capas", 3);
    capas = std::clamp(capas, SOLO_PISO, 3);
    // With a base of 3 layers, asking for 3 or 7 returns the base, while 2 makes "suelo:<tema>|2".
    // SOLO_PISO needs the paving layer, which is drawn from 2 layers up, so a one-layer base is
    // returned as it is.
    if (capas >= propias || (capas == SOLO_PISO && propias < 2)) return base;
    std::string clave = "suelo:" + std::string(tema) + "|" + std::to_string(capas);
    if (auto it = _cache.find(clave); it != _cache.end()) return it->second;
    // A copy, because writing "capas" or the defines to the base would change every piece of land
    // that already shares it.
    MaterialJuego m = base->copia_shader();
    // Paving alone also leaves out the rock, hence the 2. Relief and caustics are read back from
    // the base so that the variant matches it.
    std::string fuera = fuera_del_suelo(capas == SOLO_PISO ? 2 : capas, base->real("fuerza_relieve") > 0.0f,
                                        base->real("causticas") > 0.0f);
    if (capas == SOLO_PISO) fuera += " SUELO_SOLO_PISO";
    else m->poner("capas", capas);
    m->poner_defines(std::move(fuera));
    return _guardar(std::move(clave), m);
}

MaterialJuego Arte::agua(std::optional<motor::Color> color_agua) {
    motor::Color c = color_agua.value_or(AGUA_POR_DEFECTO);
    // The key is taken after the default is applied, so no colour and an explicit AGUA_POR_DEFECTO
    // share one material.
    std::string clave = "agua|" + clave_color(c);
    if (auto it = _cache.find(clave); it != _cache.end()) return it->second;
    MaterialJuego m = _nuevo(Tipo::AGUA);
    // The shore moves 35% of the way to white and the deep water keeps 55% of the colour. The
    // default (0.2, 0.5, 0.7) gives a shore of (0.48, 0.675, 0.805) and a depth of (0.11, 0.275,
    // 0.385).
    motor::Color orilla(c.r + (1.0f - c.r) * 0.35f, c.g + (1.0f - c.g) * 0.35f, c.b + (1.0f - c.b) * 0.35f, c.a);
    motor::Color hondo(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a);
    m->poner_color("color_orilla", orilla.vec4());
    m->poner_color("color_hondo", hondo.vec4());
    m->poner_color("color_espuma", ESPUMA.vec4());
    return _guardar(std::move(clave), m);
}

MaterialJuego Arte::fuente_agua() {
    if (auto it = _cache.find("fuente|agua"); it != _cache.end()) return it->second;
    return _guardar("fuente|agua", _nuevo(Tipo::FUENTE_AGUA));
}

MaterialJuego Arte::fuente_chorro() {
    if (auto it = _cache.find("fuente|chorro"); it != _cache.end()) return it->second;
    return _guardar("fuente|chorro", _nuevo(Tipo::FUENTE_CHORRO));
}

// ------------------------------------------------------------------ copies and conversions

MaterialJuego Arte::instancia(std::string_view receta, const motor::Color& tinte) {
    // The copy is not stored in the cache, so each call gives a separate material. The shared one
    // it is made from is created and cached if it was not there yet.
    MaterialJuego m = mat(receta, tinte, false)->copia_shader();
    m->poner_regla_defines(fuera_de_la_superficie);
    return m;
}

// First fills in the parameters as if the material had a colour texture, then corrects them for
// one without. The order matters: the later block overwrites con_mapas, tinte, aspereza, metal and
// fuerza_ao.
MaterialJuego Arte::desde_estandar(const motor::MaterialEstandar& origen, const motor::Color& tinte) {
    const motor::PropiedadesEstandar& p = origen.props();
    const Nivel nv = _nivel();
    MaterialJuego m = _nuevo(Tipo::PRINCIPAL);
    std::shared_ptr<motor::Textura> arm = p.textura_orm;
    // Without a packed texture, one image used for both roughness and metal serves as the ARM map.
    // Two different images are not combined, and the plain numbers are used instead.
    if (!arm && p.textura_aspereza && p.textura_aspereza == p.textura_metal) arm = p.textura_aspereza;
    m->poner_color("tinte", tinte.vec4());
    m->poner("con_mapas", true);
    if (p.textura_albedo) m->poner("mapa_color", p.textura_albedo);
    if (p.textura_normal) m->poner("mapa_normal", p.textura_normal);
    if (arm) m->poner("mapa_arm", arm);
    m->poner("escala_uv", 1.0f);
    m->poner("ganancia", 1.0f);
    m->poner("fuerza_color", 1.0f);
    m->poner("fuerza_relieve", nv.relieve && p.normal_activo && p.textura_normal ? p.escala_normal : 0.0f);
    m->poner("fuerza_ao", arm ? 0.85f : 0.0f);
    // With an ARM map, fixed values take the place of the imported roughness and metal numbers.
    m->poner("aspereza", arm ? 0.75f : p.aspereza);
    m->poner("metal", arm ? 1.0f : p.metalico);
    m->poner("especular", p.especular);
    m->poner("saturacion", 1.0f);
    m->poner("brillo", 1.0f);
    m->poner("aspereza_varia", 0.0f);
    const bool transparente = p.transparencia != motor::Transparencia::OPACO || p.aditivo;
    // Every kind of transparency, additive included, becomes a cut-out at 0.5 instead of blending.
    m->poner("alpha_corte", transparente ? 0.5f : 0.0f);
    if (transparente) {
        // Cut-out pixels stay out of the shadows too.
        motor::EstadoRender e = m->estado();
        e.sombra_con_fragmento = true;
        e.cull = p.cull;
        m->poner_estado(e);
    } else if (p.cull != motor::Cara::ATRAS) {
        motor::EstadoRender e = m->estado();
        e.cull = p.cull;
        m->poner_estado(e);
    }
    if (!p.textura_albedo) {
        const glm::vec4 b = p.albedo;
        m->poner("con_mapas", false);
        // The tint is multiplied into the base colour here, while "color_base" keeps the colour
        // without it. Red 0.5 under a tint of 0.5 is drawn as 0.25 but marked as 0.5, so a caller
        // can tint again from the original.
        m->poner_color("tinte", glm::vec4(b.r * tinte.r, b.g * tinte.g, b.b * tinte.b, b.a * tinte.a));
        m->poner_meta("color_base", motor::Valor::lista_de({b.r, b.g, b.b, b.a}));
        m->poner("aspereza", p.aspereza);
        m->poner("metal", p.metalico);
        m->poner("fuerza_ao", 0.0f);
    }
    // Only uniform glow is carried over; a material whose glow comes from a texture gets neither
    // the parameters nor the mark. The energy is held to 0..6, so 10 becomes 6.
    if (p.emision_activa && !p.textura_emision) {
        m->poner("emision_color", p.emision);
        m->poner("emision_fuerza", std::clamp(p.energia_emision, 0.0f, 6.0f));
        m->poner_meta("brillo_propio", true);
    }
    if (_anime && !transparente && nv.contornos) m->poner_siguiente_pasada(contorno_anime());
    m->poner_regla_defines(fuera_de_la_superficie);
    return m;
}

motor::Color Arte::color_base_de(const motor::Material& m) {
    motor::Valor v = m.meta("color_base");
    // A missing mark, one that is not a list or one with fewer than three entries gives white, so
    // callers can multiply by the result without checking first.
    if (!v.es_lista() || v.tam() < 3) return {1, 1, 1, 1};
    return {static_cast<float>(v.en(0).a_real(1.0)), static_cast<float>(v.en(1).a_real(1.0)),
            static_cast<float>(v.en(2).a_real(1.0)), static_cast<float>(v.en(3).a_real(1.0))};
}

// ------------------------------------------------------------------ style switch

void Arte::poner_anime(bool si) {
    // The setting is written first because _decidir_estilo reads it back. The cache goes last, so
    // the next request builds with the new shaders. Texture sets and gains are kept, as both
    // styles use the same ones.
    _ajustes.escribir("video", "anime", si);
    _decidir_estilo();
    _cache.clear();
}

// ------------------------------------------------------------------ warm-up

namespace {

void agregar_malla(motor::Nodo3D& raiz, const std::shared_ptr<motor::Malla>& caja,
                   const std::shared_ptr<motor::Material>& m, int& n) {
    auto* i = raiz.crear<motor::InstanciaMalla>("m" + std::to_string(n));
    i->poner_malla(caja);
    i->poner_material(m);
    i->poner_proyecta_sombra(false);
    // Lays the boxes out in rows of 24 at steps of 0.03: number 25 lands at x 0.03, z 0.03. The
    // caller's counter is shared with agregar_instanciada, so places and node names do not repeat
    // between the two.
    i->poner_posicion({0.03f * static_cast<float>(n % 24), 0.0f, 0.03f * static_cast<float>(n / 24)});
    ++n;
}

void agregar_instanciada(motor::Nodo3D& raiz, const std::shared_ptr<motor::Malla>& caja,
                         const std::shared_ptr<motor::Material>& m, int& n) {
    auto* i = raiz.crear<motor::MallaInstanciada>("i" + std::to_string(n));
    i->poner_malla(caja);
    i->poner_material(m);
    i->poner_cuenta(1);
    i->poner_proyecta_sombra(false);
    i->poner_posicion({0.03f * static_cast<float>(n % 24), 0.0f, 0.03f * static_cast<float>(n / 24)});
    ++n;
}

// Compiles the variants that tiny boxes cannot ask for (skinned figures,
// their blend shapes) when a GL context is current; `sin_sombras` when the
// level draws no sun shadow (the renderer then asks for that variant).
void compilar_variantes(const std::shared_ptr<motor::Sombreador>& s, bool sin_sombras) {
    // Does nothing for a shader that failed to load or when no GL context is current, so the
    // warm-up can also run without a window.
    if (!s || !motor::hay_contexto_gl()) return;
    const std::uint32_t base = sin_sombras ? motor::VARIANTE_SIN_SOMBRAS : 0u;
    // Asks for four variants: plain, instanced, skinned, and skinned with blend shapes. The
    // no-shadow bit is added to each, since a program compiled without it would not be the one
    // drawn later.
    for (std::uint32_t v : {0u, static_cast<std::uint32_t>(motor::VARIANTE_INSTANCIAS),
                            static_cast<std::uint32_t>(motor::VARIANTE_PIEL),
                            static_cast<std::uint32_t>(motor::VARIANTE_PIEL | motor::VARIANTE_FORMAS)})
        s->programa(base | v);
}

// The skinned figures' programs of the main shader: one for each set of
// left-out features that a skinned surface of the world already draws with
// (the figures placed by then), with blend shapes where its mesh has them.
void compilar_figuras(motor::Nodo* mundo, const std::shared_ptr<motor::Sombreador>& s, bool sin_sombras) {
    if (!mundo || !s || !motor::hay_contexto_gl()) return;
    const std::uint32_t base = sin_sombras ? motor::VARIANTE_SIN_SOMBRAS : 0u;
    mundo->recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (!mi || !mi->malla()) return;
        for (std::size_t i = 0; i < mi->malla()->num_superficies(); ++i) {
            const motor::Material* m = mi->material_activo(i);
            // Surfaces on another shader or without bones are passed over. The shader is compared
            // with the current style's, so a figure still wearing a material from before a style
            // switch is skipped as well.
            if (!m || m->sombreador() != s.get() || !mi->malla()->con_huesos(i)) continue;
            std::uint32_t v = base | motor::VARIANTE_PIEL;
            if (mi->malla()->num_formas(i) > 0) v |= motor::VARIANTE_FORMAS;
            s->programa(v, m->defines());
        }
    });
}

}  // namespace

void Arte::precalentar(motor::Nodo3D* padre, std::string_view tema) {
    if (!padre) return;
    // Frees the node of an earlier warm-up first. Its pending timer holds only a reference, finds
    // nothing and stops.
    if (motor::Nodo* viejo = padre->buscar("precalentado", false)) viejo->liberar();
    auto caja = motor::Malla::desde(motor::primitivas::caja(glm::vec3(CAJA_PRECALENTADO)));
    auto* raiz = padre->crear<motor::Nodo3D>("precalentado");
    int n = 0;
    // The ground, and its programs for land that uses fewer layers.
    MaterialJuego suelo_visto;
    // Runs from most layers to fewest, so requests that fall back to the base come one after
    // another and comparing with the last one is enough. A level of 3 layers adds four boxes, one
    // of 2 adds three, and one of 1 adds a single box.
    for (int capas : {3, 2, 1, SOLO_PISO})
        if (MaterialJuego s = suelo(tema, capas); s != suelo_visto) {
            agregar_malla(*raiz, caja, s, n);
            suelo_visto = s;
        }
    for (const MaterialRecipe& r : RECETAS()) {
        MaterialJuego m = mat(r.nombre);
        agregar_malla(*raiz, caja, m, n);
        agregar_instanciada(*raiz, caja, m, n);
    }
    if (_anime) {
        // A private copy, because setting the next pass on the shared "criatura" would give this
        // outline to every creature using it.
        MaterialJuego c = instancia("criatura");
        c->poner_siguiente_pasada(contorno_anime());
        agregar_malla(*raiz, caja, c, n);
    }
    MaterialJuego mascota = instancia("criatura");
    mascota->poner_siguiente_pasada(contorno_mascota());
    agregar_malla(*raiz, caja, mascota, n);
    if (tema == "sea" && _alga)
        if (auto alga = _alga()) agregar_instanciada(*raiz, caja, alga, n);
    agregar_malla(*raiz, caja, fuente_agua(), n);
    agregar_malla(*raiz, caja, fuente_chorro(), n);
    // The main shader's materials leave out what they do not use, so its
    // whole program serves none of them: the figures' own sets are compiled.
    const bool sin_sombras = !_nivel().sombras;
    // Climbs to the root, because figures may be placed outside padre's own branch.
    motor::Nodo* mundo = padre;
    while (mundo->padre()) mundo = mundo->padre();
    compilar_figuras(mundo, sombreador(Tipo::PRINCIPAL), sin_sombras);
    compilar_variantes(_contorno, sin_sombras);
    motor::imprimir(motor::fmt("[arte] precalentando %d materiales", static_cast<int>(_cache.size())));
    motor::Arbol* arbol = padre->arbol() ? padre->arbol() : motor::Arbol::actual();
    if (!arbol) return;
    arbol->despues(
        PRECALENTADO_S, [this, arbol, ref = raiz->ref()] { _soltar_precalentado(arbol, ref, 0.0); }, this);
}

// A view that holds first draws back for later frames (a world under its
// loading screen) may not have drawn every warm-up mesh yet: they stay
// until it has, within PRECALENTADO_MAX_S.
void Arte::_soltar_precalentado(motor::Arbol* arbol, motor::Ref<motor::Nodo> ref, double esperado) {
    motor::Nodo* r = ref.get();
    if (!r) return;
    // The wait is a sum of the nominal 0.1 s steps, not measured time. After about 200 checks it
    // reaches the limit and the node is freed even if first draws are still pending.
    if (motor::Renderizador3D::global().estrenos_pendientes() > 0 && esperado < PRECALENTADO_MAX_S) {
        arbol->despues(
            PRECALENTADO_REPASO_S,
            [this, arbol, ref, esperado] { _soltar_precalentado(arbol, ref, esperado + PRECALENTADO_REPASO_S); }, this);
        return;
    }
    r->liberar();
}

}  // namespace velmora
