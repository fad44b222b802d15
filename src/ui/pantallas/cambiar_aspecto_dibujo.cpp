// The appearance panel's body: the preview column (the live picture, its
// turn and zoom buttons) and the selectors, the price line and the change
// button of the right column.
#include <algorithm>

#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/pantallas/cambiar_aspecto.h"
#include "ui/pantallas/vista_previa.h"

namespace velmora {

namespace {
constexpr motor::Color VERDE{0.45f, 0.88f, 0.52f};
constexpr motor::Color DORADO{0.96f, 0.8f, 0.36f};
constexpr motor::Color CELESTE{0.55f, 0.8f, 1.0f};
constexpr motor::Color BOTON{0.62f, 0.5f, 0.18f};

// Matches the exact words etiqueta returns; if they change there, both cases fall through to
// CELESTE.
const motor::Color& color_etiqueta(const std::string& e) {
    if (e == "gratis") return VERDE;
    if (e == "tuyo") return DORADO;
    return CELESTE;
}
}  // namespace

// Runs on each drawing of the column, but calls poner just when class or look differ from the last
// ones given. The work is done on a copy, so look keeps the appearance the hero really wears.
void CambiarAspecto::_dar_vista() {
    motor::Valor lk = look.copia();
    lk.poner("ax", Aspecto::texto(_trabajo));
    const std::string clave = std::to_string(clase) + "|" + lk.a_json();
    if (clave == _clave_vista) return;
    _clave_vista = clave;
    _puestas++;
    _vista->poner(clase, lk);
}

void CambiarAspecto::_columna_vista(const Rect& c) {
    const float e = _escala;
    caja(c);
    _dar_vista();
    // Four buttons share the width, and the picture takes the height they leave. In a column of
    // 400 × 500 at scale 1, bot is min(66, 87.5) = 66 and the picture is 414 high, so the buttons
    // span 426 to 492.
    const float bot = std::min(66 * e, (c.ancho - 50 * e) / 4);
    const float alto = c.alto - 8 * e - bot - 12 * e;
    const float ancho = std::min(alto * VistaPrevia::ANCHO / VistaPrevia::ALTO, c.ancho - 8 * e);
    // Also the area the pointer code tests, so it has to follow the picture drawn here.
    _rect_vista = {c.x + (c.ancho - ancho) / 2, c.y + 4 * e, ancho, alto};
    // The source rectangle starts at the far edge with a negative height, which draws the texture
    // upside down relative to how it is stored.
    if (_lienzo)
        if (auto t = _vista->textura())
            _lienzo->textura_region(t, _rect_vista,
                                    {0, static_cast<float>(VistaPrevia::ALTO), static_cast<float>(VistaPrevia::ANCHO),
                                     -static_cast<float>(VistaPrevia::ALTO)});
    texto({c.x + c.ancho / 2, _rect_vista.y + 24 * e}, "Arrastrá para girarlo", 13, Estilo::TEXTO_SUAVE, true);
    const float y = _rect_vista.abajo() + 8 * e;
    const float x0 = c.x + (c.ancho - 4 * bot - 30 * e) / 2;
    const double z = _vista->cuanto_cerca();
    boton({x0, y, bot, bot}, "◀", "girar", Estilo::BOTON_GRIS, -1, 20);
    boton({x0 + bot + 10 * e, y, bot, bot}, "▶", "girar", Estilo::BOTON_GRIS, 1, 20);
    // At either end of the zoom the action is left empty, so that button does nothing.
    boton({x0 + 2 * (bot + 10 * e), y, bot, bot}, "−", z > 0.0 ? "zoom" : "", Estilo::BOTON_GRIS, -1, 22);
    boton({x0 + 3 * (bot + 10 * e), y, bot, bot}, "+", z < 1.0 ? "zoom" : "", Estilo::BOTON_GRIS, 1, 22);
}

void CambiarAspecto::_selector(const Rect& r, int parte) {
    const float e = _escala;
    caja(r);
    const int estilo = _trabajo[Aspecto::Parte::ESTILO];
    texto({r.x + r.ancho / 2, r.y + 22 * e},
          parte == SEXO ? std::string("Sexo") : std::string(Aspecto::NOMBRES_PARTE[static_cast<std::size_t>(parte)]),
          14, Estilo::TEXTO_SUAVE, true);
    // The arrows are squares below the title. For a box 92 high at scale 1, fl is min(54, 56) = 54
    // and fy is 32 below the top, leaving 6 underneath.
    const float fl = std::min(54 * e, r.alto - 36 * e);
    const float fy = r.y + 30 * e + (r.alto - 34 * e - fl) / 2;
    std::string nombre, precio;
    if (parte == SEXO) {
        // The same test as in paso: a part fixed by the style is drawn without arrows, so there is
        // nothing to press.
        nombre = Aspecto::es_mujer(estilo) ? "Mujer" : "Varón";
    } else if (!Aspecto::parte_libre(parte, estilo)) {
        const bool barba_mujer = parte == Aspecto::Parte::BARBA && Aspecto::es_mujer(estilo);
        texto({r.x + r.ancho / 2, fy + fl / 2 + 6 * e}, barba_mujer ? "—" : "🔒 propio del aspecto", 14,
              Estilo::TEXTO_SUAVE, true);
        return;
    } else {
        const int v = _trabajo[static_cast<std::size_t>(parte)];
        nombre = Aspecto::nombre_para(parte, v, estilo);
        precio = etiqueta(parte, v);
    }
    // precio stays empty for the sex selector alone, which then takes the plain text colour and no
    // price line.
    const motor::Color col = precio.empty() ? Estilo::TEXTO : color_etiqueta(precio);
    boton({r.x + 6 * e, fy, fl, fl}, "◀", "ap", Estilo::BOTON_GRIS, motor::Valor::de({{"p", parte}, {"d", -1}}), 18);
    boton({r.derecha() - 6 * e - fl, fy, fl, fl}, "▶", "ap", Estilo::BOTON_GRIS,
          motor::Valor::de({{"p", parte}, {"d", 1}}), 18);
    // The name at the largest size from 17 down to 10 that fits between the arrows.
    const float cabe = r.ancho - 2 * fl - 24 * e;
    // tam is unscaled, as texto expects, and is multiplied by the scale just for measuring. The
    // loop gives up at 10 even if the name is still too wide; texto then receives cabe as well.
    float tam = 17;
    while (tam > 10 && motor::medir_texto(*_fuente, nombre, static_cast<int>(tam * e)) > cabe) tam -= 1;
    const float cy = fy + fl / 2 + (precio.empty() ? 6 : 0) * e;
    texto({r.x + r.ancho / 2, cy}, nombre, tam, col, true, cabe);
    if (!precio.empty()) texto({r.x + r.ancho / 2, cy + 18 * e}, precio, 12.5f, col, true);
}

void CambiarAspecto::_cuerpo(const Rect& r) {
    const float e = _escala;
    // The preview takes 40 % of the width, at least 260 and leaving 420 for the selectors. A width
    // of 1100 at scale 1 gives 440. At 600 the upper bound would be 180, below the lower one,
    // which std::clamp does not allow; the max lifts it to 260.
    const float col = std::clamp(0.4f * r.ancho, 260 * e, std::max(260 * e, r.ancho - 420 * e));
    _columna_vista({r.x, r.y, col, r.alto});

    const float x = r.x + col + 16 * e, w = r.ancho - col - 16 * e;
    const std::vector<int>& sel = selectores(solapa);
    const float bw = (w - 10 * e) / 2;
    // Sized for three rows, with 170 held back for the gaps, the price line and the button: a
    // height of 400 at scale 1 gives 230 / 3, about 77.
    const float bh = std::min(92 * e, (r.alto - 170 * e) / 3);
    for (std::size_t i = 0; i < sel.size(); i++) {
        const float sx = x + static_cast<float>(i % 2) * (bw + 10 * e);
        const float sy = r.y + static_cast<float>(i / 2) * (bh + 8 * e);
        _selector({sx, sy, bw, bh}, sel[i]);
    }
    // Skips three rows even on the hair tab, which fills one, so the price line starts at the same
    // height on each tab.
    float y = r.y + 3 * (bh + 8 * e) + 6 * e;
    std::string linea =
        cambio_gratis
            ? "Este cambio de lo básico es GRATIS (una vez). Lo especial se compra una vez y es de toda la cuenta."
            : "Cambiar lo básico jugando: " + std::to_string(Aspecto::CAMBIO_GEMAS) +
                  " gemas. Lo especial se compra una vez y es de toda la cuenta.";
    // A balance of -1 is unknown and is not shown.
    if (gemas >= 0) linea += "  Tenés " + std::to_string(gemas) + " gemas.";
    y = parrafo(x, y, w, linea, 14, Estilo::TEXTO_SUAVE);
    const auto [rotulo, accion] = boton_cambiar();
    boton({x, r.abajo() - 56 * e, w, 54 * e}, rotulo, accion, accion.empty() ? Estilo::GRIS_APAGADO : BOTON, {}, 18);
}

}  // namespace velmora
