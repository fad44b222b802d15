/*
 * Picks, paces and plays the scene's short voice clips. A greeting is filtered and timed per role,
 * then goes to voz_corta, which builds the path for the language and starts the clip; the emitter
 * kept in _voz is what hablando reads to refuse an overlapping one. For the companion, id_de_frase
 * only finds a clip id in a table built on first use, and playing it takes a separate call to
 * voz_corta.
 */
#include "world/mundo/saludos.h"

#include <algorithm>

#include "core/audio.h"
#include "core/cfg.h"
#include "core/lector_recursos.h"
#include "motor/base/azar.h"
#include "motor/base/log.h"
#include "motor/plataforma/recursos.h"
#include "motor/sonido/emisor_sonido.h"
#include "ui/hud/cartel.h"
#include "world/actores/combate.h"
#include "world/mundo/mundo.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

Saludos::Saludos(Mundo& m) : _m(m) {}
Saludos::~Saludos() = default;

void Saludos::saludar(const motor::Valor& np) {
    const std::string rol = np.texto("role");
    if (rol.empty() || rol == "escondido" || !Combate::nombre_llano(rol)) return;
    if (const Cartel* c = _m.superpuesto().cartel()) {
        const motor::Valor& q = c->misiones_en_curso();
        for (std::size_t i = 0; q.es_lista() && i < q.tam(); ++i)
            if (q.en(i).texto("type") == "talk" && q.en(i).texto("npc") == rol) return;
    }
    const double ahora = static_cast<double>(_m.s.ahora()) / 1000.0;
    auto it = _saludado.find(rol);
    // The -999 s start lets the first greeting through even at clock 0: 0 - (-999) = 999, above
    // PAUSA.
    if (it == _saludado.end())
        it = _saludado.emplace(rol, std::make_pair(-999.0, static_cast<int>(motor::Azar::global().indice(3)))).first;
    auto& [cuando, indice] = it->second;
    if (ahora - cuando < PAUSA) return;
    if (!voz_corta("s_" + rol + "_" + std::to_string(indice), 1.0)) return;
    // Time and index move on only after the clip started, so a refused greeting is tried again
    // with the same index; after 2 comes (2 + 1) % 3 = 0.
    cuando = ahora;
    indice = (indice + 1) % 3;
}

bool Saludos::voz_corta(const std::string& id, double volumen) {
    if (id.empty() || !Combate::nombre_llano(id)) return false;
    if (tour_ocupada && tour_ocupada()) return false;
    const Cfg* cfg = Cfg::uno();
    const std::string ruta = "voz/" + (cfg ? cfg->idioma : std::string("es")) + "/" + id + ".ogg";
    if (tocar) return tocar(ruta, volumen);
    Audio* a = Audio::uno();
    if (!a || !motor::Recursos::global().existe(ruta) || hablando()) return false;
    std::unique_ptr<motor::EmisorSonido> v = a->voz(ruta);
    if (!v) return false;
    v->poner_volumen(std::max(0.001, a->volumen_voz() * volumen));
    v->reproducir();
    // The member must own the emitter, since a local one would be destroyed on return; hablando()
    // was false above, so no speaking clip is cut off.
    _voz = std::move(v);
    if (_m.s.op.rastro) motor::imprimir("[rastro] voz " + ruta);
    return true;
}

bool Saludos::hablando() const { return _voz && _voz->reproduciendo(); }

const std::map<std::string, std::string>& Saludos::ids_de_frase() {
    if (!_frase_id.empty()) return _frase_id;
    const LectorRecursos l = LectorRecursos::del_juego();
    const auto b = l.leer ? l.leer("datos/bienvenida.json") : std::nullopt;
    bool ok = false;
    motor::Valor guion;
    if (b) guion = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(b->data()), b->size()), &ok);
    if (!ok || !guion.es_dic()) motor::avisar("[mundo] no se pudo leer datos/bienvenida.json: Reri habla sin voz");
    _frase_id = tabla_de_frases(guion);
    // The marker makes the table non-empty even after a failed read, so the file is not read, and
    // the warning not given, at each lookup.
    _frase_id["_"] = "";
    return _frase_id;
}

std::map<std::string, std::string> Saludos::tabla_de_frases(const motor::Valor& guion) {
    std::map<std::string, std::string> t;
    const motor::Valor reri = guion.es_dic() ? guion.lista("reri") : motor::Valor();
    for (std::size_t i = 0; reri.es_lista() && i < reri.tam(); ++i) {
        const motor::Valor fila = reri.en(i);
        const std::string es = fila.texto("es"), id = fila.texto("id");
        // emplace keeps the first row when two share the same text.
        if (!es.empty() && Combate::nombre_llano(id)) t.emplace(es, id);
    }
    return t;
}

std::string Saludos::id_de_frase(const std::string& frase) {
    const auto& t = ids_de_frase();
    const auto it = t.find(frase);
    return it == t.end() ? std::string() : it->second;
}

}  // namespace velmora
