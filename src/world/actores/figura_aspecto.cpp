// The look of a figure: a look record turned into weapon, shield and wings,
// glows, the ground aura, pet and mount, then the appearance (the
// appearance code calls back the operations here and in the modular part).
#include <algorithm>
#include <cmath>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "core/quality.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/figura.h"
#include "world/actores/nodos.h"

namespace velmora {

namespace {

using motor::Color;
// Doubles as "no tint": _materiales_equipo compares against it and then leaves the metal in its
// recipe's own colour.
constexpr Color BLANCO(1, 1, 1, 1);

// With no Quality object the answer is yes, so detail is dropped only when a setting says so.
bool detalle() {
    const Quality* q = Quality::uno();
    return !q || q->detalle_equipo;
}

// A look colour: counts only when it is a text beginning with "#".
std::optional<Color> color_look(const motor::Valor& look, std::string_view k) {
    const std::string t = look.texto(k);
    if (t.empty() || t[0] != '#') return std::nullopt;
    return Color::desde_hex(t);
}

// Every material of the hung model of a slot.
std::vector<motor::MaterialShader*> materiales_de(motor::Nodo3D* n) {
    std::vector<motor::MaterialShader*> r;
    if (!n) return r;
    n->recorrer([&](motor::Nodo& x) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&x);
        if (!mi || !mi->malla()) return;
        // Surfaces whose material is not a MaterialShader are skipped, so the list can be shorter
        // than the surface count; a null node gives an empty list.
        for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s)
            if (auto* m = dynamic_cast<motor::MaterialShader*>(mi->material_superficie(s).get())) r.push_back(m);
    });
    return r;
}

// Sets all four glow values together, so a later call fully replaces an earlier glow instead of
// mixing with it.
void emision(motor::MaterialShader& m, const Color& c, double fuerza, double borde, double pulso) {
    m.poner_color("emision_color", c.vec4());
    m.poner("emision_fuerza", static_cast<float>(fuerza));
    m.poner("emision_borde", static_cast<float>(borde));
    m.poner("emision_pulso", static_cast<float>(pulso));
}

}  // namespace

// Keeps the hue, raises saturation by 0.25 (capped at 1) and sets value to 1, so a dark armour
// colour still gives a bright glow. (0.5, 0.25, 0.25) has saturation 0.5, which becomes 0.75, and
// the result is (1, 0.25, 0.25). Greys and black have hue 0 here and come out as light red (1,
// 0.75, 0.75).
Color Figura::vivo(const Color& c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    float h = 0.0f;
    if (d > 0.0f) {
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2.0f;
        else
            h = (c.r - c.g) / d + 4.0f;
        h /= 6.0f;
        // When red is the largest and blue exceeds green, fmod leaves a negative hue; one full
        // turn brings it back to 0..1, which canal needs.
        if (h < 0.0f) h += 1.0f;
    }
    const float s = std::min(1.0f, (mx > 0.0f ? d / mx : 0.0f) + 0.25f);
    // Back from hue, saturation s and value 1.
    auto canal = [&](float n) {
        const float k = std::fmod(n + h * 6.0f, 6.0f);
        return 1.0f - s * std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
    };
    return Color(canal(5.0f), canal(3.0f), canal(1.0f), 1.0f);
}

// Puts back the glow that aplicar_acabado stored in "emision_pz" as [[r, g, b], strength, pulse].
// A material without that note keeps what it has, and a missing pulse counts as 1.2.
void Figura::restaurar_emision(motor::MaterialShader& m) {
    const motor::Valor e = m.meta("emision_pz");
    if (!e.es_lista() || e.tam() < 2) return;
    const motor::Valor c = e.en(0);
    m.poner_color("emision_color", glm::vec4(c.en(0).a_real(), c.en(1).a_real(), c.en(2).a_real(), 1.0));
    m.poner("emision_fuerza", static_cast<float>(e.en(1).a_real()));
    m.poner("emision_borde", 1.0f);
    m.poner("emision_pulso", static_cast<float>(e.tam() > 2 ? e.en(2).a_real(1.2) : 1.2));
}

void Figura::aplicar_acabado(motor::MaterialShader& m, const FinishParams& a) {
    for (const auto& p : a.params) {
        if (p.color)
            m.poner_color(p.nombre, p.valor);
        else
            m.poner(p.nombre, p.valor.x);
    }
    // The finish's glow is also noted on the material, because vestir zeroes the glow values at
    // each new look and could not recover them otherwise. The layout must match what
    // restaurar_emision reads.
    if (const auto* c = a.buscar("emision_color"))
        m.poner_meta("emision_pz",
                     motor::Valor::lista_de({motor::Valor::lista_de({c->valor.x, c->valor.y, c->valor.z}),
                                             a.real("emision_fuerza", 0.0), a.real("emision_pulso", 1.2)}));
}

// Alpha is the switch here: a colour with alpha 0 writes strength 0 and so turns that layer off
// again, which lets the same call undo an earlier look.
void Figura::tenir_aspecto(const Color& piel, const Color& ropa, const Color& acento, double luz) {
    for (const Mat& m : _materiales) {
        m->poner_color("ropa_acento",
                       acento.a > 0.0f ? glm::vec4(acento.r, acento.g, acento.b, 0.8f) : glm::vec4(0.0f));
        m->poner("acento_luz", static_cast<float>(luz));
        m->poner_color("piel_color", piel.a > 0.0f ? glm::vec4(piel.r, piel.g, piel.b, 0.85f) : glm::vec4(0.0f));
        // Full alpha is turned into strength 0.72, while a partial alpha is used as the strength
        // itself: 1.0 gives 0.72, 0.4 stays 0.4, 0 gives 0.
        const float fuerza = ropa.a <= 0.0f ? 0.0f : (ropa.a >= 0.99f ? 0.72f : ropa.a);
        m->poner_color("ropa_color", glm::vec4(ropa.r, ropa.g, ropa.b, fuerza));
    }
}

void Figura::poner_pelo(const Color& color, std::string_view peinado) {
    const std::string ruta_mascara = "models/" + modelo_nombre + "_pelo.png";
    const bool con = motor::Recursos::global().existe(ruta_mascara);
    motor::TexturaPtr mascara = con ? motor::Texturas::global().cargar(ruta_mascara) : nullptr;
    for (const Mat& m : _materiales) {
        // Both tests are needed: the mask file may exist and still fail to load, and then the hair
        // layer is switched off rather than left reading an old map.
        m->poner("con_pelo", con && mascara != nullptr);
        if (mascara) {
            m->poner("pelo_mapa", mascara);
            m->poner("pelo_ref", static_cast<float>(Aspecto::pelo_ref(modelo_nombre)));
        }
        m->poner_color("pelo_color", color.a > 0.0f ? glm::vec4(color.r, color.g, color.b, 0.9f) : glm::vec4(0.0f));
    }
    if (peinado.empty()) {
        _vaciar_ranura("peinado");
        return;
    }
    // A hung hair style always needs a colour of its own, so without a chosen one the natural hair
    // of this body model is used. The size 1.0 makes colgar take the model in metres and not scale
    // it to the head.
    const Color tela = color.a > 0.0f ? color : Aspecto::pelo_natural(modelo_nombre);
    colgar("peinado", peinado, "Head", tela, 1.0, Aspecto::kit_corre(modelo_nombre, "Head"));
}

// Dresses the figure from a look; an empty or non-dictionary look changes nothing. The order
// matters: body materials are reset first, equipment is hung next, glows are laid on what now
// hangs, and the appearance comes last because it needs to know whether the armour glows.
void Figura::vestir(const motor::Valor& look) {
    if (!look.es_dic() || look.vacio()) return;
    // 2. Every body material from scratch.
    for (const Mat& m : _materiales) {
        // Glow is zeroed before restaurar_emision so that a glow from the previous look goes away,
        // while one that belongs to the material's finish returns.
        m->poner("emision_fuerza", 0.0f);
        m->poner("emision_borde", 0.0f);
        m->poner("emision_pulso", 0.0f);
        m->poner_color("tinte", color_base(*m).vec4());
        restaurar_emision(*m);
    }
    // 3. Armour colour.
    const auto a = color_look(look, "a");
    if (a) {
        for (const Mat& m : zona("metal")) m->poner_color("tinte", a->vec4());
        for (const Mat& m : zona("cuero")) m->poner_color("tinte", a->aclarado(0.05f).vec4());
    }
    // 4-6. Weapon, shield, wings.
    const Color wc = color_look(look, "wc").value_or(BLANCO);
    equipar("arma", Elenco::arma_de(look), wc);
    const bool det = detalle();
    // The hero keeps the shield even at low detail; wings have no such exception and go by the
    // setting alone.
    if (look.ent("st", 0) > 0 && (det || es_heroe))
        equipar("escudo", Elenco::escudo_de(look), color_look(look, "sh").value_or(BLANCO));
    else
        equipar("escudo", "");
    if (det)
        equipar("alas", Elenco::ala_de(look));
    else
        equipar("alas", "");
    if (motor::Nodo3D* alas = equipo_modelo("alas")) {
        const int clase = std::clamp(static_cast<int>(Elenco::entero_de(look, "cl", 1)), 1, 7);
        const bool mujer = es_modular() && Aspecto::es_mujer(Aspecto::de_look(look, clase)[Aspecto::Parte::ESTILO]);
        const Color ca = Elenco::color_alas(look, mujer);
        // The wing glow grows with "g" and is full at 12: g = 6 gives b = 0.5, so a strength of
        // 0.175 on photo textured parts and 0.25 on the others.
        const double b = std::clamp(look.real("g", 0.0) / 12.0, 0.1, 1.0);
        for (motor::MaterialShader* m : materiales_de(alas)) {
            if (ca.a > 0.0f) {
                m->poner_color("ropa_color", ca.vec4());
                m->poner_color("piel_color", ca.vec4());
                // With a colour map the tint is left alone, and the wing colour acts through the
                // cloth and skin colours only.
                if (!m->textura("mapa_color")) m->poner_color("tinte", ca.aclarado(0.15f).vec4());
            }
            if (m->meta("arma_foto").a_logico()) {
                emision(*m, Color(1.0f, 0.95f, 0.85f), 0.05 + 0.25 * b, 1.0, 1.1);
            } else {
                m->poner_color("emision_color", glm::vec4(0.85f, 0.9f, 1.0f, 1.0f));
                m->poner("emision_fuerza", static_cast<float>(0.1 + 0.3 * b));
                m->poner("emision_pulso", 1.1f);
            }
        }
    }
    // 7. Body glow of the glow level.
    const int gl = look.ent("gl", 0);
    if (gl >= 7 && !es_modular()) {
        // Level 7 gives k = 0.125 and strength 0.0175; from level 14 on, k is 1 and the strength
        // stays at 0.14.
        const double k = std::clamp((gl - 6) / 8.0, 0.1, 1.0);
        for (const Mat& m : _materiales) {
            m->poner_color("emision_color", glm::vec4(1.0f, 0.92f, 0.74f, 1.0f));
            m->poner("emision_fuerza", static_cast<float>(0.14 * k));
            m->poner("emision_pulso", 1.6f);
        }
    }
    // 8-9. Pet and mount.
    poner_mascota(look.texto("pet"));
    // Any "mon" other than 1 passes an empty code, which makes poner_montura dismount.
    poner_montura(look.ent("mon", 0) == 1 ? look.texto("mt") : std::string(), look.ent("mte", 0));
    // 10. Equipment glows, weapon finish, ground aura.
    const bool brillo_armadura = _brillos_equipo(look);
    // 11. Appearance.
    const int clase = std::clamp(static_cast<int>(Elenco::entero_de(look, "cl", 1)), 1, 7);
    if (es_modular()) {
        Aspecto::aplicar_base(*this, Aspecto::de_look(look, clase), look);
    } else if (receta == "personaje" || !look.texto("ax").empty() || !look.texto("ap").empty()) {
        // The armour colour is handed on only when "at" is above 0; otherwise a fully transparent
        // colour says there is none.
        const Color armadura = a && look.ent("at", 0) > 0 ? *a : Color(0, 0, 0, 0);
        Aspecto::aplicar(*this, Aspecto::de_look(look, 1), brillo_armadura || gl >= 7, armadura);
    }
}

// Returns whether the armour itself glows, not whether anything does; vestir passes this on to the
// appearance.
bool Figura::_brillos_equipo(const motor::Valor& look) {
    const auto a = color_look(look, "a");
    const int at = look.ent("at", 0), gl = look.ent("gl", 0);
    bool armadura = false;
    // From glow level 7 the body glow of vestir has already been written to these materials, so
    // the armour glow stands back. Without metal parts the whole body glows, at 0.7 of the
    // strength: at = 8 gives 0.55 on metal or 0.385 on everything.
    if (at >= 5 && a && gl < 7 && !es_modular()) {
        armadura = true;
        const bool todos = zona("metal").empty();
        const auto& objetivo = todos ? _materiales : zona("metal");
        for (const Mat& m : objetivo)
            emision(*m, vivo(*a), (0.25 + 0.1 * (at - 5)) * (todos ? 0.7 : 1.0), todos ? 1.0 : 0.9,
                    at >= 10 ? 1.3 : 0.0);
    }
    const int wt = look.ent("wt", 1), wp = look.ent("wp", 0);
    const bool we = look.ent("we", 0) == 1;
    const auto wc = color_look(look, "wc");
    motor::Nodo3D* arma = equipo_modelo("arma");
    if (arma && (wt >= 5 || wp >= 7 || we)) {
        const Color c = wc ? vivo(*wc) : Color(1.0f, 0.9f, 0.6f);
        // Each source adds its part above its own threshold: wt = 7 and wp = 8 give 0.3 + 0.24 +
        // 0.2 = 0.74, while "we" alone gives the base 0.3.
        const double fuerza = 0.3 + 0.12 * std::max(0, wt - 5) + 0.1 * std::max(0, wp - 6);
        for (motor::MaterialShader* m : materiales_de(arma))
            if (!m->meta("arma_foto").a_logico() && !m->meta("brillo_propio").a_logico())
                emision(*m, c, fuerza, 0.75, (wp >= 7 || we) ? 2.2 : 0.0);
    }
    if (arma && wc) {
        // Stretches the 1..12 range of "wt" to the 15 steps of the finish: 1 gives 1, 6 gives 8
        // (7.5 rounded), 12 gives 15.
        const int nivel = static_cast<int>(std::lround(std::max(1, wt) * 15.0 / 12.0));
        const FinishParams f = Aspecto::acabado(nivel, *wc, wp, we);
        for (motor::MaterialShader* m : materiales_de(arma)) {
            if (!m->meta("arma_foto").a_logico()) continue;
            aplicar_acabado(*m, f);
            if (const auto* ac = f.buscar("ropa_acento")) {
                // The accent is mixed thinly into white so the photo stays readable: about 0.10 at
                // wt = 1 and 0.30 at wt = 12.
                const float k = 0.08f + 0.018f * static_cast<float>(std::clamp(wt, 1, 12));
                m->poner_color("tinte", BLANCO.mezcla(Color(ac->valor.x, ac->valor.y, ac->valor.z), k).vec4());
            }
        }
    }
    const bool aura = look.ent("s", 0) == 1 && at >= 6 && detalle() && a;
    if (aura) {
        // The aura is built on first need and afterwards just hidden or shown, so changing looks
        // does not create more nodes.
        if (!_aura) {
            _aura = crear_aura_suelo(*this, "aura_suelo", 0.04f);
            _aura->poner_escala({1.7f, 1.0f, 1.7f});
        }
        poner_aura_suelo(*_aura, vivo(*a), 0.8 + 0.1 * (at - 6));
        _aura->poner_visible(true);
    } else if (_aura) {
        _aura->poner_visible(false);
    }
    return armadura;
}

}  // namespace velmora
