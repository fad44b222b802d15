// The evolution window's capes tabs: building a cape, joining one to the
// worn wings (Capas), and forging the demon wings (Demonio).
#include <algorithm>
#include <cmath>

#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/pantallas/evolucion.h"

namespace velmora {

using motor::Valor;

namespace {
constexpr motor::Color ROJO_DEMONIO{0.92f, 0.22f, 0.2f};
constexpr motor::Color BOTON_DEMONIO{0.55f, 0.12f, 0.12f};
}  // namespace

// One row per need and the zen row; gives the y under them.
float Evolucion::_necesidades(float x, float y, float w, const Valor& pide, std::int64_t zen) {
    const float e = _e;
    for (std::size_t i = 0; i < pide.tam(); i++) {
        const Valor n = pide.en(i);
        // The same comparison as in alcanza, so a red row here goes with a grey button in the tab
        // that lists it.
        const bool basta = n.entero("tengo", 0) >= n.entero("qty", 0);
        _icono(n, {x, y, 26 * e, 26 * e});
        _texto({x + 34 * e, y + 12 * e},
               n.texto("name") + "  " + std::to_string(n.entero("tengo", 0)) + " / " +
                   std::to_string(n.entero("qty", 0)),
               13, basta ? Estilo::CURA : Estilo::ROJO_AVISO, false, w - 34 * e);
        const std::string donde = n.texto("donde");
        // Needs whose code starts with "alas_evo" show `donde` as it comes; for the others it is a
        // place and gets "cae en " in front.
        if (!donde.empty())
            _texto({x + 34 * e, y + 27 * e}, n.texto("code").starts_with("alas_evo") ? donde : "cae en " + donde, 11,
                   Estilo::TEXTO_SUAVE, false, w - 34 * e);
        y += 34 * e;
    }
    // The zen owned is read from the capes record itself, while the price comes from the caller,
    // so the three lists share one balance.
    const std::int64_t tengo = _capas.entero("zen_tengo", 0);
    _texto({x, y + 14 * e}, Textos::miles(zen) + " zen  (tenés " + Textos::miles(tengo) + ")", 13,
           tengo >= zen ? Estilo::ORO : Estilo::ROJO_AVISO, false, w);
    return y + 24 * e;
}

void Evolucion::_capas_tab(const Rect& r) {
    const float e = _e;
    // The intro wraps, so its height depends on the width; both columns start below whatever it
    // took.
    const float arriba =
        _parrafo(r.x, r.y + 4 * e, r.ancho,
                 "Las capas se usan desde el nivel 200 (las alas, desde el 250). Sus materiales salen de las misiones "
                 "de cazar de nivel 200 y 250. Después te uno una capa a tus alas y llevás las dos.",
                 13, Estilo::TEXTO_SUAVE) +
        6 * e;
    // Each column stays 12 * e away from the divider. At scale 1 a width of 776 gives halves of
    // 388 and columns of 376, the right one starting at 400 and ending at 776.
    const float mitad = r.ancho / 2;
    if (_l) _l->rect({r.x + mitad, arriba, 1 * e, r.abajo() - arriba}, Estilo::BORDE);
    _armar({r.x, arriba, mitad - 12 * e, r.abajo() - arriba});
    _unir({r.x + mitad + 12 * e, arriba, mitad - 12 * e, r.abajo() - arriba});
}

// Lists the capes, then the needs of the chosen one under them. The button is tied to the bottom
// edge, so it does not move when another cape with more or fewer needs is chosen.
void Evolucion::_armar(const Rect& r) {
    const float e = _e;
    _texto({r.x, r.y + 18 * e}, "Armar una capa", 16, Estilo::ORO);
    const Valor lista = _capas.lista("capas");
    // Must come before the clamp: with an empty list the upper limit would be -1, below the lower
    // one, which std::clamp does not allow.
    if (lista.vacio()) return;
    // The selection outlives the answers, and a newer list may be shorter than the index kept from
    // before.
    _capa_sel = std::clamp(_capa_sel, 0, static_cast<int>(lista.tam()) - 1);
    float y = r.y + 28 * e;
    for (std::size_t i = 0; i < lista.tam(); i++) {
        const Valor c = lista.en(i);
        const Rect q{r.x, y, r.ancho, 44 * e};
        if (_l) _l->caja(q, Estilo::panel(static_cast<int>(i) == _capa_sel, false));
        _icono(c, {q.x + 6 * e, q.y + 6 * e, 32 * e, 32 * e});
        _texto({q.x + 46 * e, q.y + 18 * e}, c.texto("name"), 14, Estilo::TEXTO, false, q.ancho - 50 * e);
        _texto({q.x + 46 * e, q.y + 36 * e},
               "nivel " + std::to_string(c.entero("req", 1)) + " · +" + std::to_string(c.entero("dpct", 0)) +
                   "% daño · " + std::to_string(c.entero("abs", 0)) + "% absorción · " +
                   std::to_string(c.entero("def", 0)) + " def.",
               11, Estilo::TEXTO_SUAVE, false, q.ancho - 50 * e);
        // The whole row is the target. Its index returns through _pulsar and _hacer, which stores
        // it in _capa_sel and redraws.
        _botones.push_back({q, "capa_ver", Valor(static_cast<std::int64_t>(i))});
        y += 48 * e;
    }
    const Valor c = lista.en(static_cast<std::size_t>(_capa_sel));
    _necesidades(r.x, y + 4 * e, r.ancho, c.lista("pide"), c.entero("zen", 0));
    const Rect b{r.x, r.abajo() - 42 * e, r.ancho, 40 * e};
    // The live button carries the cape's code, which _hacer passes on with the action. When
    // something is missing, a grey button with no action takes its place.
    if (alcanza(c.lista("pide"), c.entero("zen", 0), _capas.entero("zen_tengo", 0)))
        _accion(b, "Armar " + c.texto("name"), "capas_armar", true, Estilo::BOTON_VERDE, c.texto("code"));
    else
        _boton(b, "Te faltan materiales", "", Estilo::GRIS_APAGADO);
}

// Works in three stages, each needing the one before: wings worn, at least one cape in the bag,
// then the chosen cape's needs and the button. The first two return early with a hint on what to
// do.
void Evolucion::_unir(const Rect& r) {
    const float e = _e;
    _texto({r.x, r.y + 18 * e}, "Unir una capa a tus alas", 16, Estilo::ORO);
    const Valor alas = _capas.obtener("alas");
    float y = r.y + 40 * e;
    // Anything but a dictionary under "alas" means that no wings are worn.
    if (!alas.es_dic()) {
        _parrafo(r.x, y, r.ancho,
                 "Ponete unas alas (en tu equipo) y volvé: la capa se une a las alas que llevás puestas.", 13,
                 Estilo::TEXTO_SUAVE);
        return;
    }
    std::string t = "Tus alas: " + alas.texto("name");
    // A value above 0 is the level of the cape already joined; 0 or a missing field adds nothing
    // to the line.
    if (alas.entero("capa", 0) > 0) t += "  ·  ya tienen una capa (nivel " + std::to_string(alas.entero("capa", 0)) + ")";
    _texto({r.x, y}, t, 13, Estilo::TEXTO, false, r.ancho);
    y += 14 * e;
    const Valor lista = _capas.lista("unir");
    if (lista.vacio()) {
        _texto({r.x, y + 16 * e}, "No tenés capas en la bolsa. Armá una a la izquierda.", 13, Estilo::TEXTO_SUAVE,
               false, r.ancho);
        return;
    }
    // The list was found not empty above, so the limits are valid. The clamp matters after a join,
    // when the cape that was chosen may be gone from the list.
    _unir_sel = std::clamp(_unir_sel, 0, static_cast<int>(lista.tam()) - 1);
    const float lado = 48 * e;
    float x = r.x;
    for (std::size_t i = 0; i < lista.tam(); i++) {
        // Wraps before placing a box that would cross the right edge. In a column of 376 at scale
        // 1 the boxes step by 54: the seventh ends at 372 and the eighth would end at 426, so it
        // opens a new row. The comma keeps both assignments under the if.
        if (x + lado > r.derecha()) x = r.x, y += lado + 6 * e;
        const Rect q{x, y, lado, lado};
        if (_l) _l->caja(q, Estilo::panel(static_cast<int>(i) == _unir_sel, false));
        _icono(lista.en(i), q.crecido(-6 * e));
        _botones.push_back({q, "unir_ver", Valor(static_cast<std::int64_t>(i))});
        x += lado + 6 * e;
    }
    // After the loop y is still the top of the last row of boxes, so one box height is added to
    // get below it.
    y += lado + 8 * e;
    const Valor c = lista.en(static_cast<std::size_t>(_unir_sel));
    _texto({r.x, y + 12 * e}, c.texto("name"), 14, Estilo::TEXTO, false, r.ancho);
    // The list's returned y places the warning, so it follows the last need however many there
    // are.
    y = _necesidades(r.x, y + 20 * e, r.ancho, c.lista("pide"), c.entero("zen", 0));
    _texto({r.x, y + 12 * e}, "Si falla, perdés la capa y lo pedido (las alas quedan).", 12, Estilo::ROJO_AVISO, false, r.ancho);
    const Rect b{r.x, r.abajo() - 42 * e, r.ancho, 40 * e};
    // The id is turned into text because the second argument of `pedido` is a string.
    if (alcanza(c.lista("pide"), c.entero("zen", 0), _capas.entero("zen_tengo", 0)))
        _accion(b, "Unir (" + std::to_string(c.entero("chance", 0)) + " % de éxito)", "capas_unir", true,
                Estilo::BOTON_VERDE, c.obtener("id").como_texto());
    else
        _boton(b, "Te faltan materiales", "", Estilo::GRIS_APAGADO);
}

float Evolucion::_parrafo(float x, float y, float w, std::string_view t, float tam, const Color& c) {
    const int s = static_cast<int>(tam * _e);
    motor::EstiloTexto estilo;
    estilo.color = c;
    // With a canvas the text is drawn and its height taken from that; without one it is measured,
    // so callers get a usable y in both cases. y is the top of the paragraph, and the first line
    // is placed one text size lower. The font is dereferenced either way, so it must be set.
    const float alto = _l ? _l->parrafo(*_fuente, s, {x, y + static_cast<float>(s)}, w, t, estilo)
                          : motor::alto_texto_envuelto(*_fuente, t, s, w);
    return y + alto + 6 * _e;
}

// The picture goes on the left and the text in a column beside it, with the forge button centred
// at the bottom of the whole area.
void Evolucion::_demonio(const Rect& r) {
    const float e = _e;
    const Valor d = _capas.obtener("demonio");
    // An absent or empty record means that the wings cannot be forged yet, and nothing else is
    // drawn.
    if (!d.es_dic() || d.vacio()) {
        _texto(r.centro(), "Todavía no las puedo hacer.", 17, Estilo::TEXTO_SUAVE, true);
        return;
    }
    // The side is 34% of the width unless the height is the tighter limit, and never negative. An
    // area of 776 by 562 at scale 1 gives about 264, since the height would allow 502.
    const float lado = std::max(0.0f, std::min(r.ancho * 0.34f, r.alto - 60 * e));
    const Rect img{r.x, r.y + 8 * e, lado, lado};
    if (_l) {
        const double t = Estilo::reloj() * 1000.0;
        // The sine is first mapped to 0..1, so the glow's opacity swings between 0.25 and 0.40.
        // One cycle takes 2π * 420, about 2639 units of t. The movement is seen because procesar
        // redraws this tab continuously.
        const float a = static_cast<float>(0.25 + 0.15 * (0.5 + 0.5 * std::sin(t / 420.0)));
        _l->disco(img.centro(), lado * 0.48f, {0.5f, 0.04f, 0.06f, a});
        _l->caja(img, Estilo::panel(true, false));
    }
    _icono(d, img.crecido(-lado * 0.12f));
    const float x = img.derecha() + 18 * e, w = r.derecha() - x;
    float y = r.y + 28 * e;
    _texto({x, y}, d.texto("name", "Alas del demonio"), 24, ROJO_DEMONIO, false, w);
    // Captures y by reference and moves it on at each call, so the order of the calls is the order
    // on screen.
    auto parrafo = [&](const std::string& t, const motor::Color& c, float tam) { y = _parrafo(x, y, w, t, tam, c); };
    y += 8 * e;
    parrafo("Las mejores alas del juego. Para CUALQUIER clase y sin nivel: se tiñen del color de tu clase y tu sexo.",
            Estilo::TEXTO, 13);
    parrafo("Defensa " + std::to_string(d.entero("def", 0)) + "  ·  +" + std::to_string(d.entero("dpct", 0)) +
                "% de daño  ·  absorbe " + std::to_string(d.entero("abs", 0)) + "%",
            Estilo::CURA, 13);
    parrafo("No fallan: si tenés todo, salen. Después te puedo unir una capa (solapa Capas).", Estilo::TEXTO_SUAVE,
            12);
    _texto({x, y + 18 * e}, "Lo que pido", 15, Estilo::ORO);
    // Hands the cursor to the needs list and takes it back, so the paragraphs after it start below
    // its zen row.
    y = _necesidades(x, y + 26 * e, w, d.lista("pide"), d.entero("zen", 0));
    parrafo("La sangre y los colmillos salen SÓLO de la tienda de gemas (" + std::to_string(d.entero("gemas", 0)) +
                " gemas en total) y no se comercian. Las alas evo 2 se consumen.",
            Estilo::TEXTO_SUAVE, 11);
    parrafo("¿Querés probarlas antes? La Capitana de Derivud tiene misiones que te las prestan: 12 horas en el nivel "
            "50 y 24 horas en el 200.",
            Estilo::TEXTO_SUAVE, 11);
    // At most 360 * e wide, and no wider than the area in a narrow window.
    const float bw = std::min(360 * e, r.ancho);
    const Rect b{r.x + (r.ancho - bw) / 2, r.abajo() - 42 * e, bw, 40 * e};
    // Needs no datum, since there is one recipe; _hacer translates the action to the name that
    // goes out.
    if (alcanza(d.lista("pide"), d.entero("zen", 0), _capas.entero("zen_tengo", 0)))
        _accion(b, "Forjar las Alas del demonio", "demonio_armar", true, BOTON_DEMONIO);
    else
        _boton(b, "Te faltan materiales", "", Estilo::GRIS_APAGADO);
}

}  // namespace velmora
