// What the panels' tests share: a panel drawn on the recording canvas at a
// screen size, presses on its registered entries by action (and datum), and
// the sounds it asked for.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/lector_recursos.h"
#include "core/textos.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"

namespace prueba {

// A resource reader holding one text table, `json`, at the table's path.
inline velmora::LectorRecursos tabla_de_textos(std::string json) {
    velmora::LectorRecursos l;
    l.existe = [](std::string_view r) { return r == velmora::Textos::RUTA; };
    l.leer = [json](std::string_view r) -> std::optional<velmora::LectorRecursos::Bytes> {
        if (r != velmora::Textos::RUTA) return std::nullopt;
        return velmora::LectorRecursos::Bytes(json.begin(), json.end());
    };
    return l;
}

inline motor::Evento toque_en(glm::vec2 p) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.pulsado = true;
    e.x = p.x, e.y = p.y;
    return e;
}

// Sounds of the panel frame, recorded for the life of the object.
struct SonidosPanel {
    std::vector<std::pair<std::string, double>> oidos;
    SonidosPanel() {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([this](const std::string& n, double v) { oidos.push_back({n, v}); });
    }
    ~SonidosPanel() { velmora::Pantalla::poner_sonido(nullptr); }
};

// Draws a layer on its recording canvas at a screen size and gives the canvas.
template <class P>
const motor::LienzoGrabador& dibujar_en(P& p, glm::vec2 tam = {1920, 1080}) {
    p._dibujar_ahora(tam);
    return static_cast<const motor::LienzoGrabador&>(p.lienzo());
}

// The first registered entry with this action (and datum, when given), or null.
inline const velmora::HitEntry* entrada(const velmora::ListaHits& hits, const std::string& accion,
                                        const motor::Valor& dato = {}) {
    for (const auto& h : hits) {
        if (h.accion != accion) continue;
        if (dato.es_nulo()) return &h;
        const bool compuesto = dato.es_dic() || dato.es_lista();
        if (compuesto ? h.dato.a_json() == dato.a_json() : h.dato.como_texto() == dato.como_texto()) return &h;
    }
    return nullptr;
}

// Presses the centre of the entry (the panel redraws before and after); false when it is not there.
template <class P>
bool pulsar(P& p, const std::string& accion, const motor::Valor& dato = {}) {
    dibujar_en(p);
    const velmora::HitEntry* h = entrada(p.botones(), accion, dato);
    if (!h) return false;
    motor::Evento e = toque_en(h->rect.centro());
    p._recibir(e);
    dibujar_en(p);
    return true;
}

// All the texts drawn, joined by "|", to look for pieces.
inline std::string textos_de(const motor::LienzoGrabador& l) {
    std::string r;
    for (const auto& c : l.llamadas())
        if (!c.texto.empty()) r += c.texto + "|";
    return r;
}

}  // namespace prueba
