// An answer of the character list (api/chars.php "list") through the request
// queue's answer handling into the title screen's list step: its rows given
// to the step, the step drawn, and every area of the list pressed (each
// press from the list step, the picture drawn once at the end); and the
// first line read as a creation look ("--crear-ax="), as the creation step
// reads it. Nothing builds the creation step's 3D preview: no GL here, and
// an input costs what the list costs.
#include <cstdint>
#include <string>
#include <string_view>

#include "apoyo_fuzz.h"
#include "core/catalogo/aspecto.h"
#include "motor/base/evento.h"
#include "motor/plataforma/canal_http.h"
#include "net/net.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/portada.h"

namespace {

void pulsar_lista(velmora::Portada& p) {
    p.dibujar_contenido({800, 1080});
    const velmora::ListaHits hits = p.botones();
    for (const velmora::HitEntry& h : hits) {
        if (h.accion == "a_crear") continue;  // the creation step and its preview are not this target's
        if (p.paso != velmora::Portada::Paso::PERSONAJES) p.ir_a(velmora::Portada::Paso::PERSONAJES);
        motor::Evento e;
        e.tipo = motor::TipoEvento::BOTON_RATON;
        e.boton = 1;
        e.pulsado = true;
        e.x = h.rect.x + h.rect.ancho / 2;
        e.y = h.rect.y + h.rect.alto / 2;
        p.leer(e);
    }
    p.dibujar_contenido({800, 1080});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static velmora::Net net;
    static velmora::Portada* portada = [] {
        velmora::Estilo::poner_dispositivo({});
        auto* p = new velmora::Portada();
        p->sonido = [](const std::string&, double) {};
        p->lienzo_contenido().usar_grabador();
        return p;
    }();
    velmora::Portada& p = *portada;
    const std::string_view todo(reinterpret_cast<const char*>(datos), n);
    const std::size_t salto = todo.find('\n');
    const std::string_view ax = salto == std::string_view::npos ? std::string_view() : todo.substr(0, salto);
    motor::RespuestaHttp r;
    r.estado = 200;
    r.cuerpo = std::string(salto == std::string_view::npos ? todo : todo.substr(salto + 1));
    bool llego = false;
    net.manejar_respuesta("api/chars.php", std::move(r), [&](bool ok, const velmora::ApiReply& v) {
        llego = true;
        p.poner_personajes(ok ? v.lista("characters") : motor::Valor::nueva_lista());
    });
    for (int i = 0; i < 100000 && !llego && net.leyendo() > 0; ++i) net.bombear();

    (void)velmora::Aspecto::leer(ax, 1 + static_cast<int>(n % 7));
    p.ir_a(velmora::Portada::Paso::PERSONAJES);
    p.paso_cuadro(1.0);
    pulsar_lista(p);
    return 0;
}
