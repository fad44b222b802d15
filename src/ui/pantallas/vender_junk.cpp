/*
 * Keeps a list of category keys with their ticks beside the latest counts, and derives the totals,
 * the rows and the sale from the two each time they are needed. Taps arrive in _accion, which
 * either flips a tick or emits the ticked, non-empty keys. From then until vendido() or fallo()
 * the rows and the button are drawn without an action. Both lists are joined by the key strings,
 * so a key must be spelled alike in OPCIONES, the ticks and the counts.
 */
#include "ui/pantallas/vender_junk.h"

#include <algorithm>

#include "core/textos.h"

namespace velmora {

const std::vector<VenderJunk::Opcion>& VenderJunk::OPCIONES() {
    static const std::vector<Opcion> opciones = {
        {"otra", "Lo que no es de mi clase", "Armas y armaduras comunes de otras clases."},
        {"mia", "Lo común de mi clase que no tengo puesto",
         "Armas y armaduras comunes de tu clase guardadas en la bolsa."},
        {"joyeria", "Anillos y colgantes comunes", "Los que no tenés puestos."},
        {"orbes", "Orbes de poderes que ya sé o de otra clase", "Los que te sirven y no aprendiste no se venden."},
        {"otra_esp", "Lo excelente o mejorado de otras clases", "Excelentes y + que no puede usar tu clase."},
        {"mia_esp", "Lo excelente o mejorado de MI clase guardado",
         "¡Ojo! Excelentes y + de tu clase que no tenés puestos."},
    };
    return opciones;
}

VenderJunk::VenderJunk() : Pantalla("VenderJunk") {
    poner_orden(ORDEN_VENTA);
    titulo = "Vender lo que no me sirve";
    ancho_base = 740;
    alto_base = 590;
    // The two categories of excellent or improved items are left out, and a missing key reads as
    // unticked, so they are sold only after the player ticks them.
    _marcadas = {{"otra", true}, {"mia", true}, {"joyeria", true}, {"orbes", true}};
}

void VenderJunk::poner(const motor::Valor& cats) {
    // New counts leave the ticks and a sale in progress untouched; a value that is no dictionary
    // becomes an empty one, so every category reads 0.
    _cats = cats.es_dic() ? cats : motor::Valor::nuevo_dic();
    aviso.clear();
    redibujar();
}

void VenderJunk::vendido() {
    _vendiendo = false;
    redibujar();
}

void VenderJunk::fallo(const std::string& texto) {
    _vendiendo = false;
    decir(texto);
}

bool VenderJunk::marcada(const std::string& clave) const {
    for (const auto& [k, si] : _marcadas)
        if (k == clave) return si;
    return false;
}

std::int64_t VenderJunk::cuantos(const std::string& clave) const {
    return std::max<std::int64_t>(0, _cats.dic(clave).entero("n", 0));
}

std::int64_t VenderJunk::zen_de(const std::string& clave) const {
    return std::max<std::int64_t>(0, _cats.dic(clave).entero("zen", 0));
}

std::pair<std::int64_t, std::int64_t> VenderJunk::totales() const {
    std::int64_t n = 0, zen = 0;
    // With "otra" at 3 items for 900 zen and "joyeria" at 2 for 500, both ticked and the rest
    // empty, this gives {5, 1400}.
    for (const auto& [k, si] : _marcadas) {
        if (!si) continue;
        n += cuantos(k);
        zen += zen_de(k);
    }
    return {n, zen};
}

std::vector<std::string> VenderJunk::a_vender() const {
    std::vector<std::string> r;
    for (const auto& [k, si] : _marcadas)
        if (si && cuantos(k) > 0) r.push_back(k);
    return r;
}

void VenderJunk::_marcar(const std::string& clave) {
    // An empty category cannot be flipped, but a tick it already has stays and counts again once
    // poner brings items.
    if (cuantos(clave) <= 0) return;
    for (auto& [k, si] : _marcadas) {
        if (k != clave) continue;
        si = !si;
        return;
    }
    // A key not yet listed was showing as unticked, so its first tap adds it ticked; later taps
    // flip it in place and keep its position.
    _marcadas.push_back({clave, true});
}

void VenderJunk::_cuerpo(const Rect& r) {
    const float e = _escala;
    float y = r.y + 4 * e;
    for (const Opcion& o : OPCIONES()) {
        const std::int64_t n = cuantos(o.clave);
        const bool si = marcada(o.clave);
        const std::string accion = n > 0 && !_vendiendo ? "marcar" : "";
        boton({r.x, y, 40 * e, 38 * e}, si ? "✓" : "", accion,
              si ? Color{0.2f, 0.55f, 0.28f} : Color{0.22f, 0.23f, 0.27f}, o.clave);
        const Rect fila{r.x + 44 * e, y, r.ancho - 44 * e, 38 * e};
        if (!accion.empty()) zona(fila, accion, o.clave);
        texto({fila.x + 6 * e, y + 16 * e}, o.titulo, 15.5f, n > 0 ? Estilo::TEXTO : Estilo::TEXTO_SUAVE);
        const std::string cuanto =
            n > 0 ? std::to_string(n) + " objetos · " + Textos::miles(zen_de(o.clave)) + " zen" : "nada";
        texto({fila.x + 6 * e, y + 34 * e}, std::string(o.explicacion) + " — " + cuanto, 12.5f, Estilo::TEXTO_SUAVE);
        y += 52 * e;
    }
    const auto [n, zen] = totales();
    const Rect b{r.x + (r.ancho - 340 * e) / 2, r.abajo() - 50 * e - 46 * e, 340 * e, 46 * e};
    if (_vendiendo)
        boton(b, "Vendiendo…", "", Estilo::GRIS_APAGADO);
    else if (n > 0)
        boton(b, "Vender " + std::to_string(n) + " objetos · " + Textos::miles(zen) + " zen", "vender",
              {0.2f, 0.55f, 0.28f});
    else
        boton(b, "No hay nada marcado", "", Estilo::GRIS_APAGADO);
}

void VenderJunk::_accion(const std::string& accion, const motor::Valor& dato) {
    if (accion == "marcar") {
        _marcar(dato.a_texto());
    } else if (accion == "vender" && !_vendiendo) {
        const std::vector<std::string> claves = a_vender();
        if (claves.empty()) return;
        // Set before emitting, so a receiver that answers at once through vendido() or fallo() is
        // not overwritten afterwards.
        _vendiendo = true;
        aviso = "Vendiendo…";
        vender_pedido.emitir(claves);
    }
    redibujar();
}

}  // namespace velmora
