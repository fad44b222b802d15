// Floating numbers (the 48-slot ring) and the level banner of the HUD.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "motor/base/azar.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/escena3d/camara3d.h"
#include "ui/hud/hud.h"
#include "ui/marco/carga.h"
#include "ui/marco/estilo.h"
#include "world/efectos/efectos.h"

namespace velmora {
using motor::Color;
using motor::Lienzo;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct Clase {
    std::string_view tipo;
    Color color;
    float tam;  // 0: 21, or 36 when critical
};
constexpr Clase CLASES[] = {
    {"recibido", Estilo::DANO_RECIBIDO, 0}, {"cura", Estilo::CURA, 0},          {"mascota", {1.0f, 0.55f, 0.15f}, 0},
    {"nivel", {1.0f, 0.86f, 0.35f}, 30},    {"ahogo", {0.45f, 0.85f, 1.0f}, 0}, {"veneno", {0.5f, 0.92f, 0.25f}, 0},
    {"escudo", {0.98f, 0.82f, 0.36f}, 17},  {"frio", {0.55f, 0.78f, 1.0f}, 0},  {"quemadura", {1.0f, 0.55f, 0.15f}, 0},
};

// Digits with an optional leading sign.
bool es_entero(std::string_view t) {
    // Just one sign is dropped, so "+5" passes while "-" alone, "--5" and an empty text do not.
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    if (t.empty()) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Color alfa(Color c, float a) {
    c.a = a;
    return c;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Hud::numero(const glm::vec3& pos, std::string_view texto, bool critico, std::string_view tipo) {
    // The next slot is taken even if its number is still showing: with 48 alive, one more replaces
    // the oldest. This keeps the cost fixed and never refuses a number.
    FloatingNumber& n = _numeros[static_cast<std::size_t>(_prox_numero)];
    _prox_numero = (_prox_numero + 1) % MAX_NUMEROS;
    motor::Azar& azar = motor::Azar::global();
    n.t = 0.0;
    // The random shift of up to 0.28 on the ground plane keeps several hits at one spot from being
    // drawn exactly on top of each other.
    n.pos =
        pos + glm::vec3(static_cast<float>(azar.real(-0.28, 0.28)), 0.0f, static_cast<float>(azar.real(-0.28, 0.28)));
    n.txt.assign(texto);
    // A critical "120" becomes "120!", while a word stays as it came.
    if (critico && es_entero(texto)) n.txt += "!";
    const Clase* clase = nullptr;
    for (const Clase& c : CLASES)
        if (c.tipo == tipo) clase = &c;
    // A kind's own size wins over the critical one: a critical "escudo" stays at 17, whereas a
    // critical "cura", whose size is 0, gets 36 and keeps its own colour.
    n.tam = clase && clase->tam > 0 ? clase->tam : (critico ? 36.0f : 21.0f);
    n.col = clase ? clase->color : (critico ? Estilo::DANO_CRITICO : Estilo::DANO);
    // The red halo and the extra swell are kept for plain damage; a number of a listed kind never
    // gets them.
    n.crit = critico && !clase;
}

void Hud::_numeros_dibujar(Lienzo& l, const motor::Camara3D& cam) {
    const float e = _escala;
    for (const FloatingNumber& n : _numeros) {
        if (n.t < 0) continue;
        glm::vec2 p;
        if (!_proyectar(cam, n.pos, p)) continue;
        const float k = std::clamp(static_cast<float>(n.t / DURA), 0.0f, 1.0f);
        // The rise is quick at first and then slows: at half its life a number has covered 1 -
        // 0.5^2.2, about 78 %, of the 58 e.
        p.y -= SUBE * e * (1.0f - std::pow(1.0f - k, 2.2f));
        const float a = k < 0.65f ? 1.0f : clamp01((1.0f - k) / 0.35f);
        // Numbers start at 1.25 times their size and settle within the first quarter of their
        // life.
        int tam = static_cast<int>(n.tam * e * (1.25f - 0.25f * std::min(1.0f, 4 * k)));
        const motor::Fuente& f = *_fuente;
        if (n.crit) {
            // A critical swells further, by 1.45 at birth down to 1 at a sixth of its life. At e =
            // 1 it starts at 36 * 1.25 = 45, then 65 after truncation.
            tam = static_cast<int>(static_cast<float>(tam) * (1.0f + 0.45f * std::max(0.0f, 1.0f - 6 * k)));
            const glm::vec2 base{p.x, p.y + 0.36f * static_cast<float>(tam)};
            const Color rojo{1.0f, 0.1f, 0.05f, 0.55f * a};
            const glm::vec2 desvios[4] = {{-2 * e, 0}, {2 * e, 0}, {0, -2 * e}, {0, 2 * e}};
            for (glm::vec2 d : desvios) Estilo::texto(l, f, tam, base + d, n.txt, rojo, true);
        }
        Estilo::texto(l, f, tam, {p.x, p.y + 0.36f * static_cast<float>(tam)}, n.txt, alfa(n.col, a), true);
    }
}

// ------------------------------------------------------------------ level banner

void Hud::subir_nivel(int n, int evo) {
    _nivel_t = 0.0;
    _nivel_n = n;
    // The stage is stored already clamped, so the colour lookup in _banner gets 0 to 3.
    _nivel_evo = std::clamp(evo, 0, 3);
    // The font is fetched at the first level-up and kept. If that fails, the pointer stays null,
    // _banner falls back to _fuente, and the next level-up tries again.
    if (!_fuente_nivel) {
        _fuente_nivel = fuente_titulo ? fuente_titulo() : Carga::letra("fonts/cinzel.woff2", 700);
        if (!_fuente_nivel) motor::avisar("[hud] sin la letra del título de nivel: va la del HUD");
    }
}

void Hud::_banner(Lienzo& l) {
    if (_nivel_t < 0) return;
    // The banner's clock advances here, in the drawing, so this must run once per frame; a second
    // call in the same frame would make it play faster. -1 means no banner.
    _nivel_t += _dt;
    if (_nivel_t > NIVEL_DURA) {
        _nivel_t = -1.0;
        return;
    }
    const float e = _escala, t = static_cast<float>(_nivel_t);
    // The colours of the 3D level-up show for this stage.
    const auto [rgb, rgb2] = Efectos::nivel_colores(_nivel_evo);
    const Color c{rgb.r, rgb.g, rgb.b}, c2{rgb2.r, rgb2.g, rgb2.b};
    const glm::vec2 C{_tam.x / 2, 0.3f * _tam.y};
    const float en = clamp01(t / 0.35f);
    const float b = 1 + 0.35f * (1 - en) + 0.06f * std::sin(PI * en);
    // The alpha rises over 0.15 s, holds, and falls from 2.2 s to 2.8 s. The 2.8 is NIVEL_DURA
    // written out, so both have to change together.
    const float A = clamp01(t / 0.15f) * clamp01((2.8f - t) / 0.6f);

    const float R = 150 * e * (0.6f + 0.4f * en);
    for (int i = 0; i < 14; i++) {
        const float a = 2 * PI * static_cast<float>(i) / 14 + 0.6f * t;
        const glm::vec2 tri[3] = {C, C + R * glm::vec2(std::cos(a - 0.07f), std::sin(a - 0.07f)),
                                  C + R * glm::vec2(std::cos(a + 0.07f), std::sin(a + 0.07f))};
        l.poligono(tri, alfa(c, 0.16f * A));
    }
    // The discs are stacked from large to small, so their faint alphas add up towards the centre
    // and give a soft dark patch without a texture.
    for (int k = 0; k < 6; k++) l.disco(C + glm::vec2(0, 10 * e), (150.0f - 18.0f * k) * e * b, {0, 0, 0, 0.07f * A});
    for (int k = 0; k < 4; k++) l.disco(C, (40.0f + 22.0f * k) * e * b, alfa(c2, 0.07f * A));

    const motor::Fuente& f = _fuente_nivel ? *_fuente_nivel : *_fuente;
    const std::string titulo = motor::fmt("NIVEL %d", _nivel_n);
    const int tam = static_cast<int>(76 * e * b);
    const float w = motor::medir_texto(f, titulo, tam);
    const glm::vec2 base = C + glm::vec2(-w / 2, 0.35f * static_cast<float>(tam));
    const glm::vec2 contorno[5] = {{-3, 0}, {3, 0}, {0, -3}, {0, 3}, {2, 4}};
    // The order builds the lettering: dark outline copies first, then the second colour 2 e lower
    // as an edge, and the bright face last.
    for (glm::vec2 d : contorno) l.texto(f, tam, base + d * e, titulo, {0.08f, 0.03f, 0.0f, 0.85f * A});
    l.texto(f, tam, base + glm::vec2(0, 2 * e), titulo, alfa(c2, A));
    l.texto(f, tam, base, titulo, alfa(c.mezcla({1, 1, 1, 1}, 0.35f), A));

    // The light strip sweeps from 0.2 w left of the title to 0.2 w past its right end, about every
    // 1.56 s.
    const float x = base.x + w * (std::fmod(0.9f * t, 1.4f) - 0.2f);
    l.rect({x - 10 * e, base.y - static_cast<float>(tam), 20 * e, 1.1f * static_cast<float>(tam)}, {1, 1, 1, 0.1f * A});
    Estilo::texto(l, *_fuente, static_cast<int>(20 * e), C + glm::vec2(0, 0.35f * static_cast<float>(tam) + 30 * e),
                  "¡Subiste de nivel!", {1.0f, 0.96f, 0.85f, A}, true);

    const Color chispa = alfa(c.mezcla({1, 1, 1, 1}, 0.5f), A * clamp01(1.4f - 0.5f * t));
    for (int i = 0; i < 18; i++) {
        // Angle, speed and size come from the index alone, so each spark follows the same path
        // from frame to frame with nothing stored; fresh random values here would make them jump.
        const float s = 12.9898f * static_cast<float>(i);
        const float ang = std::fmod(7.31f * s, 2 * PI);
        const float v = (90 + std::fmod(13.7f * s, 120.0f)) * e;
        // Position is a direct function of the banner's age: a straight flight at v, 90 to 210 e
        // per second, plus a fall that grows with t squared.
        const glm::vec2 p = C + glm::vec2(std::cos(ang), std::sin(ang) - 0.3f) * v * t + glm::vec2(0, 60 * e * t * t);
        l.disco(p, (2.5f + std::fmod(s, 2.0f)) * e, chispa);
    }
}

}  // namespace velmora
