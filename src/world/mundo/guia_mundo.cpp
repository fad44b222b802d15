/*
 * Opens the game guide, making its window on first use and keeping it afterwards. Online the
 * opening is handed to the catalogue, which calls back to show the player record; offline a sample
 * record is shown at once.
 */
#include "world/mundo/guia_mundo.h"

#include <memory>

#include "core/audio.h"
#include "core/catalogo/elenco.h"
#include "core/cfg.h"
#include "net/ses.h"
#include "ui/pantallas/guia.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {
using motor::Valor;

GuiaMundo::GuiaMundo(Mundo& m) : _m(m) {
    Paneles& p = _m.paneles();
    p.poner_abridor("guia", [this] { abrir_guia(); });
}

// Starts from the shared sample player and overwrites three fields; the rest stay as they are
// there.
Valor GuiaMundo::yo_de_prueba() {
    Valor yo = Muestras::yo();
    yo["class"] = 1;
    yo["level"] = 80;
    yo["resets"] = 2;
    return yo;
}

void GuiaMundo::abrir_guia() {
    if (!_guia) {
        _guia = _m.paneles().nueva(std::make_unique<Guia>(), "guia");
        // A function and not a fixed text, so the server address is looked up whenever the guide
        // asks; offline it is empty.
        _guia->imagenes().base = [this] {
            const Cfg* c = Cfg::uno();
            return _m.s.con_servidor && c ? c->servidor : std::string();
        };
    }
    Elenco* e = Elenco::uno();
    // With no catalogue object the guide opens as if offline, sample record included.
    if (!_m.s.con_servidor || !e) {
        _guia->abrir_guia(yo_de_prueba());
        return;
    }
    // The first opening waits for the catalogue (or for its retries to give up).
    e->bajar_guia([this] { _guia->abrir_guia(Ses::yo_de_uno()); }, _guia);
}

}  // namespace velmora
