/*
 * Runs a prize wheel whose outcome arrives from outside: the code here turns a sector index into
 * an animation that ends on that sector. A tap goes through _accion, which emits pedido; the
 * owner's answer enters by poner, which updates the sectors and offers and, if it carries a spin
 * record, hands the index to _girar_a. That fixes the start and end angles, and avanzar moves
 * _giro between them frame by frame. Drawing reads the same state: the wheel is placed by _giro,
 * while the side column holds the prize back until _girando ends.
 */
#include "ui/pantallas/ruleta.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"

namespace velmora {

using motor::Valor;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double VUELTA = 2 * PI;

// The generator is seeded once and kept between calls. The range equals the one angulo_final
// clamps to.
double uniforme() {
    static std::mt19937 g{std::random_device{}()};
    return std::uniform_real_distribution<double>(-Ruleta::DESVIO, Ruleta::DESVIO)(g);
}

// The spin record of an answer: `giro`, else (only without that key) `dado`.
Valor giro_de(const Valor& d) { return d.tiene("giro") ? d.obtener("giro") : d.obtener("dado"); }

}  // namespace

const Pantalla::Color Ruleta::COLORES[9] = {
    {0.78f, 0.22f, 0.24f}, {0.9f, 0.56f, 0.16f}, {0.86f, 0.76f, 0.2f}, {0.34f, 0.66f, 0.28f}, {0.18f, 0.6f, 0.62f},
    {0.22f, 0.42f, 0.8f},  {0.46f, 0.3f, 0.76f}, {0.74f, 0.3f, 0.64f}, {0.5f, 0.36f, 0.24f},
};

Ruleta::Ruleta() : Pantalla("Ruleta") {
    titulo = "Ruleta del día";
    ancho_base = 900;
    alto_base = 620;
}

// The remainder is taken in 64 bits before narrowing, and a negative one is shifted up: with n =
// 8, index 10 gives 2 and -1 gives 7. A wheel without sectors gives 0.
int Ruleta::sector_de(std::int64_t i, int n) {
    if (n <= 0) return 0;
    const std::int64_t r = i % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

// Screen angles grow clockwise because y points down, so -PI/2 is the top, where the pointer
// stands. Whole turns of the current angle are kept, the target is added with six turns, and the
// loop ensures at least five turns of travel. From 0 degrees with n = 8 and u = 0, sector 0 ends
// at 2160 - 112.5 = 2047.5; sector 7 first gives 1732.5, below 1800, and becomes 2092.5.
double Ruleta::angulo_final(double giro, int i, int n, double u) {
    n = std::max(1, n);
    const double paso = VUELTA / n;
    // The clamp keeps the pointer at least 0.2 of a sector away from either edge, so the winner is
    // not in doubt.
    const double meta = -PI / 2 - (sector_de(i, n) + 0.5) * paso + std::clamp(u, -DESVIO, DESVIO) * paso;
    double fin = giro - std::fmod(giro, VUELTA) + meta + 6 * VUELTA;
    while (fin < giro + 5 * VUELTA) fin += VUELTA;
    return fin;
}

// Items come first, then zen, then gems; amounts of zero are left out, and a record with none of
// them gives an empty text.
std::string Ruleta::texto_resultado(const Valor& g) {
    std::vector<std::string> partes;
    const Valor items = g.lista("items");
    for (std::size_t k = 0; k < items.tam(); k++) {
        const Valor o = items.en(k);
        partes.push_back(motor::fmt("%d× %s", o.ent("q", 1), o.texto("n").c_str()));
    }
    if (g.entero("zen", 0) > 0) partes.push_back(Textos::miles(g.entero("zen", 0)) + " zen");
    if (g.entero("gems", 0) > 0) partes.push_back(motor::fmt("%d gema", g.ent("gems")));
    std::string r;
    for (const std::string& p : partes) r += (r.empty() ? "" : ", ") + p;
    return r;
}

// The first match wins, so a sector with both zen and an item is labelled by its zen.
std::string Ruleta::etiqueta(const Valor& s) {
    if (s.entero("zen", 0) > 0) return Textos::miles(s.entero("zen", 0));
    if (const Valor it = s.obtener("item"); it.es_dic()) return motor::fmt("×%d", it.ent("q", 1));
    if (s.entero("gems", 0) > 0) return "1 gema";
    return {};
}

// Keys that are absent or of the wrong kind leave the earlier sectors and places as they were, so
// a partial record can be merged.
void Ruleta::poner(const Valor& d) {
    _pidiendo = false;
    // Must come before the spin below, because _girar_a divides the circle by the number of
    // sectors held at that moment.
    if (const Valor s = d.obtener("sectores"); s.es_lista()) sectores = s;
    if (d.tiene("gratis")) gratis = static_cast<int>(d.entero("gratis", 0));
    if (const Valor l = d.obtener("lugares"); l.es_dic()) lugares = l;
    const Valor g = giro_de(d);
    // A record without an index only updates the panel and starts nothing.
    if (g.es_dic() && g.tiene("i")) _girar_a(g.entero("i", 0), g);
    redibujar();
}

void Ruleta::fallo(const std::string& t) {
    _pidiendo = false;
    decir(t);
}

// Starts from the angle the wheel already shows, so it does not jump between spins. The prize is
// stored at once, but _lado shows it only after the wheel stops.
void Ruleta::_girar_a(std::int64_t i, const Valor& g) {
    const int n = std::max<int>(1, static_cast<int>(sectores.tam()));
    _desde_a = _giro;
    _hasta_a = angulo_final(_giro, sector_de(i, n), n, azar ? azar() : uniforme());
    _t = 0;
    _dur = DURACION;
    _girando = true;
    _brillo = 0;
    _resultado = g;
    _sonar("abrir", 0.8);
}

void Ruleta::procesar(double delta) {
    paso(delta);
    // A hidden panel freezes the spin and the glow, which resume from the same point when it is
    // shown again.
    if (visible()) avanzar(delta);
}

void Ruleta::avanzar(double dt) {
    if (_girando) {
        const int n = std::max<int>(1, static_cast<int>(sectores.tam()));
        const double paso_a = VUELTA / n;
        // Number of the sector step before moving. Comparing it after the move detects a crossed
        // edge, with at most one click a frame even if several edges went by.
        const double antes = std::floor(_giro / paso_a);
        _t += dt;
        const double k = std::clamp(_t / _dur, 0.0, 1.0);
        // Cubic ease-out: halfway through the time, k = 0.5 gives 1 - 0.125, so 87.5% of the way
        // is already done.
        _giro = _desde_a + (_hasta_a - _desde_a) * (1 - std::pow(1 - k, 3));
        // Clicks soften as the wheel slows, from about 0.55 down to 0.25, and stop for the last 3%
        // so they do not run into the final sound.
        if (std::floor(_giro / paso_a) != antes && k < 0.97) _sonar("clic", 0.25 + 0.3 * (1 - k));
        if (k >= 1.0) {
            _girando = false;
            _brillo = BRILLO;
            _sonar("nivel", 0.9);
        }
        redibujar();
    } else if (_brillo > 0) {
        _brillo = std::max(0.0, _brillo - dt);
        redibujar();
    }
}

// ------------------------------------------------------------------ drawing

void Ruleta::_cuerpo(const Rect& r) {
    // Until sectors arrive nothing else is drawn, which also spares _sector a division by zero.
    if (sectores.vacio())
        return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Un momento…", 18, Estilo::TEXTO_SUAVE, true);
    const float e = _escala;
    // Limited by height and by width, so that the side column keeps room beside the wheel.
    const float radio = std::min(r.alto / 2 - 16 * e, r.ancho * 0.3f);
    const glm::vec2 c{r.x + 20 * e + radio, r.y + r.alto / 2};
    _rueda(c, radio);
    const float x = c.x + radio + 40 * e;
    _lado({x, r.y + 20 * e, r.derecha() - x, r.alto - 20 * e});
}

void Ruleta::_rueda(glm::vec2 c, float radio) {
    if (!_lienzo) return;
    const float e = _escala;
    const int n = static_cast<int>(sectores.tam());
    // The glow counts down from 2.5 seconds but strength is capped at 1, so it stays full for 1.5
    // seconds and fades during the last one.
    const float fuerza = static_cast<float>(std::clamp(_brillo, 0.0, 1.0));
    if (fuerza > 0) _lienzo->degradado_radial(c, radio * 1.12f, {1.0f, 0.85f, 0.4f, 0.5f * fuerza}, {1, 0.85f, 0.4f, 0});
    for (int k = 0; k < n; k++) _sector(c, radio, k, n, sectores.en(static_cast<std::size_t>(k)));
    _lienzo->circulo(c, radio, Estilo::ORO, 4 * e, 0, true);
    _lienzo->disco(c, radio * 0.16f, {0.16f, 0.14f, 0.12f});
    _lienzo->circulo(c, radio * 0.16f, Estilo::ORO, 3 * e, 0, true);
    // Drawn last and without _giro, so the pointer stays fixed over the turning wheel with its tip
    // 16 units inside the rim.
    const std::vector<glm::vec2> puntero = {{c.x - 16 * e, c.y - radio - 18 * e},
                                            {c.x + 16 * e, c.y - radio - 18 * e},
                                            {c.x, c.y - radio + 16 * e}};
    _lienzo->poligono(puntero, {0.96f, 0.94f, 0.9f});
}

void Ruleta::_sector(glm::vec2 c, float radio, int k, int n, const Valor& s) {
    const float e = _escala;
    const double paso_a = VUELTA / n, a0 = _giro + k * paso_a, a1 = a0 + paso_a;
    // Arc steps shared among the sectors, so the whole rim keeps a similar smoothness: 8 sectors
    // get 6 steps each, 30 get the minimum of 2.
    const int pasos = std::max(2, 48 / n);
    auto punto = [c](double a, float rr) {
        return glm::vec2{c.x + rr * static_cast<float>(std::cos(a)), c.y + rr * static_cast<float>(std::sin(a))};
    };
    // Walks the outer arc forwards and the inner one backwards to close the outline. With r0 = 0
    // the inner points fall together on the centre and the shape is a wedge.
    auto corona = [&](float r0, float r1, const Color& color) {
        std::vector<glm::vec2> p;
        for (int j = 0; j <= pasos; j++) p.push_back(punto(a0 + (a1 - a0) * j / pasos, r1));
        for (int j = pasos; j >= 0; j--) p.push_back(punto(a0 + (a1 - a0) * j / pasos, r0));
        _lienzo->poligono(p, color);
    };
    const Color color = COLORES[k % 9];
    corona(0, radio * 0.72f, color);
    corona(radio * 0.72f, radio, color.aclarado(0.25f));
    // One edge per sector is enough, since the next sector draws the line at this one's far side.
    _lienzo->linea(c, punto(a0, radio), {0.1f, 0.08f, 0.06f, 0.8f}, 2 * e);
    const double medio = (a0 + a1) / 2;
    const float lado = radio * 0.3f;
    const glm::vec2 pc = punto(medio, radio * 0.66f);
    const Rect dibujo{pc.x - lado / 2, pc.y - lado / 2, lado, lado};
    // An item has its own picture; without one, gems or the general shop picture stand in, and a
    // texture that is not available is skipped.
    if (const Valor it = s.obtener("item"); it.es_dic())
        Iconos::dibujar_objeto(*_lienzo, it, dibujo, Estilo::TEXTO);
    else if (auto t = Iconos3D::textura(s.entero("gems", 0) > 0 ? "boton_gemas" : "boton_tienda"))
        _lienzo->textura(t, dibujo);
    const std::string et = etiqueta(s);
    if (!et.empty()) {
        const glm::vec2 pt = punto(medio, radio * 0.4f);
        texto({pt.x, pt.y + 5 * e}, et, 13, Estilo::TEXTO, true);
    }
}

void Ruleta::_lado(const Rect& r) {
    const float e = _escala;
    float y = r.y;
    // While turning, the explanation stands here instead, so the prize is not given away before
    // the wheel stops.
    if (!_girando && _resultado.es_dic()) {
        const Rect q{r.x, y, r.ancho, 120 * e};
        caja(q, true);
        const float fuerza = static_cast<float>(std::clamp(_brillo, 0.0, 1.0));
        if (_lienzo && fuerza > 0)
            _lienzo->rect_borde({q.x - 3 * e, q.y - 3 * e, q.ancho + 6 * e, q.alto + 6 * e},
                                {1.0f, 0.84f, 0.4f, fuerza}, 3 * e);
        texto({q.x + 16 * e, q.y + 36 * e}, "¡Ganaste!", 24, Estilo::ORO);
        parrafo(q.x + 16 * e, q.y + 50 * e, q.ancho - 32 * e, texto_resultado(_resultado), 16);
        y = q.abajo() + 20 * e;
    } else {
        y = parrafo(r.x, y, r.ancho,
                    "Una vuelta gratis todos los días. Los premios grandes (Joya del caos, cofre dorado, una gema) son "
                    "raros: ¡suerte!",
                    15, Estilo::TEXTO_SUAVE) +
            16 * e;
    }
    const Rect b{r.x, y, r.ancho, 54 * e};
    // The order matters: a running request or spin hides the free offer even if gratis is still 1.
    if (_girando || _pidiendo) {
        boton(b, "Girando…", "", Estilo::GRIS_APAGADO, {}, 18);
    } else if (gratis == 1) {
        const float pulso = 0.5f + 0.5f * static_cast<float>(std::sin(static_cast<double>(motor::Reloj::ms()) / 220.0));
        if (_lienzo)
            _lienzo->caja({b.x - 4 * e, b.y - 4 * e, b.ancho + 8 * e, b.alto + 8 * e},
                          Estilo::panel(true, false));
        boton(b, "¡Girar gratis!", "girar", {0.2f + 0.1f * pulso, 0.58f, 0.3f}, {}, 18);
    } else {
        boton(b, "Mañana hay otra vuelta gratis", "", Estilo::GRIS_APAGADO, {}, 16);
    }
    y = b.abajo() + 14 * e;
    if (_girando) return;
    // The offer stays visible during a request but carries no action, so the layout does not
    // shift.
    if (lugares.entero("ruleta", 0) == 1)
        boton({r.x, y, r.ancho, 48 * e}, "▶ Otra vuelta con un video", _pidiendo ? "" : "video", {0.26f, 0.42f, 0.72f},
              {}, 16);
    else if (gratis == 0)
        texto({r.x, y + 20 * e}, "Ya usaste la vuelta extra de hoy.", 14, Estilo::TEXTO_SUAVE);
}

void Ruleta::_accion(const std::string& accion, const Valor&) {
    // Guards against a second request while one is waiting or the wheel still turns, whatever the
    // buttons on screen say.
    if (_pidiendo || _girando) return;
    if (accion != "girar" && accion != "video") return;
    // Removes the previous prize, so its box is gone while the new spin is awaited.
    _resultado = Valor();
    // A spin waits for its answer; a video goes to the adverts panel, which answers elsewhere.
    _pidiendo = accion == "girar";
    // _pidiendo is set before emitting, so an owner that answers within the signal can clear it
    // through poner or fallo without it being set again afterwards.
    redibujar();
    if (accion == "girar")
        pedido.emitir("girar", Valor::nuevo_dic());
    else
        pedido.emitir("video", Valor::de({{"premio", "ruleta"}}));
}

}  // namespace velmora
