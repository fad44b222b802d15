// AsedioPrueba: a siege run on its own, without a view: a node tree with the
// services the run reaches (Cfg, Net, Ses, Bus) pointed at a loopback game
// server, a fake figure sink and a fake world scene that record what the run
// asks of them, and a 63×63 open map with a fort of four gates and eight
// turret places. Time runs only when the test steps the tree.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "net/net.h"
#include "net/ses.h"
#include "world/asedio/asedio.h"

namespace prueba {

using V = motor::Valor;

struct FigurasAsedioFalsas : velmora::FigurasAsedio {
    std::vector<V> puestas;
    std::map<std::int64_t, glm::vec3> pos;
    std::map<std::int64_t, double> vidas;
    std::map<std::int64_t, bool> caidas;
    std::vector<std::int64_t> quitadas;
    std::vector<std::pair<std::int64_t, std::string>> pegas;
    std::map<std::int64_t, glm::vec3> brillos;
    int limpiezas = 0;
    void poner(const V& r, bool) override {
        puestas.push_back(r.copia());
        pos[r.entero("id")] = {float(r.real("x")), 0.0f, float(r.real("y"))};
    }
    void mover(std::int64_t id, double x, double z, double) override {
        if (pos.count(id)) pos[id] = {float(x), 0.0f, float(z)};
    }
    void vida(std::int64_t id, double f) override { vidas[id] = f; }
    void pega(std::int64_t id, glm::vec3, std::string_view c) override { pegas.push_back({id, std::string(c)}); }
    void caer(std::int64_t id, bool c) override { caidas[id] = c; }
    void quitar(std::int64_t id) override {
        quitadas.push_back(id);
        pos.erase(id);
    }
    void limpiar() override {
        ++limpiezas;
        pos.clear();
    }
    std::string preparar(const V& t) override { return "mob_" + t.texto("s"); }
    // Hero bodies: one per class number; the looks dressed and taken off.
    std::string cuerpo(const V& r) override { return "cuerpo_" + std::to_string(r.ent("c", 1)); }
    std::vector<V> vestidos;
    int desvestidos = 0;
    void vestir(motor::Nodo&, const V& look) override { vestidos.push_back(look.copia()); }
    void desvestir(motor::Nodo&) override { ++desvestidos; }
    std::optional<glm::vec3> posicion(std::int64_t id) const override {
        auto it = pos.find(id);
        if (it == pos.end()) return std::nullopt;
        return it->second;
    }
    void brillo(std::int64_t id, glm::vec3 c, float, float) override { brillos[id] = c; }
    const V* puesta(std::int64_t id) const {
        for (auto it = puestas.rbegin(); it != puestas.rend(); ++it)
            if (it->entero("id") == id) return &*it;
        return nullptr;
    }
};

struct EscenaAsedioFalsa : velmora::EscenaAsedio {
    bool heroe = true;
    glm::vec3 hpos{31.0f, 0.0f, 40.0f};
    std::vector<std::string> chats, avisos, anims, efectos;
    struct Numero {
        std::string texto, tipo;
        bool critico;
    };
    std::vector<Numero> numeros;
    std::vector<double> sacudidas;
    int fotos = 0, soltados = 0, golpeado = 0;
    std::int64_t objetivo = 0;
    std::optional<glm::vec3> cam;
    V inventario;
    bool hay_heroe() const override { return heroe; }
    glm::vec3 pos_heroe() const override { return hpos; }
    void heroe_animar(const std::string& c) override { anims.push_back(c); }
    void heroe_golpeado() override { ++golpeado; }
    void numero(glm::vec3, const std::string& t, bool c, const std::string& k) override {
        numeros.push_back({t, k, c});
    }
    void chat(const std::string& l) override { chats.push_back(l); }
    void sacudir(double f) override { sacudidas.push_back(f); }
    void efecto_en(std::int64_t id, std::string_view t) override {
        efectos.push_back(std::to_string(id) + ":" + std::string(t));
    }
    void poder_en(std::int64_t id, std::string_view p, std::string_view) override {
        efectos.push_back(std::to_string(id) + ":" + std::string(p));
    }
    void aviso(const std::string& t) override { avisos.push_back(t); }
    void sacar_foto() override { ++fotos; }
    std::int64_t blanco() const override { return objetivo; }
    void soltar() override {
        ++soltados;
        objetivo = 0;
    }
    void poner_inventario(const V& items) override { inventario = items; }
    std::optional<glm::vec3> camara() const override { return cam; }
};

// The fort of the tests: four gates (north, south, west, east) and two
// turret places beside each.
inline V fuerte() {
    V gates = V::lista_de({V::de({{"side", "n"}, {"a", 29}, {"b", 32}}), V::de({{"side", "s"}, {"a", 29}, {"b", 32}}),
                           V::de({{"side", "w"}, {"a", 29}, {"b", 32}}), V::de({{"side", "e"}, {"a", 29}, {"b", 32}})});
    V torres = V::nueva_lista();
    for (int i = 0; i < 4; ++i) torres.agregar(V::lista_de({0, 0}));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {27, 19}, {35, 19}, {27, 43}, {35, 43}, {19, 27}, {19, 35}, {43, 27}, {43, 35}})
        torres.agregar(V::lista_de({x, y}));
    return V::de({{"x1", 19}, {"y1", 19}, {"x2", 43}, {"y2", 43}, {"gates", gates}, {"towers", torres}});
}

inline V reglas() {
    return V::de(
        {{"sim", V::de({{"roles", V::de({{"jefe", V::de({{"hp", 4.0}})}})}})},
         {"heroes", V::de({{"guardian", V::de({{"n", "Guardián"}})},
                           {"arquera", V::de({{"n", "Arquera"}, {"rng", 5.0}})},
                           {"hechicera", V::de({{"n", "Hechicera"}, {"area", 1.5}, {"rng", 4.0}})},
                           {"sacerdotisa", V::de({{"n", "Sacerdotisa"}, {"cura", V::lista_de({0.2, 0.0})}})}})},
         {"torres", V::de({{"ballesta", V::de({{"dmg", V::lista_de({5.0, 0.0})}})},
                           {"escarcha", V::de({{"lento", V::lista_de({0.5, 0.05})}})},
                           {"arcana", V::de({{"area", 1.5}, {"lento", V::lista_de({0.5, 0.0})}})},
                           {"sagrada", V::de({{"cura", V::lista_de({0.1, 0.0})}})}})},
         {"puertas", V::de({{"barricada", V::de({{"hp", V::lista_de({1.0, 0.5})}})},
                            {"pinchos", V::de({{"dps", V::lista_de({0.5, 0.1})}})},
                            {"runa", V::de({{"lento", V::lista_de({0.3, 0.0})}})}})}});
}

inline V orden(int n, int tipo = 0) {
    V l = V::nueva_lista();
    for (int i = 0; i < n; ++i) l.agregar(tipo);
    return l;
}

inline V plan(V siguiente, V mejoras = V::nuevo_dic(), int ola = 0) {
    return V::de({{"reglas", reglas()},
                  {"tipos", V::lista_de({V::de({{"n", "Lobo"}, {"s", "zombie"}, {"lv", 3}}),
                                         V::de({{"rol", "jefe"}, {"n", "Ogro"}, {"s", "ogro"}})})},
                  {"siguiente", siguiente},
                  {"ola", ola},
                  {"escudos", 40},
                  {"record", 3},
                  {"mejoras", mejoras}});
}

class AsedioPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(srv.en_marcha());
        arbol.poner_salir_al_cerrar(false);
        cfg = arbol.registrar_global("Cfg", std::make_unique<velmora::Cfg>());
        net = arbol.registrar_global("Net", std::make_unique<velmora::Net>());
        ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        bus = arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
        cfg->servidor = srv.base();
        cfg->token.clear();
        bus->aviso.conectar([this](const std::string& t, const std::string& k) { avisos.push_back({t, k}); });
        ses->yo = V::de(
            {{"hp", 1000},
             {"stats", V::de({{"max_hp", 1000}, {"max_mp", 100}, {"dmg_min", 10}, {"dmg_max", 14}, {"crit", 0}})}});
        nuevo();
    }
    // A fresh run in the tree (the old one is freed).
    void nuevo() {
        if (a) a->liberar();
        auto n = std::make_unique<velmora::Asedio>();
        n->mundo = &escena;
        n->figuras = &figs;
        n->max_figuras = [this] { return tope; };
        n->sembrar(41);
        n->op = op;
        a = static_cast<velmora::Asedio*>(arbol.raiz()->agregar(std::move(n)));
        a->armar(V::de({{"id", "asedio_t"}, {"w", 63}, {"h", 63}, {"fort", fuerte()}}));
        arbol.paso(0.0);
    }
    // Tree frames of dt seconds (the run's frame work and the scene's timers).
    void cuadros(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) arbol.paso(dt);
    }
    // Frames of 0.1 s with a short real pause each, so the server's answers come in between.
    void cuadros_lentos(int n) {
        for (int i = 0; i < n; ++i) {
            arbol.paso(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    // Frames of 0.1 s until cond holds (real time for the server's answers).
    bool hasta(const std::function<bool()>& cond, double segundos = 5.0) {
        return esperar_hasta(
            cond, [&] { arbol.paso(0.1); }, segundos);
    }
    // Frames until the server got n requests of an action, and one more so its answer is in.
    bool pedidas(const std::string& accion, std::size_t n, double segundos = 5.0) {
        return hasta([&] { return de_accion(accion) >= n && net->en_cola() == 0; }, segundos);
    }
    std::size_t de_accion(const std::string& accion) const {
        std::size_t n = 0;
        for (const auto& p : srv.recibidas("api/asedio.php")) n += p.campo("action") == accion;
        return n;
    }
    bool aviso_con(const std::string& texto) const {
        for (const auto& [t, k] : avisos)
            if (t.find(texto) != std::string::npos) return true;
        return false;
    }
    // Answers api/asedio.php per action; the handler runs on the server's thread.
    void responder(std::function<RespuestaPrueba(const std::string& accion, int vez)> f) {
        srv.responder("api/asedio.php", [this, f](const PeticionRecibida& p) {
            int vez;
            {
                std::lock_guard l(_m);
                vez = _veces[p.campo("action")]++;
            }
            return f(p.campo("action"), vez);
        });
    }

    // A fight that goes on by itself: a wave started whose queue never empties.
    void pelea(V mejoras = V::nuevo_dic()) {
        a->poner_plan(plan(V::de({{"n", 1}, {"orden", orden(5)}, {"cada_ms", 100000}}), mejoras));
        a->ya();
        cuadros(1);
        ASSERT_EQ(a->s.fase, "pelea");
        a->s.t_salida = 1e9;
    }
    // A monster of the live table at a point (hp 100, the default numbers otherwise).
    velmora::SiegeMonster& monstruo_en(double x, double z, double hp = 100) {
        velmora::SiegeMonster m;
        m.id = a->s.proximo_id++;
        m.rol = "normal";
        m.x = x;
        m.z = z;
        m.hp = m.max = hp;
        m.vel = 1.5;
        m.pj = 45;
        m.torre = 10;
        m.atk = 1.4;
        a->s.vivos.push_back(m);
        figs.pos[m.id] = {float(x), 0.0f, float(z)};
        return a->s.vivos.back();
    }
    velmora::SiegeMonster& mon(std::int64_t id) { return *a->monstruo(id); }

    std::mutex _m;
    std::map<std::string, int> _veces;
    ServidorJuego srv;
    // The fakes outlive the tree: the run leaves it (and calls them) as the tree goes.
    FigurasAsedioFalsas figs;
    EscenaAsedioFalsa escena;
    motor::Arbol arbol;
    velmora::Cfg* cfg = nullptr;
    velmora::Net* net = nullptr;
    velmora::Ses* ses = nullptr;
    velmora::Bus* bus = nullptr;
    velmora::Asedio::Opciones op;
    velmora::Asedio* a = nullptr;
    int tope = 14;  // the low graphics level: a cap of 9
    std::vector<std::pair<std::string, std::string>> avisos;
};

}  // namespace prueba
