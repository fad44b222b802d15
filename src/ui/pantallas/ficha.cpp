/*
 * Holds the sheet's state and turns presses into signals. mostrar and refrescar store a record and
 * ask for a redraw; drawing fills _botones with the live buttons, _pulsar looks a press up there,
 * and _hacer emits the matching signal. The reset question and the wait for the clear are flags
 * that the drawing reads, so the methods here call redibujar after changing them.
 */
#include "ui/pantallas/ficha.h"

#include "core/textos.h"
#include "motor/base/evento.h"
#include "motor/plataforma/teclas.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/grupos.h"

namespace velmora {

using motor::Evento;
using motor::TipoEvento;
using motor::Valor;

const Ficha::Atributo Ficha::ATRIBUTOS[4] = {
    {"str", "Fuerza", "Pegás más fuerte"},
    {"agi", "Agilidad", "Pegás más seguido y te defendés"},
    {"vit", "Vitalidad", "Más vida: aguantás más golpes"},
    {"ene", "Energía", "Más maná y más daño mágico"},
};

Ficha::Ficha() : VentanaPropia(ORDEN, "ficha") {
    poner_visible(false);
    _fuente = Estilo::fuente();
}

std::string Ficha::nombre_clase(int clase) { return clase >= 1 && clase <= 7 ? Grupos::nombre_clase(clase) : "—"; }

int Ficha::nivel_pk(const Valor& me) {
    if (me.tiene("pk")) return me.ent("pk", 0);
    const Valor pkx = me.obtener("pkx");
    return pkx.es_dic() ? pkx.ent("lv", 0) : 0;
}

// Collects what is missing into one line: level 380 of 400 with the rest met gives "Te falta:
// nivel 400 (tenés 380)". The city hint comes last, when nothing else is missing. A missing or
// empty rst returns "" at once.
std::string Ficha::falta_reset(const Valor& me) {
    const Valor rst = me.obtener("rst");
    if (!rst.es_dic() || rst.vacio()) return {};
    if (rst.entero("max", 0) > 0) return "Ya hiciste todos los resets";
    std::string falta;
    auto sumar = [&falta](const std::string& s) { falta += (falta.empty() ? "" : ", ") + s; };
    const std::int64_t nivel = me.entero("level", 1), pide = rst.entero("lv", 400);
    if (nivel < pide) sumar("nivel " + std::to_string(pide) + " (tenés " + std::to_string(nivel) + ")");
    if (me.entero("zen", 0) < rst.entero("zen", 0)) sumar(Textos::miles(rst.entero("zen", 0)) + " zen");
    if (me.ent("pk", 0) >= 2) sumar("limpiar el nombre");
    if (falta.empty()) return me.ent("safe", 1) == 0 ? "Se resetea estando en una ciudad" : "";
    return "Te falta: " + falta;
}

void Ficha::mostrar(const Valor& me) {
    _yo = me.es_dic() ? me : Valor::nuevo_dic();
    _aviso.clear();
    _confirma_reset = false;
    _limpiando = false;
    poner_visible(true);
    Pantalla::sonar("abrir", 0.7);
    redibujar();
}

// Leaves _limpiando alone as well, so a record that arrives during the clear doesn't bring its
// button back early.
void Ficha::refrescar(const Valor& me) {
    _yo = me.es_dic() ? me : Valor::nuevo_dic();
    redibujar();
}

void Ficha::decir(std::string_view t) {
    _aviso = std::string(t);
    _limpiando = false;  // every answer of the clear ends with a notice
    redibujar();
}

// ------------------------------------------------------------------ input

void Ficha::_pulsar(glm::vec2 p) {
    // Hits are tested at the point acertar returns, not at p itself; the first entry that contains
    // it acts and the search ends.
    const glm::vec2 q = Estilo::acertar(_botones, p);
    for (const HitEntry& h : _botones) {
        if (!h.rect.contiene(q)) continue;
        Pantalla::sonar("clic", 0.6);
        // A copy: acting may redraw and rebuild the list.
        const HitEntry copia = h;
        _hacer(copia);
        return;
    }
}

void Ficha::_hacer(const HitEntry& h) {
    if (h.accion == "cerrar") {
        cerrar_pedido.emitir();
    } else if (h.accion == "sube") {
        subir_pedido.emitir(h.dato.texto("k"), h.dato.ent("n", 1));
    } else if (h.accion == "auto") {
        auto_pedido.emitir();
    } else if (h.accion == "preguntar_reset") {
        _confirma_reset = true;
        redibujar();
    } else if (h.accion == "reset") {
        // Lowered before the signal, so another press has to go through the question again.
        _confirma_reset = false;
        redibujar();
        reset_pedido.emitir();
    } else if (h.accion == "pk_modo") {
        // Sends the mode wanted, not the current one; _yo keeps the old mode until a new record
        // comes in.
        pk_modo_pedido.emitir(_yo.dic("pkx").ent("mode", 0) == 0);
    } else if (h.accion == "pk_limpiar") {
        _limpiando = true;  // before the signal: an answer given at once ends the wait
        redibujar();
        pk_limpiar_pedido.emitir();
    }
}

}  // namespace velmora
