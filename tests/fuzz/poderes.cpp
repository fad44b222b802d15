// The hero's record as the server could send it (level, resets, evolution,
// mana, learned powers and the assistant's settings `opt`, any of them of any
// shape) through the powers panel: both tabs drawn on a recording canvas,
// every entry pressed, the save answered with the same record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apoyo_fuzz.h"
#include "core/catalogo/elenco.h"
#include "motor/base/arbol.h"
#include "motor/base/evento.h"
#include "motor/base/valor.h"
#include "net/ses.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/poderes.h"
#include "world/actores/combate.h"
#include "world/actores/combate_escena.h"

namespace {

constexpr glm::vec2 TAM{1280, 720};

struct Escena : velmora::EscenaCombate {
    bool online = true;
    bool con_servidor() const override { return online; }
};

struct Entorno {
    motor::Arbol arbol;
    velmora::Ses* ses = nullptr;
    Escena escena;
    std::unique_ptr<velmora::Combate> combate;
    motor::Valor respuesta;

    Entorno() {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        arbol.poner_salir_al_cerrar(false);
        ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>())->poderes_de_prueba();
        combate = std::make_unique<velmora::Combate>(escena);
        combate->pedidor = [this](std::string_view, const motor::Valor&, velmora::ReplyCallback cb) {
            cb(respuesta.logico("ok", false), respuesta);
        };
    }
};

void pulsar_todo(velmora::Poderes& p) {
    p._dibujar_ahora(TAM);
    std::vector<glm::vec2> centros;
    for (const auto& h : p.botones()) centros.push_back(h.rect.centro());
    for (const glm::vec2 c : centros) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = c.x, e.y = c.y;
        p._recibir(e);
        p._dibujar_ahora(TAM);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static Entorno m;
    bool ok = false;
    const motor::Valor yo = motor::Valor::desde_json(std::string(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    m.ses->yo = yo;
    m.respuesta = yo;
    m.escena.online = !yo.logico("sin_servidor");
    m.combate->ayudante = false;
    velmora::Poderes p;
    p.usar_grabador();
    for (int solapa : {velmora::Poderes::PODERES, velmora::Poderes::AYUDANTE}) {
        p.abrir_con(*m.combate, solapa);
        pulsar_todo(p);
    }
    return 0;
}
