/*
 * Builds a stone stairway with a gate and two ground marks, then switches between closed and open
 * from the record fed to actualizar. That method copies the record into the public fields, moves
 * the node to the stairs tile and shows one mark or the other. The visibility of _abierto is
 * itself the open state: abierta reads it, procesar animates by it and the opening sound hangs on
 * its change. linea words the same fields as status text.
 */
#include "world/entorno/torre.h"

#include <cmath>
#include <cstdio>

#include "core/audio.h"
#include "core/catalogo/arte.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/primitivas.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/marcas_suelo.h"
#include "world/entorno/materiales_entorno.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

// Cuts the text at 255 bytes. Arguments go through C varargs, so pass plain values such as int or
// const char*, not std::string.
std::string fmt(const char* f, auto... a) {
    char b[256];
    std::snprintf(b, sizeof b, f, a...);
    return b;
}

// A pair of numbers, else (−1, −1).
glm::ivec2 par(const motor::Valor& v) {
    if (!v.es_lista() || v.tam() != 2 || !v.en(0).es_numero() || !v.en(1).es_numero()) return {-1, -1};
    return {casilla_leida(v.en(0).a_real()), casilla_leida(v.en(1).a_real())};
}

}  // namespace

Torre::Torre() : motor::Nodo3D("Torre") {
    poner_proceso(true);
    poner_visible(false);
}

Torre::~Torre() = default;

void Torre::al_entrar_arbol() { _construir(); }

void Torre::_construir() {
    // Reached from al_entrar_arbol and from every actualizar; the flag keeps later calls from
    // adding a second set of boxes and marks.
    if (_construida) return;
    _construida = true;
    // Five steps climbing north, two posts and a lintel: eight boxes.
    std::vector<float> reales;
    // Packs one instance as a 3×4 matrix by rows: size on the diagonal, centre in the last column.
    auto caja = [&reales](glm::vec3 centro, glm::vec3 tam) {
        const float r[12] = {tam.x, 0, 0, centro.x, 0, tam.y, 0, centro.y, 0, 0, tam.z, centro.z};
        reales.insert(reales.end(), r, r + 12);
    };
    // Each box stands on the ground: i = 4 is 1.10 high, centred at y 0.55, z −1.3. Depth equals
    // spacing, so neighbours touch.
    for (int i = 0; i < 5; ++i) {
        const float alto = 0.22f * static_cast<float>(i + 1);
        caja({0.0f, alto * 0.5f, 0.9f - 0.55f * static_cast<float>(i)}, {3.2f, alto, 0.55f});
    }
    for (float x : {-1.6f, 1.6f}) caja({x, 1.7f, -1.9f}, {0.6f, 3.4f, 0.6f});
    caja({0.0f, 3.55f, -1.9f}, {3.8f, 0.5f, 0.7f});
    auto piedra = std::make_unique<motor::MallaInstanciada>("escalera");
    piedra->poner_malla(motor::Malla::desde(motor::primitivas::caja()));
    // A null given to poner_arte counts as a choice too: it leads to the plain recipe, not to the
    // shared Arte.
    Arte* arte = _arte_propio ? _arte : Arte::uno();
    if (arte)
        piedra->poner_material(arte->mat("piedra", motor::Color(0.78f, 0.74f, 0.7f)));
    else
        piedra->poner_material(MaterialesEntorno::receta(nullptr, "piedra"));
    piedra->poner_transformaciones(reales);
    agregar(std::move(piedra));

    auto cerrado = MarcasSuelo::brillo(3.0f, {0.9f, 0.2f, 0.15f}, 0.8f);
    cerrado->poner_posicion({0.0f, 0.05f, 1.6f});
    _cerrado = static_cast<motor::Nodo3D*>(agregar(std::move(cerrado)));

    auto abierto = std::make_unique<motor::Nodo3D>("abierto");
    auto brillo = MarcasSuelo::brillo(3.0f, {1.0f, 0.82f, 0.35f}, 1.7f);
    brillo->poner_posicion({0.0f, 0.06f, 1.6f});
    abierto->agregar(std::move(brillo));
    auto col = MarcasSuelo::columna(1.2f, 1.5f, 6.0f, {1.0f, 0.8f, 0.35f}, 0.3f);
    col->poner_posicion({0.0f, 3.0f, -0.6f});
    abierto->agregar(std::move(col));
    abierto->poner_visible(false);
    _abierto = static_cast<motor::Nodo3D*>(agregar(std::move(abierto)));
}

void Torre::actualizar(const motor::Valor& t) {
    _construir();
    piso = t.ent("p", 0);
    pisos = t.ent("n", 10);
    falta = t.ent("falta", 0);
    solo = t.ent("solo", 0) == 1;
    cripta = t.ent("cripta", 0) == 1;
    jefe = t.ent("jefe", 0) == 1;
    const glm::ivec2 esc = par(t.obtener("esc"));
    // The height is read just when the tile changes, so terreno has to be set before the first
    // record with a tile. An unusable esc keeps the last place.
    if (esc != escalera && esc.x >= 0) {
        escalera = esc;
        const float x = static_cast<float>(esc.x), z = static_cast<float>(esc.y);
        poner_posicion({x, terreno ? terreno->altura(x, z) : 0.0f, z});
    }
    poner_visible(escalera.x >= 0);
    const bool abre = falta <= 0;
    // Acts on a change alone: falta 3, 0, 0 gives one sound. A first record without falta opens at
    // once, with the sound.
    if (abre != _abierto->visible()) {
        _abierto->poner_visible(abre);
        _cerrado->poner_visible(!abre);
        if (abre) {
            _t = 0.0;
            ++_sonidos;
            if (sonar)
                sonar("nivel", 0.7);
            else if (Audio* a = Audio::uno())
                a->sonar("nivel", 0.7);
        }
    }
}

void Torre::procesar(double delta) {
    if (!visible() || !abierta()) return;
    _t += delta;
    _abierto->poner_escala(static_cast<float>(1.0 + 0.05 * std::sin(3.0 * _t)));
}

std::string Torre::linea() const {
    if (piso <= 0) return "";
    if (cripta) {
        if (jefe) return "Cripta de Ónix · sala del jefe · ¡derrótenlo entre todos!";
        // The room count leaves out the last floor: piso 3 with pisos 10 reads "sala 3 de 9".
        return fmt("Cripta de Ónix · sala %d de %d · ", piso, pisos - 1) +
               (falta > 0 ? fmt("maten %d más entre todos para abrir la escalera", falta)
                          : std::string("¡escalera abierta! Bajen por el norte"));
    }
    std::string s = fmt("%s · piso %d de %d · ", solo ? "Torre del Desafío" : "Torre de la Gloria", piso, pisos);
    if (falta > 0) return s + fmt("matá %d más para abrir la escalera (al norte)", falta);
    return s + (piso < pisos ? "¡escalera abierta! Subí por el norte" : "¡escalera a la cima abierta!");
}

}  // namespace velmora
