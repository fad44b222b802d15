// CombatePrueba: the combat controller in the small world of ActoresPrueba,
// with the services it reaches (Cfg, Net, Ses, Textos, Elenco with the test
// powers of class 1) pointed at a loopback game server, and a fake world
// scene and HUD that record what the controller asks of them.
#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "actores_prueba.h"
#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "core/cfg.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "net/net.h"
#include "net/ses.h"
#include "world/actores/combate.h"
#include "world/actores/combate_escena.h"
#include "world/actores/vecinos.h"

namespace prueba {

// Keeps every number shown, in call order. The texts arrive as views and are copied into strings,
// since a view may not outlive the call.
struct NumerosFalsos : velmora::NumerosFlotantes {
    struct Numero {
        glm::vec3 pos;
        std::string texto;
        bool critico;
        std::string tipo;
    };
    std::vector<Numero> vistos;
    void numero(const glm::vec3& p, std::string_view t, bool c, std::string_view k) override {
        vistos.push_back({p, std::string(t), c, std::string(k)});
    }
};

// Empty notices are dropped, so a test that counts lines sees just those with text.
struct ChatFalso : velmora::AvisosChat {
    std::vector<std::string> lineas;
    void aviso(std::string_view t) override {
        if (!t.empty()) lineas.emplace_back(t);
    }
};

// Records two kinds of cooling apart: enfriar_id appends to a history, while enfriar_resto keeps
// the latest value for each number.
struct BotoneraFalsa : velmora::BotonesAccion {
    std::vector<std::pair<std::string, double>> enfriados;
    std::map<int, double> resto;
    std::array<motor::Valor, 3> poderes;
    // Indexed by the value of Tabla, which therefore has to lie between 0 and 3.
    std::map<std::string, motor::Valor> tablas[4];
    void enfriar_id(std::string_view id, double s) override { enfriados.push_back({std::string(id), s}); }
    void enfriar_resto(int n, double f) override { resto[n] = f; }
    void poner_poderes(const std::array<motor::Valor, 3>& p) override { poderes = p; }
    void poner(Tabla t, std::string_view k, const motor::Valor& v) override {
        tablas[static_cast<int>(t)][std::string(k)] = v;
    }
    // Answers from resto alone. "poder2" has six characters, so its last one gives the number 2
    // and resto[2] is returned, or 0 if it was never set. Other ids, such as "vida", give 0 even
    // after enfriar_id.
    double frio(std::string_view id) const override {
        if (id.size() == 6 && id.starts_with("poder")) {
            auto it = resto.find(id.back() - '0');
            return it == resto.end() ? 0.0 : it->second;
        }
        return 0.0;
    }
    // Looks up with find instead of the index operator, so asking for a missing key gives an empty
    // Valor and adds nothing to the table.
    motor::Valor valor(Tabla t, const std::string& k) {
        auto& m = tablas[static_cast<int>(t)];
        auto it = m.find(k);
        return it == m.end() ? motor::Valor() : it->second;
    }
};

struct DueloFalso : velmora::EstadoDuelo {
    bool corre = false;
    std::int64_t rival = 0, inicio = 0;
    bool en_duelo() const override { return corre; }
    // The rival is reported only while corre is set, so a test can leave rival filled in and
    // switch the duel on and off; inicio is returned either way.
    std::int64_t rival_duelo() const override { return corre ? rival : 0; }
    std::int64_t inicio_duelo() const override { return inicio; }
};

// Turns each call into one line of text, so a test can compare both the calls and their order.
// Arguments without a name here are not recorded.
struct AsedioFalso : velmora::AsedioCombate {
    std::vector<std::string> llamadas;
    void golpe_jugador(std::int64_t m, std::string_view, std::string_view e, double) override {
        llamadas.push_back("golpe " + std::to_string(m) + " " + std::string(e));
    }
    void poder_jugador(std::string_view p, const velmora::SkillInfo&, std::int64_t m, std::string_view,
                       double) override {
        llamadas.push_back("poder " + std::string(p) + " " + std::to_string(m));
    }
    void golpe_area(glm::vec3, double r, double mult, std::string_view) override {
        // One decimal each: a radius of 3 and a multiplier of 1.5 give "area 3.0 1.5".
        llamadas.push_back(motor::fmt("area %.1f %.1f", r, mult));
    }
    void pocion(std::string_view t, double c) override {
        // The view is copied to a string first because %s needs a terminating zero, which a
        // string_view does not promise.
        llamadas.push_back(motor::fmt("pocion %s %.0f", std::string(t).c_str(), c));
    }
};

// Tests steer the controller by writing these members before a tick and read the lists and
// counters afterwards. Nothing here simulates a world: an order is noted and the state stays as
// the test left it.
struct EscenaFalsa : velmora::EscenaCombate {
    velmora::Entidades* ent = nullptr;
    bool online = true;
    glm::vec3 heroe{10.0f, 0.0f, 10.0f};
    motor::Valor look = motor::Valor::nuevo_dic();
    std::vector<std::string> avisos, reri, animaciones, efectos;
    std::vector<glm::ivec2> caminos;
    std::vector<glm::ivec2> acuerdos;
    bool vacio = true;
    int frenos = 0, orden = 0, llegadas = 0, golpes = 0, misiones = 0, poderes_abiertos = 0;
    std::string evento;
    NumerosFalsos num;
    ChatFalso charla;
    BotoneraFalsa bar;
    DueloFalso duelo_falso;
    // Null means there is no siege; a test that wants one points this at its own AsedioFalso,
    // which must outlive its use.
    AsedioFalso* sitio = nullptr;
    // plants
    int planta = -1;
    std::vector<int> plantas_ido;

    velmora::Entidades* entidades() override { return ent; }
    velmora::NumerosFlotantes* numeros() override { return &num; }
    velmora::AvisosChat* chat() override { return &charla; }
    velmora::BotonesAccion* botonera() override { return &bar; }
    velmora::EstadoDuelo* duelo() override { return &duelo_falso; }
    velmora::AsedioCombate* asedio() override { return sitio; }
    bool hay_heroe() const override { return true; }
    glm::vec3 pos_heroe() const override { return heroe; }
    void heroe_animar(const std::string& c, bool, double) override { animaciones.push_back(c); }
    motor::Valor heroe_look() const override { return look; }
    bool con_servidor() const override { return online; }
    // Worked out from heroe, so moving the hero in a test moves its tile too; the starting
    // position gives (10, 10).
    glm::ivec2 casilla_heroe() const override { return velmora::Terreno::casilla_de(heroe.x, heroe.z); }
    bool camino_vacio() const override { return vacio; }
    void frenar_en_casilla() override { ++frenos; }
    // Accepts any destination but moves neither heroe nor vacio, so a test has to place the hero
    // at the end of the walk itself.
    bool caminar_a(glm::ivec2 c) override {
        caminos.push_back(c);
        return true;
    }
    void acordar_casilla(int x, int y) override { acuerdos.push_back({x, y}); }
    // Numbers the orders from 1. Arrivals are counted apart in llegadas, so comparing the two
    // shows whether an order is still out.
    int orden_salio() override { return ++orden; }
    void orden_llego() override { ++llegadas; }
    int contar_golpe() override { return ++golpes; }
    std::string evento_mapa() const override { return evento; }
    void aviso(const std::string& t) override { avisos.push_back(t); }
    void reri_dice(std::string_view k) override { reri.emplace_back(k); }
    void efecto_en(std::int64_t id, std::string_view t, double) override {
        // Shares its list with poder_en in the same "id:name" form, which keeps effects and powers
        // in the order they came.
        efectos.push_back(std::to_string(id) + ":" + std::string(t));
    }
    void poder_en(std::int64_t id, std::string_view p, std::string_view, double, bool) override {
        efectos.push_back(std::to_string(id) + ":" + std::string(p));
    }
    void abrir_poderes() override { ++poderes_abiertos; }
    void misiones_ya() override { ++misiones; }
    // A negative planta means there are no plants; 0 is a valid index.
    bool hay_plantas() const override { return planta >= 0; }
    int planta_cerca(glm::vec2, double) const override { return planta; }
    void ir_a_planta(int i, bool) override { plantas_ido.push_back(i); }
};

// Ties the fakes, the services and the controller together. Time moves only when a test moves it,
// and answers from the server are taken in when net is pumped, as llegaron and respondido do while
// they wait.
class CombatePrueba : public ActoresPrueba {
protected:
    void SetUp() override {
        ActoresPrueba::SetUp();
        // Leaves this SetUp at once if the server did not start, before anything below asks for
        // its address.
        ASSERT_TRUE(srv.en_marcha());
        std::filesystem::create_directories(tmp / "datos");
        // The texts must be in place before Textos is created below. Overwriting lets the copy
        // succeed when the file already exists.
        std::filesystem::copy_file(motor::Recursos::raiz_por_defecto() + "/datos/textos.json",
                                   tmp / "datos/textos.json", std::filesystem::copy_options::overwrite_existing);
        // Ownership passes to the tree with the unique_ptr; the member is only a way to reach the
        // service.
        cfg = arbol.registrar_global("Cfg", std::make_unique<velmora::Cfg>());
        net = arbol.registrar_global("Net", std::make_unique<velmora::Net>());
        ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
        elenco = arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
        elenco->poderes_de_prueba();
        cfg->servidor = srv.base();
        cfg->token.clear();
        cfg->personaje = 77;
        // Life and mana are 100 of 100, so a value a test writes is also its percentage: hp 40
        // means 40 %.
        ses->yo = motor::Valor::de(
            {{"id", 5},
             {"hp", 100},
             {"mp", 100},
             {"level", 400},
             {"resets", 1},
             {"stats", motor::Valor::de({{"max_hp", 100}, {"max_mp", 100}, {"aspd", 700}, {"range", 2}})},
             {"skills", motor::Valor::lista_de({"k_strike", "k_whirl", "k_vigor"})}});
        // Set before the controller is created, so that the scene it receives already has its
        // entities.
        escena.ent = ent;
        c = arbol.raiz()->crear<velmora::Combate>(escena);
        // Both clocks read a member each time they are asked, so changing ahora or unix_ms takes
        // effect on the next reading.
        c->reloj = [this] { return ahora; };
        c->reloj_unix = [this] { return unix_ms; };
        // The entities ask the controller for its target each time, so there is no second copy to
        // keep in step.
        ent->blanco = [this] { return c->blanco; };
        srv.responder("api/attack.php", [this](const PeticionRecibida&) {
            RespuestaPrueba r;
            // Read anew for each request, so a test can assign respuesta at any point and the next
            // attack gets the new answer.
            r.cuerpo = respuesta.json();
            return r;
        });
    }
    // Ticks of dt seconds with the clock running along (the combat's own step, not the tree's).
    void ticks(int n, double dt = 0.01) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the tick, in whole milliseconds: 0.01 s adds 10, while a dt
            // under 0.001 adds nothing.
            ahora += static_cast<std::int64_t>(dt * 1000.0);
            c->tick(dt);
        }
    }
    // Waits for the answers of n more requests of a path.
    bool llegaron(std::string_view camino, std::size_t n) {
        // The request count is compared with n itself, so requests since the last
        // limpiar_recibidas count too. Arrival is not enough: the queue must be empty and no hit
        // pending, so the controller has taken the answer. Gives up with false after 5 seconds.
        return esperar_hasta([&] { return srv.cuantas(camino) >= n && net->en_cola() == 0 && !c->pegando(); },
                             [&] { net->bombear(); }, 5.0);
    }
    bool respondido(const std::function<bool()>& cond) {
        // The condition usually depends on an answer, and answers are handled inside bombear, so
        // net is pumped throughout the wait; the result is false if 5 seconds pass first.
        return esperar_hasta(
            cond, [&] { net->bombear(); }, 5.0);
    }

    // The answer of "api/attack.php", read by the server's thread; made
    // before the server so that it outlives the server's last answer.
    struct Compartida {
        std::mutex m;
        motor::Valor v = motor::Valor::de({{"ok", true}});
        Compartida& operator=(const motor::Valor& x) {
            std::lock_guard l(m);
            // Takes a deep copy under the lock, so later changes to the test's own value cannot
            // reach the server's thread.
            v = x.copia();
            return *this;
        }
        std::string json() {
            // The text is built while the lock is held, so an assignment from the test cannot
            // change the value halfway through.
            std::lock_guard l(m);
            return v.a_json();
        }
    } respuesta;
    ServidorJuego srv;
    velmora::Cfg* cfg = nullptr;
    velmora::Net* net = nullptr;
    velmora::Ses* ses = nullptr;
    velmora::Elenco* elenco = nullptr;
    EscenaFalsa escena;
    velmora::Combate* c = nullptr;
    // Not moved by ticks, which advances ahora alone; a test that needs wall time sets this
    // itself.
    std::int64_t unix_ms = 0;
};

}  // namespace prueba
