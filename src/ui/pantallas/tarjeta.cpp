#include "ui/pantallas/tarjeta.h"

#include <algorithm>

#include "core/textos.h"
#include "ui/pantallas/grupos.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

namespace {

using motor::Valor;

constexpr motor::Color AZUL{0.22f, 0.4f, 0.66f};
constexpr motor::Color ROJO{0.7f, 0.2f, 0.18f};

}  // namespace

Tarjeta::Tarjeta() : Pantalla("Tarjeta") {
    titulo = "?";
    ancho_base = 620;
    alto_base = ALTO_MAX;
}

void Tarjeta::abrir_con(const Valor& d, bool pegar) {
    _jugador = d.es_dic() ? d : Valor::nuevo_dic();
    _pegar = pegar;
    const std::string n = _jugador.texto("n");
    titulo = n.empty() ? "?" : n;
    alto_base = alto_para(_jugador);
    abrir();
}

float Tarjeta::alto_para(const Valor& d) {
    const bool logros = !d.texto("ti").empty() || d.entero("md", 0) > 0, clan = !d.texto("ct").empty();
    // The lines (the class line's first baseline 18 down, 28 to the next, 26
    // after the achievements, a descent of 8), a gap, the PK hint and the two
    // rows of buttons; over it the frame's title, its notice row and its
    // bottom margin, so that a notice never pushes the lines into the buttons.
    const float lineas = 18.0f + (logros || clan ? 28.0f : 0.0f) + (logros && clan ? 26.0f : 0.0f) + 8.0f;
    return std::min(ALTO_MAX, 56.0f + 22.0f + 16.0f + lineas + 14.0f + 120.0f);
}

std::string Tarjeta::renglon_clase() const {
    std::string r = Grupos::nombre_clase(static_cast<int>(_jugador.entero("c", 1))) + " · nivel " +
                    std::to_string(_jugador.entero("lv", 1));
    if (const std::int64_t resets = _jugador.entero("r", 0); resets > 0)
        r += " · " + std::to_string(resets) + " resets";
    return r;
}

std::string Tarjeta::renglon_logros() const {
    const std::string ti = _jugador.texto("ti");
    const std::int64_t md = _jugador.entero("md", 0);
    std::string r;
    if (!ti.empty()) r = "« " + Tareas::nombre_titulo(ti) + " »";
    if (md > 0) r += (r.empty() ? "" : "   ·   ") + std::to_string(md) + " medallas";
    return r;
}

void Tarjeta::_cuerpo(const Rect& r) {
    const float e = _escala;
    // The lines stand right above the PK hint and the buttons: the room the
    // box keeps for a notice stays between them and the title while none shows.
    const bool logros = !renglon_logros().empty(), clan = !_jugador.texto("ct").empty();
    const float bajan = (logros || clan ? 28.0f : 0.0f) + (logros && clan ? 26.0f : 0.0f);
    float y = std::max(r.y + 18 * e, r.abajo() - (46 + 54 + 44 + bajan) * e);
    texto({r.x, y}, renglon_clase(), 16, Estilo::TEXTO_SUAVE);
    y += 28 * e;
    if (const std::string l = renglon_logros(); !l.empty()) {
        texto({r.x, y}, l, 15, Estilo::ORO);
        y += 26 * e;
    }
    if (const std::string clan = _jugador.texto("ct"); !clan.empty()) {
        const std::string cc = _jugador.texto("cc", "#cccccc");
        motor::Color color = Estilo::TEXTO_SUAVE;
        if (cc.starts_with('#'))
            if (const auto c = motor::Color::desde_hex(cc)) color = *c;
        texto({r.x, y}, "Clan: " + clan, 15, color);
    }

    // Two rows of buttons on the bottom edge: the upper always live.
    const float ancho = r.ancho / 4 - 24 * e, paso = ancho + 8 * e;
    const auto x_de = [&](int i, int n) { return r.x + (r.ancho - (n * paso - 8 * e)) / 2 + i * paso; };
    const float y_baja = r.abajo() - 46 * e, y_alta = y_baja - 54 * e;
    if (!_pegar) texto({x_de(0, 4), y_alta - 10 * e}, PISTA_PK, 12, Estilo::TEXTO_SUAVE);
    const char* altos[][2] = {{"Amigo", "amigo"}, {"Seguir", "seguir"}, {"Mensaje", "mensaje"}};
    for (int i = 0; i < 3; ++i) boton({x_de(i, 3), y_alta, ancho, 42 * e}, altos[i][0], altos[i][1], AZUL);

    const bool sin_grupo = _jugador.entero("pt", 0) == 0;
    struct Bajo {
        std::string texto;
        const char* accion;
        bool vivo;
        motor::Color color;
    } bajos[] = {{Textos::texto("people.party"), "grupo", sin_grupo, Estilo::BOTON_VERDE},
                 {"Comerciar", "comerciar", true, Estilo::BOTON_VERDE},
                 {Textos::texto("people.duel"), "duelo", true, AZUL},
                 {Textos::texto("people.attack"), "atacar", _pegar, ROJO}};
    for (int i = 0; i < 4; ++i) {
        const Bajo& b = bajos[i];
        boton({x_de(i, 4), y_baja, ancho, 46 * e}, b.texto, b.vivo ? b.accion : "",
              b.vivo ? b.color : Estilo::GRIS_APAGADO);
    }
}

void Tarjeta::_accion(const std::string& accion, const Valor& /*dato*/) {
    if (accion.empty()) return;
    pedido.emitir(accion, _jugador);
}

}  // namespace velmora
