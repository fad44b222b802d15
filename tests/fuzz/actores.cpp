// A snapshot's actors, loot and bag, and the fight's answers, as the server
// sends them: the answer's text read into a record, its monsters, players
// and companions applied to the snapshot actors (pooled figures of a small
// in-memory creature, motion and level of detail stepped for a frame), its
// items laid out as ground loot with their labels, a bag list ("bag")
// counted by the potion and food filters; then the same record, with its
// own record "me" as the hero's, answers every request of the combat
// controller: a basic hit on the first monster, the mounted charge, a life
// potion, a cure, a meal and the bag list.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "apoyo_fuzz.h"
#include "core/bus.h"
#include "core/pool.h"
#include "motor/animacion/modelo.h"
#include "motor/base/arbol.h"
#include "motor/base/valor.h"
#include "net/ses.h"
#include "world/actores/botin.h"
#include "world/actores/combate.h"
#include "world/actores/combate_escena.h"
#include "world/actores/entidades.h"
#include "world/actores/humano_prueba.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

namespace {

struct Mundo {
    motor::Arbol arbol;
    velmora::Terreno* terreno = nullptr;
    velmora::Entidades* ent = nullptr;
    velmora::Botin* botin = nullptr;
    velmora::Combate* combate = nullptr;
    velmora::Ses* ses = nullptr;
    std::shared_ptr<motor::Modelo> criatura;
    std::int64_t ahora = 1000;

    struct Escena : velmora::EscenaCombate {
        velmora::Entidades* e = nullptr;
        glm::vec3 pos{12.0f, 0.0f, 12.0f};
        velmora::Entidades* entidades() override { return e; }
        bool hay_heroe() const override { return true; }
        glm::vec3 pos_heroe() const override { return pos; }
        glm::ivec2 casilla_heroe() const override { return velmora::Terreno::casilla_de(pos.x, pos.z); }
        bool con_servidor() const override { return true; }
        motor::Valor heroe_look() const override { return motor::Valor::de({{"mon", 1}, {"mt", "mt_oso"}}); }
    } escena;
    motor::Valor respuesta;

    Mundo() {
        arbol.poner_salir_al_cerrar(false);
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
        ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        prueba::OpcionesModelo op;
        op.humano = false;
        op.clips = {"reposo", "caminar", "correr", "nadar", "golpe", "golpe2", "dolor", "morir"};
        criatura = motor::Modelo::desde_bytes(prueba::modelo_prueba(op).glb(), "models/criatura.glb");
        terreno = arbol.raiz()->crear<velmora::Terreno>();
        terreno->configurar(apoyo::registro_mapa(std::vector<std::string>(24, std::string(24, '0'))),
                            velmora::Temas::colores(velmora::Temas::tema("meadow")));
        ent = arbol.raiz()->crear<velmora::Entidades>();
        ent->reloj = [this] { return ahora; };
        ent->max_figuras = [] { return 12; };
        ent->posicion_heroe = [] { return std::optional<glm::vec3>(glm::vec3(12.0f, 0.0f, 12.0f)); };
        ent->cargar_modelo = [this](const std::string&) { return criatura; };
        ent->preparar(terreno);
        botin = arbol.raiz()->crear<velmora::Botin>();
        botin->poner_terreno(terreno);
        botin->poner_iconos([](std::string_view, std::string_view, bool) {
            return std::pair<std::shared_ptr<motor::Textura>, bool>(nullptr, true);
        });
        botin->poner_material([](const motor::Color&, bool) { return std::shared_ptr<motor::Material>(); });
        botin->sonar = [](const std::string&, double) {};
        botin->posicion_heroe = [] { return std::optional<glm::vec2>(glm::vec2(12.0f, 12.0f)); };
        escena.e = ent;
        combate = arbol.raiz()->crear<velmora::Combate>(escena);
        combate->reloj = [this] { return ahora; };
        combate->pedidor = [this](std::string_view, const motor::Valor&, velmora::ReplyCallback cb) {
            cb(respuesta.logico("ok", true), respuesta);
        };
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    static Mundo m;
    bool ok = false;
    const motor::Valor foto = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    m.ahora += 250;
    m.ent->aplicar_foto(foto);
    m.botin->actualizar(foto.lista("items"));
    (void)m.botin->carteles();
    m.combate->poner_inventario(foto.lista("bag"));
    for (const char* k : {"hp", "mp", "cura"}) (void)m.combate->cuenta_pociones(k);
    (void)m.combate->cuenta_comida();
    m.arbol.paso(0.25);

    m.respuesta = foto;
    const motor::Valor yo = foto.obtener("me");
    m.ses->yo = yo.es_dic() ? yo : motor::Valor::nuevo_dic();
    m.ahora += 20000;  // every cooldown has run out
    const std::vector<std::int64_t> ids = m.ent->lista();
    for (std::int64_t id : ids)
        if (m.ent->vivo(id)) {
            m.combate->elegir(id);
            m.escena.pos = m.ent->datos(id)->meta;
            m.combate->tick(0.8);
            break;
        }
    m.combate->golpe_montura();
    m.combate->tomar("hp");
    m.combate->tomar("cura");
    m.combate->comer();
    m.combate->bajar_inventario();
    m.combate->soltar();
    return 0;
}
