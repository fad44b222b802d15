#include "world/mundo/guia_mundo.h"

#include <memory>

#include "core/audio.h"
#include "core/catalogo/elenco.h"
#include "net/ses.h"
#include "ui/pantallas/guia.h"
#include "ui/pantallas/lugares_ciudad.h"
#include "world/mundo/lugares.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {
using motor::Valor;

GuiaMundo::GuiaMundo(Mundo& m) : _m(m) {
    Paneles& p = _m.paneles();
    p.poner_abridor("guia", [this] { abrir_guia(); });
    if (!p.tiene_abridor("lugares")) p.poner_abridor("lugares", [this] { abrir_lugares(); });
}

Valor GuiaMundo::yo_de_prueba() {
    Valor yo = Muestras::yo();
    yo["class"] = 1;
    yo["level"] = 80;
    yo["resets"] = 2;
    return yo;
}

void GuiaMundo::abrir_guia() {
    if (!_guia) _guia = _m.paneles().nueva(std::make_unique<Guia>(), "guia");
    Elenco* e = Elenco::uno();
    if (!_m.s.con_servidor || !e) {
        _guia->abrir_guia(yo_de_prueba());
        return;
    }
    // The first opening waits for the catalogue (or for its retries to give up).
    e->bajar_guia(
        [this] {
            const Ses* s = Ses::uno();
            _guia->abrir_guia(s ? s->yo : Valor::nuevo_dic());
        },
        _guia);
}

void GuiaMundo::abrir_lugares() {
    if (!_lugares) {
        _lugares = _m.paneles().nueva(std::make_unique<LugaresCiudad>(), "lugares");
        _lugares->ir_pedido.conectar(&_m, [this](const Valor& np) {
            Paneles::esconder(_lugares);
            if (Audio* a = Audio::uno()) a->sonar("cerrar", 0.7);
            const Valor id = np.obtener("id");
            Lugares::ir_al_npc(_m, id.es_numero() ? id.como_texto() : id.a_texto());
        });
    }
    const glm::vec3 h = _m.pos_heroe();
    _lugares->abrir_con(_m.s.mapa.lista("npcs"), _m.s.mapa.texto("id"),
                        _m.s.heroe ? glm::vec2(h.x, h.z) : glm::vec2(0, 0));
}

}  // namespace velmora
